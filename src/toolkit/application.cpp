#include "toolkit/application.h"

#include <pango/pangocairo.h>

#include <clocale>
#include <cstdlib>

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
  // The locale is set first, as gtk_init would set it, and gtk_init is told not to set it again:
  // setlocale must not run while the font configuration is read in the thread started below,
  // which parses its numbers in the locale.
  if (!setlocale(LC_ALL, ""))
    g_log("Gtk", G_LOG_LEVEL_WARNING,
          "Locale not supported by C library.\n\tUsing the fallback 'C' locale.");
  gtk_disable_setlocale();
  // Pango reads the font configuration in a thread of its own as soon as the font map exists.
  // Made here, before the toolkit starts, that reading (about a fifth of the start-up) runs on
  // another core while the display is opened and the window built, instead of holding up the
  // first text measured. It is the same map that GDK takes for every widget later.
  pango_cairo_font_map_get_default();
  gtk_init(argc, argv);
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
