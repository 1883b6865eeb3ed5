#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "catalogue/command_catalogue.h"
#include "layout/main_layout.h"
#include "mainwindow/window_icon.h"
#include "support/scoped_environment.h"
#include "support/window_fixture.h"
#include "toolkit/owned.h"

namespace {

using testing_support::Box;
using testing_support::PlaceIn;

// GDK_SCALE for one test, the variable as it was afterwards.
class ScaleVariable {
 public:
  explicit ScaleVariable(const std::string& value) { environment_.Set("GDK_SCALE", value); }

 private:
  testing_support::ScopedEnvironment environment_;
};

std::string Described(const Box& b) {
  return std::to_string(b.left) + "," + std::to_string(b.top) + " " + std::to_string(b.width) +
         "x" + std::to_string(b.height);
}

int FontPixels(GtkWidget* widget) {
  const PangoFontDescription* font = gtk_widget_get_style(widget)->font_desc;
  EXPECT_STREQ(pango_font_description_get_family(font), "Arial");
  EXPECT_TRUE(pango_font_description_get_size_is_absolute(font));
  return pango_font_description_get_size(font) / PANGO_SCALE;
}

// The window opened at the scale that GDK_SCALE asks for.
class ScaledWindow : public testing_support::WindowTest,
                     public ::testing::WithParamInterface<int> {};

// At scale S every place and size of the layout is S times its pixels and every font of the
// layout S x 13 pixels; at S = 1 that is the layout itself.
TEST_P(ScaledWindow, EveryControlStandsAtScaleTimesItsRowWithFontsOfScaleTimesThirteen) {
  const int s = GetParam();
  const ScaleVariable scale(std::to_string(s));
  OpenWindow();
  GtkWidget* client = gtk_bin_get_child(GTK_BIN(Form().Window()));
  GtkAllocation window;
  gtk_widget_get_allocation(client, &window);
  EXPECT_EQ(window.width, 1300 * s);
  EXPECT_EQ(window.height, 650 * s);

  GtkWidget* panel = Widget("PanelComputer");
  EXPECT_EQ(Described(PlaceIn(panel, client)), Described({8 * s, 8 * s, 1280 * s, 624 * s}));
  GtkWidget* bar = Widget("StatusBar");
  const Box b = PlaceIn(bar, client);
  EXPECT_EQ(b.top, 629 * s);
  EXPECT_EQ(b.height, 21 * s);
  GtkWidget* status_panel =
      gtk_widget_get_parent(gtk_statusbar_get_message_area(GTK_STATUSBAR(bar)));
  EXPECT_EQ(PlaceIn(status_panel, bar).width, 800 * s);

  // The panel's own controls; a memo's text stands in its frame, which is the memo's place.
  for (const layout::ControlSpec& row : layout::PanelControls()) {
    SCOPED_TRACE(row.name);
    GtkWidget* control = Widget(row.name);
    if (row.kind == layout::ControlKind::Memo) control = gtk_widget_get_parent(control);
    const Box place = PlaceIn(control, panel);
    if (row.width == layout::kSizedToText) {
      EXPECT_EQ(place.left, row.left * s);
      EXPECT_EQ(place.top, row.top * s);
    } else {
      EXPECT_EQ(Described(place),
                Described({row.left * s, row.top * s, row.width * s, row.height * s}));
    }
    GtkWidget* text =
        GTK_IS_BUTTON(control) ? gtk_bin_get_child(GTK_BIN(control)) : Widget(row.name);
    EXPECT_EQ(FontPixels(text), 13 * s);
  }
  for (const catalogue::HeadingLabel& l : catalogue::HeadingLabels()) {
    SCOPED_TRACE(l.identifier);
    const Box place = PlaceIn(Widget(l.identifier), panel);
    EXPECT_EQ(place.left, l.left * s);
    EXPECT_EQ(place.top, l.top * s);
    EXPECT_EQ(FontPixels(Widget(l.identifier)), 13 * s);
  }
  // A caption too wide for its button may be set smaller by the fitting: the panel font it
  // starts from is the one the button carries, or takes from the panel.
  for (const catalogue::CommandButton& row : catalogue::CommandButtons()) {
    SCOPED_TRACE(row.identifier);
    GtkWidget* button = Widget(row.identifier);
    EXPECT_EQ(Described(PlaceIn(button, panel)),
              Described({row.left * s, row.top * s, row.width * s, 25 * s}));
    const int pixels = FontPixels(gtk_bin_get_child(GTK_BIN(button)));
    EXPECT_LE(pixels, 13 * s);
    EXPECT_GE(pixels, 11 * s);
  }
  EXPECT_EQ(FontPixels(panel), 13 * s);
}

INSTANTIATE_TEST_SUITE_P(AtScale, ScaledWindow, ::testing::Values(1, 2, 3));

// The window's icon at S = 1 is the program's 32-pixel one, which every window has; above that,
// the installed size at or above 32 x S.
class ScaledIcon : public testing_support::WindowTest {};

TEST_F(ScaledIcon, ComesAtTheNearestLargerInstalledSize) {
  EXPECT_EQ(mainwindow::WindowIconSize(1), 32);
  EXPECT_EQ(mainwindow::WindowIconSize(2), 64);
  EXPECT_EQ(mainwindow::WindowIconSize(3), 128);
  EXPECT_EQ(mainwindow::WindowIconSize(25), 256);
  {
    const ScaleVariable scale("1");
    OpenWindow();
    EXPECT_EQ(gtk_window_get_icon(GTK_WINDOW(Form().Window())), nullptr)
        << "at scale 1 the window has the program's icon, as every window";
  }
  {
    const ScaleVariable scale("2");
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
