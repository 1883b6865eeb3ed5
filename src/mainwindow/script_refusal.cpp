/*
 * Refuses the script for good: the box comes first, since nothing here can run after the program's
 * end.
 */
#include "mainwindow/script_refusal.h"

#include "toolkit/application.h"
#include "toolkit/message_box.h"

namespace mainwindow {

void RefuseScriptAndEnd() {
  toolkit::ShowInformation(
      "", "Skript knopfwerk.sh kann nicht anlegen werden! Bitte Verzeichnisse und Rechte prüfen!");
  toolkit::TerminateProgram();
}

}  // namespace mainwindow
