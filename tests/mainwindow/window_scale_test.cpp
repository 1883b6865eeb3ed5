#include <gtest/gtest.h>

#include <string>

#include "catalogue/command_catalogue.h"
#include "mainwindow/window_places.h"
#include "support/scoped_environment.h"
#include "support/toolkit_probe.h"
#include "support/window_fixture.h"

namespace {

using testing_support::Box;
using testing_support::PlaceIn;
using window_places::kClientHeight;
using window_places::kClientWidth;
using window_places::kInTheClientArea;
using window_places::kOnThePanel;
using window_places::kStatusPanelWidth;
using window_places::Place;

std::string Described(const Box& b) {
  return std::to_string(b.left) + "," + std::to_string(b.top) + " " + std::to_string(b.width) +
         "x" + std::to_string(b.height);
}

// The character size, in pixels of the screen, of the font that `widget` draws its text in; a
// failure unless that is Arial at a whole number of pixels.
int ArialPixels(GtkWidget* widget) {
  const PangoFontDescription* font =
      pango_context_get_font_description(gtk_widget_get_pango_context(widget));
  EXPECT_STREQ(pango_font_description_get_family(font), "Arial");
  EXPECT_TRUE(pango_font_description_get_size_is_absolute(font)) << "a size in points";
  const int size = pango_font_description_get_size(font);
  EXPECT_EQ(size % PANGO_SCALE, 0) << "not a whole number of pixels";
  return size / PANGO_SCALE * testing_support::DevicePixelsPerPixel(widget);
}

Box Scaled(const Box& b, int s) { return {b.left * s, b.top * s, b.width * s, b.height * s}; }

// Where `widget` stands relative to `relative_to`, in pixels of the screen.
Box OnScreen(GtkWidget* widget, GtkWidget* relative_to) {
  return Scaled(PlaceIn(widget, relative_to), testing_support::DevicePixelsPerPixel(widget));
}

// The letter spacing that a label draws its caption with, in Pango units (0: the font's own).
int LetterSpacingOf(GtkWidget* label) {
  PangoAttrList* attributes = gtk_label_get_attributes(GTK_LABEL(label));
  if (!attributes) return 0;
  PangoAttrIterator* it = pango_attr_list_get_iterator(attributes);
  const PangoAttribute* spacing = pango_attr_iterator_get(it, PANGO_ATTR_LETTER_SPACING);
  const int value = spacing ? reinterpret_cast<const PangoAttrInt*>(spacing)->value : 0;
  pango_attr_iterator_destroy(it);
  return value;
}

// The window opened at the scale that GDK_SCALE asks for.
class ScaledWindow : public testing_support::WindowTest,
                     public ::testing::WithParamInterface<int> {};

// At scale S every place and size is S times its pixels at scale 1, and every text of the window
// is Arial at S x 13 pixels; a caption too wide for its button may be set as small as S x 11 and
// its letters drawn at most a quarter of a pixel closer together.
TEST_P(ScaledWindow, EveryControlStandsAtScaleTimesItsPlaceWithFontsOfScaleTimesThirteen) {
  const int s = GetParam();
  {
    testing_support::ScopedEnvironment scale;
    scale.Set("GDK_SCALE", std::to_string(s));
    OpenWindow();
  }
  GtkWidget* client = gtk_bin_get_child(GTK_BIN(Form().Window()));
  GtkAllocation window;
  gtk_widget_get_allocation(client, &window);
  const int device = testing_support::DevicePixelsPerPixel(client);
  EXPECT_EQ(window.width * device, kClientWidth * s);
  EXPECT_EQ(window.height * device, kClientHeight * s);
  for (const Place& p : kInTheClientArea) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(Described(OnScreen(Widget(p.name), client)), Described(Scaled(p.box, s)));
  }
  EXPECT_EQ(OnScreen(StatusPanel(), Widget("StatusBar")).width, kStatusPanelWidth * s);

  GtkWidget* panel = Widget("PanelComputer");
  EXPECT_EQ(ArialPixels(panel), 13 * s);
  for (const Place& p : kOnThePanel) {
    SCOPED_TRACE(p.name);
    GtkWidget* control = Widget(p.name);
    GtkWidget* placed = GTK_IS_TEXT_VIEW(control) ? gtk_widget_get_parent(control) : control;
    const Box place = OnScreen(placed, panel);
    if (p.box.height == 0) {
      EXPECT_EQ(place.left, p.box.left * s);
      EXPECT_EQ(place.top, p.box.top * s);
      EXPECT_NEAR(place.height, 15 * s, 2 * s) << "not one line of its font high";
    } else {
      EXPECT_EQ(Described(place), Described(Scaled(p.box, s)));
    }
    EXPECT_EQ(ArialPixels(GTK_IS_BUTTON(control) ? gtk_bin_get_child(GTK_BIN(control)) : control),
              13 * s);
  }
  for (const catalogue::CommandButton& row : catalogue::CommandButtons()) {
    SCOPED_TRACE(row.identifier);
    GtkWidget* button = Widget(row.identifier);
    EXPECT_EQ(Described(OnScreen(button, panel)),
              Described(Scaled({row.left, row.top, row.width, 25}, s)));
    GtkWidget* caption = gtk_bin_get_child(GTK_BIN(button));
    const int pixels = ArialPixels(caption);
    EXPECT_LE(pixels, 13 * s);
    EXPECT_GE(pixels, 11 * s);
    EXPECT_GE(LetterSpacingOf(caption), -PANGO_SCALE / 4);
    EXPECT_LE(LetterSpacingOf(caption), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(AtScale, ScaledWindow, ::testing::Values(1, 2, 3));

}  // namespace
