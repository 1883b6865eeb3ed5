#pragma once

#include <gtk/gtk.h>

#include <string>

#include "toolkit/colours.h"

namespace toolkit {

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

// Builds a control from its row and puts it on `area` at its place and size. A button caption
// too large for the button's caption area is fitted into the inside of the button's frame
// (FitCaption).
Control BuildControl(GtkFixed* area, const ControlSpec& spec);

// Makes `label` the label of `control` for assistive technologies, which then read the label's
// text as the control's name. The label keeps its text and gets no mnemonic key.
void LabelControl(GtkWidget* label, GtkWidget* control);

}  // namespace toolkit
