#pragma once

#include <gtk/gtk.h>

#include <string>

namespace toolkit {

std::string EditText(GtkWidget* edit);

// Sets a one-line field's text. An equal text changes nothing (caret and selection stay);
// any other replaces the whole text, removes the selection and puts the caret before the first
// character.
void SetEditText(GtkWidget* edit, const std::string& text);

void SetEnabled(GtkWidget* control, bool enabled);

// Ends the event loop, if one runs, when `window` is closed.
void QuitWhenClosed(GtkWidget* window);

}  // namespace toolkit
