/*
 * Reads and sets one-line fields, switches controls on and off, and ends the main loop when a
 * window is destroyed.
 */
#include "toolkit/controls.h"

namespace toolkit {
namespace {

void QuitMainLoop(GtkWidget*, gpointer) {
  // At level 0 no loop runs, and gtk_main_quit must not be called then.
  if (gtk_main_level() > 0) gtk_main_quit();
}

}  // namespace

std::string EditText(GtkWidget* edit) { return gtk_entry_get_text(GTK_ENTRY(edit)); }

void SetEditText(GtkWidget* edit, const std::string& text) {
  if (EditText(edit) == text) return;
  gtk_entry_set_text(GTK_ENTRY(edit), text.c_str());
  gtk_editable_select_region(GTK_EDITABLE(edit), 0, 0);
  gtk_editable_set_position(GTK_EDITABLE(edit), 0);
}

void SetEnabled(GtkWidget* control, bool enabled) { gtk_widget_set_sensitive(control, enabled); }

void QuitWhenClosed(GtkWidget* window) {
  g_signal_connect(window, "destroy", G_CALLBACK(QuitMainLoop), nullptr);
}

}  // namespace toolkit
