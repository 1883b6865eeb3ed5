#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "mainwindow/form_knopfwerk.h"
#include "support/dialogs.h"
#include "support/scoped_environment.h"
#include "support/script_guard.h"
#include "support/stand_in_terminal.h"
#include "support/temp_dir.h"

namespace testing_support {

// Where a widget stands relative to another, and how large it is.
struct Box {
  int left, top, width, height;
  int Right() const { return left + width; }
};
Box PlaceIn(GtkWidget* widget, GtkWidget* relative_to);

// The main window in the test's process, with a stand-in xterm first on PATH that logs each
// start and then waits, like a terminal that stays open. The script path is saved and restored.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the window (which runs the start-up routine) and shows it.
  TFormknopfwerk& OpenWindow();
  TFormknopfwerk& Form() { return *form_; }

  GtkWidget* Widget(const std::string& name);
  void Click(const std::string& name) { gtk_button_clicked(GTK_BUTTON(Widget(name))); }
  std::string Status();
  // The status bar's panel (the lowered frame of the status line) and the label in it.
  GtkWidget* StatusPanel();
  GtkWidget* StatusLabel();
  std::string CommandLine();
  bool AbortEnabled() { return gtk_widget_is_sensitive(Widget("ButtonAbbruch")); }
  // How often the stand-in xterm has been started, and with which arguments the last time.
  int TerminalStarts();
  std::string LastTerminalArguments();
  // Waits until the chmod of the start-up has ended and the launcher has reaped it.
  void WaitForStartupChild();

  TempDir bin_;
  StandInTerminal terminal_{bin_.Path(), StandInTerminal::kStaysOpen};
  // PATH has bin_ first; whatever a test changes in the environment is put back after it.
  ScopedEnvironment environment_;

 private:
  ScriptPathGuard script_guard_;
  std::unique_ptr<TFormknopfwerk> form_;
};

}  // namespace testing_support
