#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace toolkit {

struct DialogButton {
  const char* label;  // a caption, such as kOkLabel
  int response;
};

// Runs a modal message box centred on the screen and kept above the main window while that is
// shown, and returns the response: that of the pressed button, or GTK_RESPONSE_DELETE_EVENT when
// it was closed by its close control or Escape. The text is shown as plain text. A box with no
// main window on screen behind it stands in the task list.
int RunMessageBox(GtkMessageType kind, const std::string& title, const std::string& text,
                  const std::vector<DialogButton>& buttons, int default_response);

// A modal information box with a single default OK button.
void ShowInformation(const std::string& title, const std::string& text);

}  // namespace toolkit
