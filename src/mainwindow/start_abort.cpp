#include "mainwindow/form_knopfwerk.h"
#include "mainwindow/script_refusal.h"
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
  const runner::ReplacedScriptRelease release_when_started;
  mainwindow::WriteScriptOrEnd([&] { runner::WriteCommandScript(command); });
  toolkit::SetEnabled(ButtonAbbruch, true);
  const bool started = process_.LaunchProcess(runner::kOpenTerminal);
  // The terminal is what the click asked for: it goes first, before the window's repaint and the
  // freeing of the replaced script.
  if (started) runner::GiveWayToChild();
  SetStatusText(started ? mainwindow::kCommandStarted : mainwindow::kTerminalStillOpen);
}

void TFormknopfwerk::ButtonAbbruchClick(GtkWidget*) {
  process_.TerminateProcess();
  toolkit::SetEnabled(ButtonAbbruch, false);
  SetStatusText(mainwindow::kAbortRequested);
}
