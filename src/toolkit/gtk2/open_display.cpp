/*
 * Opens the display through gtk_init, which ends the program on failure.
 */
#include "toolkit/open_display.h"

#include <gtk/gtk.h>

namespace toolkit {

void OpenDisplay(int* argc, char*** argv) { gtk_init(argc, argv); }

}  // namespace toolkit
