#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "catalogue/command_catalogue.h"
#include "support/scoped_environment.h"
#include "support/toolkit_probe.h"
#include "support/window_fixture.h"
#include "toolkit/build_control.h"
#include "toolkit/command_line.h"
#include "toolkit/owned.h"

namespace {

using testing_support::Box;
using testing_support::PlaceIn;
using testing_support::PumpPending;
using testing_support::PumpUntil;

// Why `label` does not show its text whole, or "" when it does: its layout is cut with an
// ellipsis, is wider or taller than the label, or the label reaches past the edges of `inside`
// (a box in the coordinates of `frame`).
std::string WhyCut(GtkWidget* label, GtkWidget* frame, Box inside) {
  if (!gtk_widget_get_mapped(label)) return "not on screen";
  PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(label));
  if (pango_layout_is_ellipsized(layout)) return "cut with an ellipsis";
  int text_width = 0, text_height = 0;
  pango_layout_get_pixel_size(layout, &text_width, &text_height);
  const testing_support::Sides padding = testing_support::LabelPadding(label);
  const Box box = PlaceIn(label, frame);
  if (text_width + padding.left + padding.right > box.width)
    return "text " + std::to_string(text_width) + " px in a label of " + std::to_string(box.width);
  if (text_height + padding.top + padding.bottom > box.height)
    return "text " + std::to_string(text_height) + " px high in a label of " +
           std::to_string(box.height);
  if (box.left < inside.left || box.Right() > inside.Right())
    return "label at " + std::to_string(box.left) + ".." + std::to_string(box.Right()) +
           ", outside " + std::to_string(inside.left) + ".." + std::to_string(inside.Right());
  if (box.top < inside.top || box.top + box.height > inside.top + inside.height)
    return "label at rows " + std::to_string(box.top) + ".." +
           std::to_string(box.top + box.height) + ", outside " + std::to_string(inside.top) + ".." +
           std::to_string(inside.top + inside.height);
  return "";
}

// The caption must stand whole inside the button's frame.
std::string WhyCaptionCut(GtkWidget* button) {
  GtkAllocation a;
  gtk_widget_get_allocation(button, &a);
  const testing_support::Sides frame = testing_support::FrameSides(button);
  const int border = static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(button)));
  const int left = border + frame.left, top = border + frame.top;
  return WhyCut(gtk_bin_get_child(GTK_BIN(button)), button,
                {left, top, a.width - left - border - frame.right,
                 a.height - top - border - frame.bottom});
}

class TextsShownWhole : public testing_support::WindowTest {
 protected:
  // The status line's text must be read whole in the bar, which is as wide as the window, clear
  // of the size grip (which is no wider than the bar is high), in a panel that keeps its 800
  // pixels unless the text needs more, and as high as the bar: the text's lines whole inside the
  // panel's frame, the bar whole inside the window.
  void ExpectStatusShownWhole(int panel_width = 800) {
    const std::string text = Status();
    SCOPED_TRACE(text);
    ASSERT_FALSE(text.empty());
    testing_support::WaitUntilDrawn(Form().Window());
    GtkWidget* bar = Widget("StatusBar");
    GtkWidget* panel = StatusPanel();
    GtkWidget* client = gtk_bin_get_child(GTK_BIN(Form().Window()));
    GtkAllocation window;
    gtk_widget_get_allocation(client, &window);
    const Box b = PlaceIn(bar, client);
    EXPECT_EQ(b.width, window.width) << "the bar is not as wide as the window";
    EXPECT_EQ(b.top + b.height, window.height) << "the bar is not at the window's bottom edge";
    const Box p = PlaceIn(panel, bar);
    EXPECT_LE(p.Right(), b.width - b.height) << "the panel reaches under the size grip";
    const testing_support::Sides frame = testing_support::FrameSides(panel);
    EXPECT_EQ(WhyCut(StatusLabel(), panel,
                     {frame.left, 0, p.width - frame.left - frame.right, p.height}),
              "");

    const toolkit::GObjectPtr<PangoLayout> layout(
        gtk_widget_create_pango_layout(StatusLabel(), text.c_str()));
    int text_width = 0, text_height = 0;
    pango_layout_get_pixel_size(layout.get(), &text_width, &text_height);
    EXPECT_LE(text_height, p.height - frame.top - frame.bottom)
        << "the text is " << text_height << " px high in a panel of " << p.height;
    EXPECT_GE(p.top, 0);
    EXPECT_LE(p.top + p.height, b.height) << "the panel is cut at the bar's bottom";
    if (text_width + frame.left + frame.right <= panel_width)
      EXPECT_EQ(p.width, panel_width) << "a text that fits changed the panel";
    else
      EXPECT_GT(p.width, panel_width);
  }
};

// Every caption of a button and every label of the window, read whole.
void ExpectEveryCaptionAndLabelWhole(const std::function<GtkWidget*(const std::string&)>& widget) {
  std::vector<std::string> buttons{"BitBtnStart", "ButtonAbbruch"};
  for (const catalogue::CommandButton& b : catalogue::CommandButtons())
    buttons.push_back(b.identifier);
  for (const std::string& name : buttons) {
    SCOPED_TRACE(name);
    EXPECT_EQ(WhyCaptionCut(widget(name)), "");
  }
  GtkWidget* panel = widget("PanelComputer");
  const Box p = PlaceIn(panel, panel);
  std::vector<std::string> labels{"LabelBefehl", "LabelAnleitung"};
  for (const catalogue::HeadingLabel& l : catalogue::HeadingLabels())
    labels.push_back(l.identifier);
  for (const std::string& name : labels) {
    SCOPED_TRACE(name);
    EXPECT_EQ(WhyCut(widget(name), panel, p), "");
  }
}

// At a window scale of 2 the captions are fitted in the doubled buttons with the doubled font,
// and the status line stands in its doubled panel.
TEST_F(TextsShownWhole, AtScaleOneAndTwoEveryCaptionLabelAndStatusTextIsReadWhole) {
  for (const int s : {1, 2}) {
    SCOPED_TRACE("scale " + std::to_string(s));
    {
      testing_support::ScopedEnvironment scale;
      testing_support::UseWindowScale(scale, s);
      OpenWindow();
    }
    ExpectEveryCaptionAndLabelWhole([&](const std::string& name) { return Widget(name); });
    // The panel's 800 pixels, in the window's own (GTK 3 draws each of them s times itself).
    const int panel_width = 800 * s / testing_support::DevicePixelsPerPixel(StatusPanel());
    ExpectStatusShownWhole(panel_width);
    Click("Button_nethogs");  // a message with a long suffix
    ExpectStatusShownWhole(panel_width);
    TearDown();
    SetUp();
  }
}

TEST_F(TextsShownWhole, TheCheckSeesACaptionCutByItsButton) {
  OpenWindow();
  // A caption as wide as the button itself can only be shown cut.
  GtkWidget* button = Widget("Button_df");
  gtk_label_set_text(GTK_LABEL(gtk_bin_get_child(GTK_BIN(button))), "sudo df -h --output=source");
  PumpPending();
  EXPECT_NE(WhyCaptionCut(button), "");
}

// The command buttons built from the catalogue on a window of their own under `theme`; the
// captions that are not shown whole, with the reason.
std::map<std::string, std::string> CaptionsCutUnderTheme(const testing_support::ButtonTheme& theme) {
  const testing_support::ButtonThemeScope scope(theme);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* area = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(window), area);
  std::vector<std::pair<std::string, GtkWidget*>> buttons;
  for (const catalogue::CommandButton& b : catalogue::CommandButtons()) {
    const std::string name = scope.Prefix() + b.identifier;
    const layout::ControlSpec spec = layout::ButtonSpec(name.c_str(), b.caption, b.left, b.top,
                                                        b.width, catalogue::kButtonHeight);
    buttons.emplace_back(b.identifier,
                         toolkit::BuildControl(GTK_FIXED(area), spec, layout::kFontPixels));
  }
  gtk_widget_show_all(window);
  PumpUntil([&] { return gtk_widget_get_mapped(buttons.back().second); });
  PumpPending();
  std::map<std::string, std::string> cut;
  for (const auto& [identifier, button] : buttons) {
    const std::string why = WhyCaptionCut(button);
    if (!why.empty()) cut[identifier] = why;
  }
  gtk_widget_destroy(window);
  return cut;
}

std::string Listed(const std::map<std::string, std::string>& cut) {
  std::string out;
  for (const auto& [identifier, why] : cut) out += identifier + ": " + why + "\n";
  return out;
}

TEST(CaptionsUnderATheme, AreShownWholeWhereTheButtonLeavesRoomForElevenPixels) {
  // Each row makes the buttons' frame, the room inside it or the focus line larger; the inside of
  // a 25-pixel button is then 25 - 2 * frame pixels high, and Arial needs 13 at 11 px.
  testing_support::ButtonTheme wider_inside;
  wider_inside.inner_left = wider_inside.inner_right = 3;
  wider_inside.inner_top = wider_inside.inner_bottom = 3;
  wider_inside.focus_line = 2;
  wider_inside.focus_padding = 2;
  testing_support::ButtonTheme taller_frame;
  taller_frame.frame_y = 4;
  taller_frame.inner_left = taller_frame.inner_right = 1;
  taller_frame.inner_top = taller_frame.inner_bottom = 4;
  testing_support::ButtonTheme thirteen_inside;
  thirteen_inside.frame_y = 6;
  thirteen_inside.focus_padding = 3;
  const struct {
    const char* what;
    testing_support::ButtonTheme theme;
  } themes[] = {
      {"the theme's own", {}},
      {"wider room inside and focus line", wider_inside},
      {"taller frame and room inside", taller_frame},
      {"a frame that leaves 13 pixels", thirteen_inside},
  };
  for (const auto& theme : themes) {
    SCOPED_TRACE(theme.what);
    EXPECT_EQ(Listed(CaptionsCutUnderTheme(theme.theme)), "");
  }
}

TEST(CaptionsUnderATheme, ACaptionThatCannotFitAtElevenPixelsIsReported) {
  if (const auto why = testing_support::ButtonsGrowForTheirCaption()) GTEST_SKIP() << *why;
  // 9 pixels inside the frame: no caption fits, and the check must say so for every one.
  testing_support::ButtonTheme too_tight;
  too_tight.frame_y = 8;
  const auto cut = CaptionsCutUnderTheme(too_tight);
  EXPECT_EQ(cut.size(), catalogue::CommandButtons().size()) << Listed(cut);
}

// Each way the program writes the status line, in an order a user can follow. A new message
// is one more row.
struct StatusStep {
  std::string what;
  std::function<void()> act;
};

// The desktop's resolution and theme font, as XSETTINGS or Xft.dpi would set them, for one test.
class DesktopSettings {
 public:
  DesktopSettings(int dpi, const char* font) : settings_(gtk_settings_get_default()) {
    gchar* saved_font = nullptr;
    g_object_get(settings_, "gtk-xft-dpi", &saved_dpi_, "gtk-font-name", &saved_font, nullptr);
    saved_font_ = saved_font ? saved_font : "";
    g_free(saved_font);
    g_object_set(settings_, "gtk-xft-dpi", dpi * 1024, "gtk-font-name", font, nullptr);
    // The toolkit reads the new font in its next round, as at a start with these settings.
    PumpPending();
  }
  ~DesktopSettings() {
    g_object_set(settings_, "gtk-xft-dpi", saved_dpi_, "gtk-font-name", saved_font_.c_str(),
                 nullptr);
    PumpPending();
  }

 private:
  GtkSettings* settings_;
  int saved_dpi_ = -1;
  std::string saved_font_;
};

// Every status text whole at the resolutions of common screens and with larger theme fonts.
TEST_F(TextsShownWhole, EveryStatusMessageIsReadWholeAtEveryResolutionAndThemeFont) {
  const struct {
    int dpi;
    const char* font;
  } rows[] = {
      {96, "Sans 10"},
      {144, "Sans 10"},
      {192, "Sans 10"},
      {96, "Sans 12"},
      {96, "Sans 14"},
      {96, "Sans 16"},
      // Beyond what the desktops offer by default: here even the greeting, set before the bar
      // stands in its window, is wider than the panel, whichever font stands in for Sans.
      {96, "Sans 22"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::to_string(row.dpi) + " dpi, " + row.font);
    const DesktopSettings settings(row.dpi, row.font);
    ::unlink(bin_.File("xterm.log").c_str());  // each row counts its own terminal
    OpenWindow();
    WaitForStartupChild();
    std::vector<StatusStep> steps{{"the greeting", [] {}}};
    for (const catalogue::CommandButton& b : catalogue::CommandButtons()) {
      const std::string name = b.identifier;
      steps.push_back({name, [this, name] { Click(name); }});
    }
    steps.push_back({"Start", [this] {
                       toolkit::SetEditText(Widget("EditBefehl"), "df -h");
                       Click("BitBtnStart");
                       PumpUntil([&] { return TerminalStarts() == 1; });
                     }});
    steps.push_back({"Start while the terminal is still open", [this] {
                       toolkit::SetEditText(Widget("EditBefehl"), "uname -a");
                       Click("BitBtnStart");
                     }});
    steps.push_back({"Ende / Abbruch", [this] { Click("ButtonAbbruch"); }});

    std::string before;
    for (const StatusStep& step : steps) {
      SCOPED_TRACE(step.what);
      step.act();
      EXPECT_NE(Status(), before) << "the step wrote no message of its own";
      before = Status();
      ExpectStatusShownWhole();
      if (HasFailure()) break;
    }
    EXPECT_EQ(TerminalStarts(), 1) << "the Start step did not start the terminal";
    TearDown();
    SetUp();
    if (HasFailure()) break;
  }
}

}  // namespace
