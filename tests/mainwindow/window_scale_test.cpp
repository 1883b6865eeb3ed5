#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "catalogue/command_catalogue.h"
#include "layout/main_layout.h"
#include "support/scoped_environment.h"
#include "support/window_fixture.h"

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

}  // namespace
