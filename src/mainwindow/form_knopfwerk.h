#pragma once

#include <gtk/gtk.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "runner/script_path.h"
#include "runner/script_runner.h"

namespace catalogue {
struct CommandButton;
}

// The one main window: the green panel with the command line, the command buttons, the
// instruction text, Start and "Ende / Abbruch", and the status line below. It owns its controls
// and the script runner through which it runs outside programs.
class TFormknopfwerk {
 public:
  // Builds the window from its layout, places it and runs the start-up routine; still hidden.
  TFormknopfwerk();
  ~TFormknopfwerk();
  TFormknopfwerk(const TFormknopfwerk&) = delete;
  TFormknopfwerk& operator=(const TFormknopfwerk&) = delete;

  // Shows the window with the keyboard focus on the panel itself.
  void Show();

  GtkWidget* Window() const { return window_; }
  // A control by its name ("EditBefehl", "Button_df"); nullptr for an unknown name.
  GtkWidget* Control(const std::string& name) const;
  runner::Launcher& Process() { return runner_.Process(); }

  void SetStatusText(const std::string& text);

  // The start-up routine, also run again by Start when the command line is empty.
  void FormCreate(GtkWidget* sender);
  void PanelComputerClick(GtkWidget* sender);
  void LabelAnleitungClick(GtkWidget* sender);
  void BitBtnStartClick(GtkWidget* sender);
  void ButtonAbbruchClick(GtkWidget* sender);

 private:
  using Handler = void (TFormknopfwerk::*)(GtkWidget*);
  void Connect(GtkWidget* button, Handler handler);

  // The heading labels and the command buttons from the catalogue, each button connected from
  // its own row to SelectCommand.
  void BuildCatalogue();
  // What every command button does: puts the row's command into the command line and says so in
  // the status line.
  void SelectCommand(const catalogue::CommandButton& row);

  GtkWidget* window_ = nullptr;
  GtkWidget* PanelComputer = nullptr;
  GtkWidget* EditBefehl = nullptr;
  GtkWidget* ButtonAbbruch = nullptr;
  GtkWidget* StatusBar = nullptr;
  std::unordered_map<std::string, GtkWidget*> controls_;
  runner::ScriptRunner runner_{runner::kScriptPath};
};
