#include "mainwindow/form_knopfwerk.h"
#include "mainwindow/status_messages.h"
#include "runner/launch_command.h"
#include "runner/script_file.h"
#include "toolkit/controls.h"
#include "toolkit/message_box.h"

void TFormknopfwerk::BitBtnStartClick(GtkWidget*) {
  const std::string command = toolkit::EditText(EditBefehl);
  if (command.empty()) {
    toolkit::ShowInformation("Information", "Fehler: Kein Befehl eingegeben!");
    FormCreate(nullptr);
    return;
  }
  // Written also while the previous terminal is open: the new script is a new file put in place
  // by a rename, and the bash in that terminal goes on reading the file it opened.
  runner::WriteCommandScript(command);
  toolkit::SetEnabled(ButtonAbbruch, true);
  const bool started = process_.LaunchProcess(runner::kOpenTerminal);
  // The terminal is what the click asked for: it goes first, and the replaced script's space is
  // freed only then, so that the terminal does not wait for the window or the file system.
  if (started) runner::GiveWayToChild();
  runner::ReleaseReplacedScript();
  SetStatusText(started ? mainwindow::kCommandStarted : mainwindow::kTerminalStillOpen);
}

void TFormknopfwerk::ButtonAbbruchClick(GtkWidget*) {
  process_.TerminateProcess();
  toolkit::SetEnabled(ButtonAbbruch, false);
  SetStatusText(mainwindow::kAbortRequested);
}
