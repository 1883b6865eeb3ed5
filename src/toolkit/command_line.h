#pragma once

#include <gtk/gtk.h>

#include <cstddef>
#include <functional>
#include <string>

namespace toolkit {

// The longest text a command line takes, in bytes. GTK lays the whole line out at every change
// (a caret move, a key), so the time and memory of each change grow with the text, and once
// the line is wider than Pango's 32-bit positions reach, the visible part is drawn over itself.
// A command ten times as long as any a user would type still fits; a paste of a whole file
// would hold the program up for good, so it is refused instead of being cut.
inline constexpr std::size_t kLongestCommandLine = std::size_t{2} << 20;

// A one-line text field that keeps every byte of what is typed, pasted or dropped into it, up to
// `longest` bytes. GTK's own entry buffer keeps at most 65,535 bytes and drops the rest of a
// paste without a word. A paste or insertion that would make the text longer is refused whole,
// and the field keeps the text it held.
GtkWidget* NewCommandLine(std::size_t longest = kLongestCommandLine);

// Runs `handler` (through Dispatch) whenever `command_line` refuses a paste or insertion.
void ConnectRefusedInsertion(GtkWidget* command_line, std::function<void()> handler);

std::string EditText(GtkWidget* edit);

// Sets a one-line field's text. An equal text changes nothing (caret and selection stay);
// any other replaces the whole text, removes the selection and puts the caret before the first
// character.
void SetEditText(GtkWidget* edit, const std::string& text);

}  // namespace toolkit
