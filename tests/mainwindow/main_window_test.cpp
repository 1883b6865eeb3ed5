#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "mainwindow/window_places.h"
#include "runner/script_file.h"
#include "runner/script_path.h"
#include "support/expected_texts.h"
#include "support/toolkit_probe.h"
#include "support/window_fixture.h"

namespace {

using testing_support::Box;
using testing_support::FileMode;
using testing_support::kGreeting;
using testing_support::kStartupForm;
using testing_support::kWindowCaption;
using testing_support::PlaceIn;
using testing_support::ReadFile;
using testing_support::WindowTest;
using window_places::kInTheClientArea;
using window_places::kOnThePanel;
using window_places::kBevelDark;
using window_places::kBevelLight;
using window_places::kGreen;
using window_places::kStatusPanelWidth;
using window_places::Place;

TEST_F(WindowTest, StartsWithManManDisabledAbortGreetingAndFocusOnThePanel) {
  TFormknopfwerk& form = OpenWindow();
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(form.Window())), kWindowCaption);
  EXPECT_EQ(CommandLine(), "man man");
  EXPECT_FALSE(AbortEnabled()) << "\"Ende / Abbruch\" must be disabled after start-up";
  EXPECT_EQ(Status(), kGreeting);

  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(form.Window()));
  EXPECT_EQ(focus, Widget("PanelComputer")) << "the panel itself holds the first focus";
  EXPECT_FALSE(gtk_widget_has_focus(Widget("EditBefehl"))) << "no caret in the command line";
  EXPECT_FALSE(gtk_widget_has_focus(Widget("BitBtnStart")));

  EXPECT_EQ(ReadFile(runner::kScriptPath), kStartupForm);
  WaitForStartupChild();
  EXPECT_EQ(FileMode(runner::kScriptPath), 0700u) << "chmod of the start-up did not make it 700";
  EXPECT_EQ(TerminalStarts(), 0) << "start-up must not open a terminal";
}

// Where each control stands, at every scale, is checked in window_scale_test.
TEST_F(WindowTest, OpensCentredOnTheScreen) {
  TFormknopfwerk& form = OpenWindow();
  // The test's X server: one 1920 x 1080 screen without a desktop's work area.
  int x = 0, y = 0;
  gdk_window_get_origin(gtk_widget_get_window(form.Window()), &x, &y);
  EXPECT_EQ(x, (1920 - 1300) / 2);
  EXPECT_EQ(y, (1080 - 650) / 2);
}

TEST_F(WindowTest, OnlyTheStatusBarFollowsAResize) {
  TFormknopfwerk& form = OpenWindow();
  GtkWidget* client = gtk_bin_get_child(GTK_BIN(form.Window()));
  GtkWidget* bar = Widget("StatusBar");

  for (const auto& size : {std::pair{1600, 800}, std::pair{900, 500}}) {
    SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
    gtk_window_resize(GTK_WINDOW(form.Window()), size.first, size.second);
    ASSERT_TRUE(testing_support::PumpUntil([&] {
      GtkAllocation a;
      gtk_widget_get_allocation(client, &a);
      return a.width == size.first && a.height == size.second;
    })) << "the window did not take the new size";
    testing_support::PumpPending();
    // The status bar keeps its height along the bottom edge; the panel keeps its place.
    for (const Place& place : kInTheClientArea) {
      SCOPED_TRACE(place.name);
      Box want = place.box;
      if (std::string(place.name) == "StatusBar")
        want = {0, size.second - want.height, size.first, want.height};
      const Box p = PlaceIn(Widget(place.name), client);
      EXPECT_EQ((std::vector<int>{p.left, p.top, p.width, p.height}),
                (std::vector<int>{want.left, want.top, want.width, want.height}));
    }
    for (const Place& place : kOnThePanel) {
      SCOPED_TRACE(place.name);
      GtkWidget* control = Widget(place.name);
      GtkWidget* placed = GTK_IS_TEXT_VIEW(control) ? gtk_widget_get_parent(control) : control;
      const Box p = PlaceIn(placed, Widget("PanelComputer"));
      EXPECT_EQ((std::vector<int>{p.left, p.top}),
                (std::vector<int>{place.box.left, place.box.top}));
      if (place.box.height != 0) {
        EXPECT_EQ((std::vector<int>{p.width, p.height}),
                  (std::vector<int>{place.box.width, place.box.height}));
      }
    }
    EXPECT_EQ(PlaceIn(StatusPanel(), bar).width, kStatusPanelWidth);
  }
}

// The face that fontconfig gives for the Arial that a widget asks for.
std::string FaceDrawnFor(GtkWidget* widget) {
  PangoContext* context = gtk_widget_get_pango_context(widget);
  PangoFont* loaded =
      pango_context_load_font(context, pango_context_get_font_description(context));
  if (!loaded) return "no font loaded";
  PangoFontDescription* face = pango_font_describe(loaded);
  const std::string family = pango_font_description_get_family(face);
  pango_font_description_free(face);
  g_object_unref(loaded);
  return family;
}

// That every text asks for Arial at 13 pixels is checked in window_scale_test; here, that Arial is
// drawn in its metric-compatible face, so that the texts take the widths the layout gives them.
TEST_F(WindowTest, PanelControlsAreDrawnInArialsMetricCompatibleFace) {
  OpenWindow();
  for (const char* name : {"EditBefehl", "LabelBefehl", "LabelAnleitung", "MemoAnleitung"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FaceDrawnFor(Widget(name)), "Liberation Sans");
  }
  for (const char* name : {"BitBtnStart", "ButtonAbbruch"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(FaceDrawnFor(gtk_bin_get_child(GTK_BIN(Widget(name)))), "Liberation Sans");
  }
}

class PanelPaint : public testing_support::WindowTest {};

// The colours as drawn on the screen: the free panel green, its one-pixel raised bevel, and the
// instruction text's cream.
TEST_F(PanelPaint, PanelIsPaintedGreenWithAOnePixelRaisedBevelAndTheInstructionTextCream) {
  OpenWindow();
  GtkWidget* panel = Widget("PanelComputer");
  const testing_support::ScreenShot shot(panel, 1280, 620);
  ASSERT_TRUE(shot.Taken());  // the panel's bottom edge stands under the status bar
  EXPECT_EQ(shot.Pixel(700, 450), kGreen) << "the free panel is not green";
  EXPECT_EQ(shot.Pixel(1, 1), kGreen) << "the bevel is wider than a pixel";
  EXPECT_EQ(shot.Pixel(1278, 618), kGreen) << "the bevel is wider than a pixel";
  EXPECT_EQ(shot.Pixel(0, 300), kBevelLight) << "left edge";
  EXPECT_EQ(shot.Pixel(640, 0), kBevelLight) << "top edge";
  EXPECT_EQ(shot.Pixel(1279, 300), kBevelDark) << "right edge";

  // The instruction text's cream, beside its text: its top left corner inside the frame of its
  // scrolled window.
  GtkWidget* memo = Widget("MemoAnleitung");
  const testing_support::ScreenShot text(memo, 4, 4);
  ASSERT_TRUE(text.Taken());
  EXPECT_EQ(text.Pixel(1, 1), (std::vector<int>{255, 251, 240}));
}

TEST_F(WindowTest, CommandLineCarriesItsHintAndStartAndAbortNone) {
  OpenWindow();
  gchar* hint = gtk_widget_get_tooltip_text(Widget("EditBefehl"));
  EXPECT_STREQ(hint, "auszuführender Befehl");
  g_free(hint);
  EXPECT_EQ(gtk_widget_get_tooltip_text(Widget("BitBtnStart")), nullptr);
  EXPECT_EQ(gtk_widget_get_tooltip_text(Widget("ButtonAbbruch")), nullptr);
}

}  // namespace
