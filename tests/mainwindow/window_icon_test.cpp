#include "mainwindow/window_icon.h"

#include <gtest/gtest.h>

#include "mainwindow/knopfwerk_icon.xpm"

namespace {

// The program decodes its icon itself; gdk-pixbuf's own XPM reader is the reference it must match
// pixel for pixel, the transparent corners included.
TEST(WindowIcon, IsTheImageThatGdkPixbufReadsFromTheSameXpm) {
  const toolkit::GObjectPtr<GdkPixbuf> own = mainwindow::WindowIcon();
  // gdk-pixbuf's own XPM reader, deprecated in newer releases, is the independent reading here.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  const toolkit::GObjectPtr<GdkPixbuf> reference(
      gdk_pixbuf_new_from_xpm_data(const_cast<const char**>(knopfwerk_icon_xpm)));
  G_GNUC_END_IGNORE_DEPRECATIONS
  ASSERT_TRUE(own) << "the icon could not be decoded";
  ASSERT_TRUE(reference) << "gdk-pixbuf could not read the icon";
  ASSERT_EQ(gdk_pixbuf_get_width(own.get()), gdk_pixbuf_get_width(reference.get()));
  ASSERT_EQ(gdk_pixbuf_get_height(own.get()), gdk_pixbuf_get_height(reference.get()));
  ASSERT_EQ(gdk_pixbuf_get_n_channels(own.get()), gdk_pixbuf_get_n_channels(reference.get()));
  ASSERT_EQ(gdk_pixbuf_get_has_alpha(own.get()), gdk_pixbuf_get_has_alpha(reference.get()));

  const int width = gdk_pixbuf_get_width(own.get()), height = gdk_pixbuf_get_height(own.get());
  const int channels = gdk_pixbuf_get_n_channels(own.get());
  int transparent = 0, differing = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const guchar* a =
          gdk_pixbuf_get_pixels(own.get()) + y * gdk_pixbuf_get_rowstride(own.get()) + x * channels;
      const guchar* b = gdk_pixbuf_get_pixels(reference.get()) +
                        y * gdk_pixbuf_get_rowstride(reference.get()) + x * channels;
      if (b[3] == 0) ++transparent;
      // A transparent pixel's colour is never seen.
      const int compared = b[3] == 0 ? 1 : channels;
      for (int c = 0; c < compared; ++c) {
        const int channel = b[3] == 0 ? 3 : c;
        if (a[channel] != b[channel]) {
          if (differing++ < 5)
            ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << channel << ": "
                          << int(a[channel]) << " instead of " << int(b[channel]);
        }
      }
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(transparent, 0) << "the icon's border is transparent";
}

}  // namespace
