#include <gtest/gtest.h>

#include <cstdio>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/command_catalogue.h"
#include "mainwindow/window_places.h"
#include "support/scoped_environment.h"
#include "support/toolkit_probe.h"
#include "support/window_fixture.h"
#include "toolkit/message_box.h"
#include "toolkit/owned.h"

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

// The character size of `font` in pixels at the resolution of `context`.
double PixelsOf(PangoContext* context, const PangoFontDescription* font) {
  const double size = pango_font_description_get_size(font) / double(PANGO_SCALE);
  if (pango_font_description_get_size_is_absolute(font)) return size;
  const double dpi = pango_cairo_context_get_resolution(context);
  return size * (dpi > 0 ? dpi : 96) / 72;
}

// The character size, in pixels of the screen, of the font that `widget` draws its text in; a
// failure unless that is Arial at a whole number of pixels.
int ArialPixels(GtkWidget* widget) {
  PangoContext* context = gtk_widget_get_pango_context(widget);
  const PangoFontDescription* font = pango_context_get_font_description(context);
  EXPECT_STREQ(pango_font_description_get_family(font), "Arial");
  const double pixels = PixelsOf(context, font);
  EXPECT_NEAR(pixels, std::round(pixels), 0.01) << "not a whole number of pixels";
  return static_cast<int>(std::lround(pixels)) * testing_support::DevicePixelsPerPixel(widget);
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
    testing_support::UseWindowScale(scale, s);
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

// How large a text is drawn by `widget`, in pixels of the screen: the character size of its font
// and the height of a line of `text`.
struct TextSize {
  double character;
  int height;
};
TextSize DrawnSize(GtkWidget* widget, const std::string& text) {
  PangoContext* context = gtk_widget_get_pango_context(widget);
  const double pixels = PixelsOf(context, pango_context_get_font_description(context));
  const int device = testing_support::DevicePixelsPerPixel(widget);
  const toolkit::GObjectPtr<PangoLayout> layout(
      gtk_widget_create_pango_layout(widget, text.c_str()));
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout.get(), &width, &height);
  return {pixels * device, height * device};
}

// The labels of a message box: its text and its button's caption.
void CollectLabels(GtkWidget* widget, std::vector<GtkWidget*>& labels) {
  if (GTK_IS_LABEL(widget)) labels.push_back(widget);
  if (!GTK_IS_CONTAINER(widget)) return;
  const toolkit::ListPtr children(gtk_container_get_children(GTK_CONTAINER(widget)));
  for (GList* l = children.get(); l; l = l->next) CollectLabels(GTK_WIDGET(l->data), labels);
}

// The texts the theme's fonts draw, as the window at one scale draws them: the status line and
// a message box's text and button.
struct ThemeTexts {
  TextSize status, box_text, box_button;
};

const char kBoxText[] = "Das Skript /tmp/knopfwerk.sh konnte nicht geschrieben werden.";

class ScaledThemeFonts : public testing_support::WindowTest {
 protected:
  // At window scale `s`, on a desktop that announces `dpi` dots per inch.
  ThemeTexts Measure(int s, int dpi) {
    g_object_set(gtk_settings_get_default(), "gtk-xft-dpi", dpi * 1024, nullptr);
    {
      testing_support::ScopedEnvironment scale;
      testing_support::UseWindowScale(scale, s);
      OpenWindow();
    }
    ThemeTexts texts{DrawnSize(StatusLabel(), Status()), {}, {}};
    bool measured = false;
    {
      testing_support::DialogAnswerer answerer({testing_support::Answer::Do([&] {
        GList* windows = gtk_window_list_toplevels();
        for (GList* l = windows; l; l = l->next) {
          if (!GTK_IS_MESSAGE_DIALOG(l->data)) continue;
          std::vector<GtkWidget*> labels;
          CollectLabels(GTK_WIDGET(l->data), labels);
          for (GtkWidget* label : labels) {
            const std::string shown = gtk_label_get_text(GTK_LABEL(label));
            if (shown == kBoxText) texts.box_text = DrawnSize(label, shown);
            if (shown == "OK") texts.box_button = DrawnSize(label, shown);
          }
          gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_OK);
          measured = true;
        }
        g_list_free(windows);
      })});
      toolkit::ShowInformation("knopfwerk", kBoxText);
    }
    EXPECT_TRUE(measured) << "no message box was seen";
    TearDown();
    SetUp();
    return texts;
  }
};

void ExpectTwice(const TextSize& at_two, const TextSize& at_one) {
  // Twice the font, and its lines twice as high within what hinting rounds at each size.
  EXPECT_GT(at_one.character, 0);
  EXPECT_NEAR(at_two.character, 2 * at_one.character, 0.01);
  EXPECT_NEAR(at_two.height, 2 * at_one.height, 2);
}

// At a window scale of 2 the status line's text and the message boxes' are twice their size at
// 1, on a desktop that announces the standard resolution and on one whose resolution already
// doubles the fonts.
TEST_F(ScaledThemeFonts, AtScaleTwoTheStatusLineAndMessageBoxesAreTwiceTheirSizeAtOne) {
  const ThemeTexts one = Measure(1, 96);
  const struct {
    const char* what;
    int dpi;
  } desktops[] = {{"96 dpi", 96}, {"192 dpi", 192}};
  for (const auto& desktop : desktops) {
    SCOPED_TRACE(desktop.what);
    // A desktop that doubles its resolution for GTK 2 programs hands GTK 3 the standard one.
    if (desktop.dpi != 96) {
      if (const auto why = testing_support::ScaleLeftToTheToolkit()) {
        std::printf("%s: not judged: %s\n", desktop.what, why->c_str());
        continue;
      }
    }
    const ThemeTexts two = Measure(2, desktop.dpi);
    {
      SCOPED_TRACE("the status line");
      ExpectTwice(two.status, one.status);
    }
    {
      SCOPED_TRACE("the message box's text");
      ExpectTwice(two.box_text, one.box_text);
    }
    {
      SCOPED_TRACE("the message box's button");
      ExpectTwice(two.box_button, one.box_button);
    }
  }
}

}  // namespace
