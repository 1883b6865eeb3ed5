#pragma once

#include <gtk/gtk.h>

#include <string>

namespace testing_support {

// The label in the panel of a status bar made by toolkit::CreateStatusBar, or nullptr when the
// bar shows none.
GtkWidget* StatusLabelOf(GtkWidget* status_bar);
// The text that label shows; "" when there is no label.
std::string StatusTextOf(GtkWidget* status_bar);

}  // namespace testing_support
