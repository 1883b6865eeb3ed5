#pragma once

#include <gtk/gtk.h>

#include "layout/control_spec.h"

namespace toolkit {

// A built control: `outer` is what stands on the panel, `widget` the control itself
// (they differ for the memo, whose text view sits in a bordered frame, and for a label that
// takes clicks, which sits in an invisible box that receives them).
struct Control {
  GtkWidget* outer;
  GtkWidget* widget;
};

// Builds a control from its row and puts it on `area` at its place and size. A button caption
// too large for the button's caption area is fitted into the inside of the button's frame
// (FitCaption). `font_pixels` is the size of the control's own font.
Control BuildControl(GtkFixed* area, const layout::ControlSpec& spec, int font_pixels);

// Makes `label` the label of `control` for assistive technologies, which then read the label's
// text as the control's name. The label keeps its text and gets no mnemonic key.
void LabelControl(GtkWidget* label, GtkWidget* control);

}  // namespace toolkit
