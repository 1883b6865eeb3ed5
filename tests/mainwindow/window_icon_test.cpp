/*
 * Checks the opened window's icon down to its pixels. One test takes the window's own icon, or the
 * first default one if it has none, and counts its distinct colours. The other checks which size
 * is picked for a scale, then compares the icon at scale 2 with the 32-pixel image.
 */
#include "mainwindow/window_icon.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "support/scoped_environment.h"
#include "support/toolkit_probe.h"
#include "support/window_fixture.h"
#include "toolkit/owned.h"

namespace {

class WindowIconShown : public testing_support::WindowTest {};

TEST_F(WindowIconShown, WindowShowsThe32PixelSixteenColourIcon) {
  TFormknopfwerk& form = OpenWindow();
  GdkPixbuf* own = gtk_window_get_icon(GTK_WINDOW(form.Window()));
  GList* defaults = gtk_window_get_default_icon_list();
  ASSERT_TRUE(own || defaults) << "the window has no icon";
  GdkPixbuf* icon = own ? own : GDK_PIXBUF(defaults->data);
  // Stops here on another size, because the loops below read a fixed 32 x 32 pixels.
  ASSERT_EQ(gdk_pixbuf_get_width(icon), 32);
  ASSERT_EQ(gdk_pixbuf_get_height(icon), 32);
  const int channels = gdk_pixbuf_get_n_channels(icon), stride = gdk_pixbuf_get_rowstride(icon);
  const guchar* pixels = gdk_pixbuf_get_pixels(icon);
  std::set<std::vector<int>> colours;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Rows are stepped by the rowstride, since a pixbuf row may be padded beyond width x
      // channels.
      const guchar* p = pixels + y * stride + x * channels;
      // With an alpha channel, pixels that differ only in alpha count as different colours.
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
  // 32 x 3 is 96, so the next size up is 128; 32 x 25 is 800, where the result stays at 256.
  EXPECT_EQ(mainwindow::WindowIconSize(3), 128);
  EXPECT_EQ(mainwindow::WindowIconSize(25), 256);
  {
    testing_support::ScopedEnvironment scale;
    testing_support::UseWindowScale(scale, 1);
    OpenWindow();
    EXPECT_EQ(gtk_window_get_icon(GTK_WINDOW(Form().Window())), nullptr)
        << "at scale 1 the window has the program's icon, as every window";
  }
  {
    testing_support::ScopedEnvironment scale;
    testing_support::UseWindowScale(scale, 2);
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
    // Halving the coordinates finds the source pixel: (5, 3) in the large image must equal (2, 1)
    // in the small one. Both are read as four bytes a pixel, and each differing byte counts once.
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        for (int c = 0; c < 4; ++c)
          differing +=
              big[y * big_stride + x * 4 + c] != own[(y / 2) * own_stride + (x / 2) * 4 + c];
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
