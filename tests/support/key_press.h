#pragma once

#include <gtk/gtk.h>

namespace testing_support {

// Presses and releases the key of `keyval` (with Shift held where `shift`) as the keyboard does:
// through the X server's test extension, to `window`, which is given the X input focus first.
// Events only sent to a window are not the same: GTK 3 loses them once it shows a tooltip for the
// keyboard. False where the keyboard has no key for `keyval`.
bool PressKeyAtWindow(GtkWidget* window, guint keyval, bool shift);

}  // namespace testing_support
