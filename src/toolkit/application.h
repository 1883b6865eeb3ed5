#pragma once

#include <gtk/gtk.h>

#include <string>

namespace toolkit {

// The application title is shown only as the title of the default exception report.
void SetApplicationTitle(const std::string& title);
const std::string& ApplicationTitle();

// Connects to the display and the toolkit (gtk_init, which also sets the locale and takes the
// start-up notification id the program was started with) and makes `icon` the icon of every
// window.
void InitApplication(int* argc, char*** argv, GdkPixbuf* icon);

// The first window created; message boxes stay above it while it is shown.
void SetMainWindow(GtkWindow* window);
GtkWindow* MainWindow();

// Ends the program at once with exit status 0, the same status as a normal end.
[[noreturn]] void TerminateProgram();

}  // namespace toolkit
