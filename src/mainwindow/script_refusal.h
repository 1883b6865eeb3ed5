#pragma once

#include "runner/errors.h"

namespace mainwindow {

// Shows "Skript knopfwerk.sh kann nicht anlegen werden! ..." and then ends the program with exit
// status 0, the same as a normal end. A box that cannot be shown raises, and the program goes on.
[[noreturn]] void RefuseScriptAndEnd();

// Runs what writes the script; where it refuses the script path (runner::ScriptOpenError),
// nothing of the caller runs on: the refusal box, then the end. No space for the script ends the
// program the same way only before the window is up; once it is, that is reported like any
// error ("Disk Full"), and the program and the command line's text stay.
template <class Write>
void WriteScriptOrEnd(Write&& write, bool window_up = true) {
  try {
    write();
  } catch (const runner::ScriptNoSpaceError&) {
    if (window_up) throw;
    RefuseScriptAndEnd();
  } catch (const runner::ScriptOpenError&) {
    RefuseScriptAndEnd();
  }
}

}  // namespace mainwindow
