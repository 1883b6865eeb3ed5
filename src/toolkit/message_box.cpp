/*
 * Builds a GTK message dialog, waits in a nested main loop until it is answered, then destroys it
 * and returns the response. The information box takes the same path with a single button. Whether
 * the main window is visible decides both the dialog's parent and its place in the task list.
 */
#include "toolkit/message_box.h"

#include "toolkit/application.h"
#include "toolkit/look.h"

namespace toolkit {
namespace {

GtkWindow* VisibleMainWindow() {
  GtkWindow* main = MainWindow();
  return main && gtk_widget_get_visible(GTK_WIDGET(main)) ? main : nullptr;
}

}  // namespace

int RunMessageBox(GtkMessageType kind, const std::string& title, const std::string& text,
                  const std::vector<DialogButton>& buttons, int default_response) {
  // The text is passed as an argument to "%s", so that a "%" in it is not read as a printf
  // conversion.
  GtkWidget* dialog = gtk_message_dialog_new(VisibleMainWindow(), GTK_DIALOG_MODAL, kind,
                                             GTK_BUTTONS_NONE, "%s", text.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  if (!VisibleMainWindow()) {
    // The box is the program's only window: it belongs in the task list, where its icon names
    // the program.
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(dialog), FALSE);
  }
  for (const DialogButton& button : buttons)
    gtk_dialog_add_button(GTK_DIALOG(dialog), button.label, button.response);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), default_response);
  // Null when no button carries `default_response`; the focus is then left to GTK.
  GtkWidget* default_button =
      gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), default_response);
  if (default_button) gtk_widget_grab_focus(default_button);
  const int response = gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  return response;
}

void ShowInformation(const std::string& title, const std::string& text) {
  RunMessageBox(GTK_MESSAGE_INFO, title, text, {{kOkLabel, GTK_RESPONSE_OK}}, GTK_RESPONSE_OK);
}

}  // namespace toolkit
