#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace toolkit {

struct Rgb {
  unsigned char red, green, blue;
};

enum class ControlKind { Button, Label, Edit, Memo };

// Whether a control carries the Arial font itself or takes its parent's (which is the same).
enum class FontSource { Own, Parent };

// One control of a stored layout: everything the window needs to build and place it.
struct ControlSpec {
  const char* name;
  ControlKind kind;
  int left, top, width, height;  // width and height 0: sized to its text
  std::string text;              // caption (with "&" marks), or the whole text of a memo
  const char* hint;              // nullptr: no tooltip
  FontSource font = FontSource::Own;
  const Rgb* background = nullptr;  // nullptr: the theme's
  bool takes_clicks = false;        // a label with a click handler of its own
};

// A built control: `outer` is what stands on the panel, `widget` the control itself
// (they differ for the memo, whose text view sits in a bordered frame, and for a label that
// takes clicks, which sits in an invisible box that receives them).
struct Control {
  GtkWidget* outer;
  GtkWidget* widget;
};

// The text a caption shows under the accelerator rule, in GTK's mnemonic notation: "&&" is one
// "&", a lone "&" marks the next character as the mnemonic and is not shown, "_" shows as itself.
std::string MnemonicLabel(const std::string& caption);

// The caption as it is seen on screen, without any mnemonic marker.
std::string DisplayedCaption(const std::string& caption);

GdkColor ToGdkColor(Rgb rgb);

// Arial at a character size of 13 pixels, the font of every control on the panel.
void ApplyPanelFont(GtkWidget* widget);

// A panel: a widget with its own window and the panel font, painted in `background` with a
// one-pixel raised bevel, holding a fixed container (`*area`) for its children.
GtkWidget* CreatePanel(Rgb background, int width, int height, GtkWidget** area);

// Builds a control from its row and puts it on `area` at its place and size. A button caption
// too large for the button's caption area is fitted into the inside of the button's frame
// (FitCaption).
Control BuildControl(GtkFixed* area, const ControlSpec& spec);

// Makes `label` the label of `control` for assistive technologies, which then read the label's
// text as the control's name. The label keeps its text and gets no mnemonic key.
void LabelControl(GtkWidget* label, GtkWidget* control);

// Makes the Tab key visit `controls` of `area` in the order given. A control that stands in a
// frame of its own (the memo in its scrolled frame) is visited through that frame.
void SetTabOrder(GtkContainer* area, const std::vector<GtkWidget*>& controls);

// Lets the panel itself hold the keyboard focus until the user first moves it: no control is
// focused and the command line shows no text cursor; Tab from there goes to the first tab stop.
void HoldInitialFocus(GtkWidget* panel);

// A status bar with one left-aligned, lowered panel of `panel_width` pixels and a size grip.
GtkWidget* CreateStatusBar(int panel_width);
// Shows `text` in the panel, which keeps its width for a text that fits and widens as far as a
// longer one needs to be read whole.
void SetStatusBarText(GtkWidget* status_bar, const std::string& text);
std::string StatusBarText(GtkWidget* status_bar);
// How high the bar must be for one line of its font (the theme's, at the desktop's resolution),
// and at least `least`.
int StatusBarHeight(GtkWidget* status_bar, int least);
// How wide the bar must be, `bar_height` high, to show each of `texts` whole clear of its size
// grip, and at least `least`.
int StatusBarWidthFor(GtkWidget* status_bar, const std::vector<std::string>& texts,
                      int bar_height, int least);

// Keeps `child` of `client` at the bottom edge, `height` high and as wide as the client area.
void DockToBottom(GtkWidget* client, GtkWidget* child, int height);

}  // namespace toolkit
