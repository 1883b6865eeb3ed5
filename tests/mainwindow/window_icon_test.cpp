#include "mainwindow/window_icon.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "mainwindow/knopfwerk_icon.xpm"
#include "support/scoped_environment.h"
#include "support/window_fixture.h"
#include "toolkit/owned.h"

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

class WindowIconShown : public testing_support::WindowTest {};

TEST_F(WindowIconShown, WindowShowsThe32PixelSixteenColourIcon) {
  TFormknopfwerk& form = OpenWindow();
  GdkPixbuf* own = gtk_window_get_icon(GTK_WINDOW(form.Window()));
  GList* defaults = gtk_window_get_default_icon_list();
  ASSERT_TRUE(own || defaults) << "the window has no icon";
  GdkPixbuf* icon = own ? own : GDK_PIXBUF(defaults->data);
  ASSERT_EQ(gdk_pixbuf_get_width(icon), 32);
  ASSERT_EQ(gdk_pixbuf_get_height(icon), 32);
  const int channels = gdk_pixbuf_get_n_channels(icon), stride = gdk_pixbuf_get_rowstride(icon);
  const guchar* pixels = gdk_pixbuf_get_pixels(icon);
  std::set<std::vector<int>> colours;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const guchar* p = pixels + y * stride + x * channels;
      colours.insert(std::vector<int>(p, p + channels));
    }
  EXPECT_LE(colours.size(), 16u) << "the icon is a 16-colour image";
  EXPECT_GT(colours.size(), 2u);
  g_list_free(defaults);
}

// The window's icon at S = 1 is the program's 32-pixel one, which every window has; above that,
// the installed size at or above 32 x S.
TEST_F(WindowIconShown, AtAScaleComesAtTheNearestLargerInstalledSize) {
  EXPECT_EQ(mainwindow::WindowIconSize(1), 32);
  EXPECT_EQ(mainwindow::WindowIconSize(2), 64);
  EXPECT_EQ(mainwindow::WindowIconSize(3), 128);
  EXPECT_EQ(mainwindow::WindowIconSize(25), 256);
  {
    testing_support::ScopedEnvironment scale;
    scale.Set("GDK_SCALE", "1");
    OpenWindow();
    EXPECT_EQ(gtk_window_get_icon(GTK_WINDOW(Form().Window())), nullptr)
        << "at scale 1 the window has the program's icon, as every window";
  }
  {
    testing_support::ScopedEnvironment scale;
    scale.Set("GDK_SCALE", "2");
    OpenWindow();
    GdkPixbuf* icon = gtk_window_get_icon(GTK_WINDOW(Form().Window()));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(gdk_pixbuf_get_width(icon), 64);
    // Each pixel of the 32-pixel image repeated: the picture is the same.
    const toolkit::GObjectPtr<GdkPixbuf> small = mainwindow::WindowIcon();
    const guchar* big = gdk_pixbuf_get_pixels(icon);
    const guchar* own = gdk_pixbuf_get_pixels(small.get());
    const int big_stride = gdk_pixbuf_get_rowstride(icon);
    const int own_stride = gdk_pixbuf_get_rowstride(small.get());
    int differing = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        for (int c = 0; c < 4; ++c)
          differing +=
              big[y * big_stride + x * 4 + c] != own[(y / 2) * own_stride + (x / 2) * 4 + c];
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
