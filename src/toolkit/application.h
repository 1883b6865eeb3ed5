#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>

namespace toolkit {

// The application title is shown only as the title of the default exception report.
void SetApplicationTitle(const std::string& title);
const std::string& ApplicationTitle();

// Connects to the display and the toolkit and makes `icon` the icon of every window. Keeps the
// start-up notification id for GiveStartupNotification.
//
// `beside_start`, where given, is work that needs neither the toolkit nor the environment and
// that nothing waits for, such as reading a file ahead: it runs on the thread that reads the
// font configuration while the toolkit starts, once that is read, and has ended before the
// program does. Work the program can do without: where no thread can be had, it is left out.
void InitApplication(int* argc, char*** argv, GdkPixbuf* icon,
                     std::function<void()> beside_start = {});

// The first window created; message boxes stay above it while it is shown.
void SetMainWindow(GtkWindow* window);
GtkWindow* MainWindow();

// Gives `window`, before it is first shown, the start-up notification id that the program was
// started with (DESKTOP_STARTUP_ID), unless an earlier window has taken it: the window carries
// it, and once shown tells the desktop that the program has started. Only the first window
// shown takes it: the main window, or a message box where none is on screen yet.
void GiveStartupNotification(GtkWindow* window);

// Ends the program at once with exit status 0, the same status as a normal end.
[[noreturn]] void TerminateProgram();

}  // namespace toolkit
