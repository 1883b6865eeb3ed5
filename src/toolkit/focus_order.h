#pragma once

#include <gtk/gtk.h>

#include <vector>

namespace toolkit {

// Makes the Tab key visit `controls` of `area` in the order given. A control that stands in a
// frame of its own (the memo in its scrolled frame) is visited through that frame.
void SetTabOrder(GtkContainer* area, const std::vector<GtkWidget*>& controls);

// Lets the panel itself hold the keyboard focus until the user first moves it: no control is
// focused and the command line shows no text cursor; Tab from there goes to the first tab stop.
void HoldInitialFocus(GtkWidget* panel);

}  // namespace toolkit
