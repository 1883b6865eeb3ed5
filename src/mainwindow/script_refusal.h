#pragma once

#include "runner/script_file.h"

namespace mainwindow {

// Shows "Skript knopfwerk.sh kann nicht anlegen werden! ..." and then ends the program with exit
// status 0, the same as a normal end. A box that cannot be shown raises, and the program goes on.
[[noreturn]] void RefuseScriptAndEnd();

// Runs a script writer; where it refuses the script path (runner::ScriptOpenError), nothing of
// the caller runs on: the refusal box, then the end.
template <class Write>
void WriteScriptOrEnd(Write&& write) {
  try {
    write();
  } catch (const runner::ScriptOpenError&) {
    RefuseScriptAndEnd();
  }
}

}  // namespace mainwindow
