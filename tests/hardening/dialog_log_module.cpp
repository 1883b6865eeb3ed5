// A GTK module for the security tests: loaded into the real binary through GTK_MODULES, it
// appends the title and text of every message box that is shown to $KNOPFWERK_DIALOG_LOG, so that
// a test outside the process can read what the user saw. It changes nothing in the program.
#include <gtk/gtk.h>

#include <cstdio>

namespace {

gboolean NoteMessageBox(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
  GObject* object = static_cast<GObject*>(g_value_get_object(&values[0]));
  const char* path = g_getenv("KNOPFWERK_DIALOG_LOG");
  if (!path || !GTK_IS_MESSAGE_DIALOG(object)) return TRUE;
  gchar* text = nullptr;
  g_object_get(object, "text", &text, nullptr);
  const gchar* title = gtk_window_get_title(GTK_WINDOW(object));
  if (FILE* log = std::fopen(path, "a")) {
    std::fprintf(log, "title=%s\ntext=%s\n", title ? title : "", text ? text : "");
    std::fclose(log);
  }
  g_free(text);
  return TRUE;
}

}  // namespace

extern "C" G_MODULE_EXPORT void gtk_module_init(gint*, gchar***) {
  // The widget class makes its signals when it is first used: before the program's first window.
  g_type_class_unref(g_type_class_ref(GTK_TYPE_WIDGET));
  g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, NoteMessageBox, nullptr,
                             nullptr);
}
