#include "toolkit/open_display.h"

#include <gtk/gtk.h>

#include <cstdlib>

namespace toolkit {

void OpenDisplay(int* argc, char*** argv) {
  // The program draws nothing with OpenGL, and GDK would load it as it opens an X display to
  // see what it offers. GDK_GL=disable, read only then, spares that; a value the user set holds,
  // and what the program starts inherits the environment as the program found it.
  const bool own = std::getenv("GDK_GL") == nullptr;
  if (own) setenv("GDK_GL", "disable", 1);
  gtk_init(argc, argv);
  if (own) unsetenv("GDK_GL");
}

}  // namespace toolkit
