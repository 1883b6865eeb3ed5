#pragma once

#include <gtk/gtk.h>

#include <string>
#include <unordered_map>

#include "layout/control_spec.h"
#include "runner/script_path.h"
#include "runner/script_runner.h"
#include "toolkit/work_area.h"

namespace catalogue {
struct CommandButton;
}

// The one main window: the green panel with the command line, the command buttons, the
// instruction text, Start and "Ende / Abbruch", and the status line below. It owns its controls
// and the script runner through which it runs outside programs.
class TFormknopfwerk {
 public:
  // Builds the window from its layout at the desktop's window scale (every place, size and font
  // of the layout that many times its pixels), places it and then runs the start-up routine;
  // still hidden.
  TFormknopfwerk();
  ~TFormknopfwerk();
  TFormknopfwerk(const TFormknopfwerk&) = delete;
  TFormknopfwerk& operator=(const TFormknopfwerk&) = delete;

  // Shows the window with the keyboard focus on the panel itself.
  void Show();

  void SetStatusText(const std::string& text);

  // The start-up routine, also run again by Start when the command line is empty.
  void FormCreate(GtkWidget* sender);
  void PanelComputerClick(GtkWidget* sender);
  void LabelAnleitungClick(GtkWidget* sender);
  void BitBtnStartClick(GtkWidget* sender);
  void ButtonAbbruchClick(GtkWidget* sender);

  // For the tests: the window, a control by its name ("EditBefehl", "Button_df"; nullptr for an
  // unknown name) and the runner's launcher.
  GtkWidget* Window() const { return window_; }
  GtkWidget* Control(const std::string& name) const;
  runner::Launcher& Process() { return runner_.Process(); }

 private:
  // The steps of building the window, in the order the constructor takes them.
  void CreateWindow();
  void BuildPanel();
  void BuildPanelControls();
  void BuildStatusBar();
  void BuildCatalogue();
  void SetTabOrder();
  void DockStatusBar();
  void PlaceOnScreen();

  // Builds a control of the panel from its row, at the window's scale.
  GtkWidget* Build(const layout::ControlSpec& spec);
  int FontPixels() const { return layout::kFontPixels * scale_; }

  // What every command button does: puts the row's command into the command line and says so in
  // the status line.
  void SelectCommand(const catalogue::CommandButton& row);
  using Handler = void (TFormknopfwerk::*)(GtkWidget*);
  void Connect(GtkWidget* button, Handler handler);

  // The desktop's scale and the screen's layout, read once as the window is made.
  const int scale_;
  const toolkit::ScreenLayout screen_;
  GtkWidget* window_ = nullptr;
  GtkWidget* client_ = nullptr;  // the window's client area, which holds the panel and the bar
  GtkWidget* area_ = nullptr;    // the panel's inside, which holds its controls
  GtkWidget* PanelComputer = nullptr;
  GtkWidget* EditBefehl = nullptr;
  GtkWidget* ButtonAbbruch = nullptr;
  GtkWidget* StatusBar = nullptr;
  std::unordered_map<std::string, GtkWidget*> controls_;
  runner::ScriptRunner runner_{runner::kScriptPath};
};
