/*
 * Keeps the title and the main window for the whole process; the window's "destroy" signal resets
 * the pointer to null, so that it does not outlive the window.
 */
#include "toolkit/application.h"

#include <cstdlib>

#include "toolkit/open_display.h"

namespace toolkit {
namespace {

std::string& Title() {
  static std::string title;
  return title;
}

GtkWindow* main_window = nullptr;

void ForgetMainWindow(GtkWidget*, gpointer) { main_window = nullptr; }

}  // namespace

void SetApplicationTitle(const std::string& title) {
  Title() = title;
  g_set_application_name(title.c_str());
}

const std::string& ApplicationTitle() { return Title(); }

void InitApplication(int* argc, char*** argv, GdkPixbuf* icon) {
  OpenDisplay(argc, argv);
  // A single list node on the stack is enough: GTK copies the list and takes its own reference to
  // the icon.
  GList icons{icon, nullptr, nullptr};
  gtk_window_set_default_icon_list(&icons);
}

void SetMainWindow(GtkWindow* window) {
  main_window = window;
  g_signal_connect(window, "destroy", G_CALLBACK(ForgetMainWindow), nullptr);
}

GtkWindow* MainWindow() { return main_window; }

void TerminateProgram() { std::exit(0); }

}  // namespace toolkit
