#pragma once

#include <gtk/gtk.h>

#include "layout/control_spec.h"

namespace toolkit {

// Builds a control from its row and puts it on `area` at its place and size, and gives the control
// itself (for the memo its text view, which sits in a bordered frame; for a label that takes
// clicks the label, which sits in an invisible box that receives them). A button caption too
// large for the button's caption area is fitted into the inside of the button's frame
// (FitCaption). `font_pixels` is the size of the control's own font.
GtkWidget* BuildControl(GtkFixed* area, const layout::ControlSpec& spec, int font_pixels);

// Makes `label` the label of `control` for assistive technologies, which then read the label's
// text as the control's name. The label keeps its text and gets no mnemonic key.
void LabelControl(GtkWidget* label, GtkWidget* control);

}  // namespace toolkit
