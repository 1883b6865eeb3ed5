/*
 * Turns the start and abort clicks into calls on runner_ and reports on the status line what came
 * of them.
 */
#include "mainwindow/form_knopfwerk.h"
#include "mainwindow/script_refusal.h"
#include "mainwindow/status_messages.h"
#include "toolkit/command_line.h"
#include "toolkit/message_box.h"

void TFormknopfwerk::BitBtnStartClick(GtkWidget*) {
  const std::string command = toolkit::EditText(EditBefehl);
  if (command.empty()) {
    toolkit::ShowInformation("Information", "Fehler: Kein Befehl eingegeben!");
    FormCreate(nullptr);
    return;
  }
  // Overwritten by the lambda once Start returns; if Start throws, WriteScriptOrEnd rethrows or
  // ends the program, so the status line below is not reached.
  runner::StartOutcome outcome = runner::StartOutcome::kTerminalStillOpen;
  mainwindow::WriteScriptOrEnd([&] {
    outcome = runner_.Start(command, [this] { gtk_widget_set_sensitive(ButtonAbbruch, TRUE); });
  });
  SetStatusText(outcome == runner::StartOutcome::kStarted ? mainwindow::kCommandStarted
                                                          : mainwindow::kTerminalStillOpen);
}

void TFormknopfwerk::ButtonAbbruchClick(GtkWidget*) {
  runner_.Abort();
  gtk_widget_set_sensitive(ButtonAbbruch, FALSE);
  SetStatusText(mainwindow::kAbortRequested);
}
