#pragma once

#include <gtk/gtk.h>

#include "layout/colours.h"

// What of a control's look the layout sets, and what of the theme's look the fitting measures.
// GTK 2 keeps a widget's look in its style, GTK 3 in CSS: each has its own file of these
// (toolkit/gtk2/look.cpp, toolkit/gtk3/look.cpp), and everything else asks through here.
namespace toolkit {

using layout::Rgb;

// Arial at a character size of `pixels` for `widget`'s own text.
void SetPanelFont(GtkWidget* widget, int pixels);

// Paints `widget` (a panel, or a button in every state it has) in `rgb`.
void SetBackground(GtkWidget* widget, Rgb rgb);

// Paints the background of a text view's text in `rgb`.
void SetTextBackground(GtkWidget* text_view, Rgb rgb);

// A fixed container for a window's client area that asks for no room of its own, so that the
// user may make the window smaller than what it holds; what does not fit is cut off.
GtkWidget* NewClientArea();

// Lets a button or a text field take the layout's size, where the theme would ask for more
// room around its text than the layout gives.
void TakeLayoutSize(GtkWidget* control);

// Draws a raised bevel `width` pixels wide on the edges of `panel`, whose background is
// `background`, each time the panel is drawn: light on the top and left edges, dark on the bottom
// and right, in the shades GTK 2 derives from the background.
void DrawRaisedBevel(GtkWidget* panel, Rgb background, int width);

// Makes sure `widget`'s style is known (its font above all) before it stands in a window.
void ResolveStyle(GtkWidget* widget);

// The inside of a button's frame, relative to the button, for a button of `width` x `height`;
// and what the button keeps free around its caption inside that, on each side.
struct ButtonInside {
  GdkRectangle frame;
  int left, right, top, bottom;
};
ButtonInside MeasureButtonInside(GtkWidget* button, int width, int height);

// Widens a button's caption over the room the button keeps around it inside its frame (the
// padding of MeasureButtonInside): across (`width`), up and down (`height`), or both.
void SpreadCaption(GtkWidget* button, bool width, bool height);

// What a status bar's panel (`frame`, holding `area`, holding `label`) takes beside the text of
// its label: its frame, borders and the label's padding, both sides summed.
int AroundStatusText(GtkWidget* frame, GtkWidget* area, GtkWidget* label);

// How high `widget` asks to be (a shown widget: GTK 3 asks no size of a hidden one).
int RequestedHeight(GtkWidget* widget);

// Calls `changed(data)` each time `widget`'s style changes, as when the desktop changes its font.
void OnStyleChange(GtkWidget* widget, void (*changed)(gpointer data), gpointer data);

// What a status bar has beside its panel: GTK 2's has a size grip at its right end.
void PrepareStatusBar(GtkWidget* status_bar);

// The caption of a message box's OK button, with its mnemonic.
extern const char* const kOkLabel;

}  // namespace toolkit
