#include "mainwindow/form_knopfwerk.h"

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/command_catalogue.h"
#include "mainwindow/main_layout.h"
#include "mainwindow/placement.h"
#include "mainwindow/script_refusal.h"
#include "mainwindow/status_messages.h"
#include "runner/launch_command.h"
#include "runner/script_file.h"
#include "toolkit/application.h"
#include "toolkit/colours.h"
#include "toolkit/command_line.h"
#include "toolkit/control_spec.h"
#include "toolkit/controls.h"
#include "toolkit/dispatch.h"
#include "toolkit/focus_order.h"
#include "toolkit/panel.h"
#include "toolkit/status_bar.h"
#include "toolkit/work_area.h"

namespace {

void ForgetWindow(GtkWidget*, gpointer window) { *static_cast<GtkWidget**>(window) = nullptr; }

// Every text the status line can show.
std::vector<std::string> StatusTexts() {
  std::vector<std::string> texts{mainwindow::kGreeting, mainwindow::kCommandStarted,
                                 mainwindow::kTerminalStillOpen, mainwindow::kAbortRequested,
                                 mainwindow::kCommandLineFull};
  for (const catalogue::CommandButton& row : catalogue::CommandButtons())
    texts.push_back(catalogue::SelectionMessage(row));
  return texts;
}

}  // namespace

TFormknopfwerk::TFormknopfwerk() {
  using namespace mainwindow;

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  g_signal_connect(window_, "destroy", G_CALLBACK(ForgetWindow), &window_);
  toolkit::QuitWhenClosed(window_);
  toolkit::SetMainWindow(GTK_WINDOW(window_));
  gtk_window_set_title(GTK_WINDOW(window_), kCaption);

  // The client area asks for no size of its own, so the user may make the window smaller than
  // its panel; what does not fit is cut off.
  GtkWidget* client = gtk_fixed_new();
  gtk_widget_set_size_request(client, 1, 1);
  gtk_container_add(GTK_CONTAINER(window_), client);

  GtkWidget* area = nullptr;
  PanelComputer = toolkit::CreatePanel(toolkit::clMoneyGreen, kPanelWidth, kPanelHeight, &area);
  gtk_widget_set_name(PanelComputer, "PanelComputer");
  controls_["PanelComputer"] = PanelComputer;
  gtk_fixed_put(GTK_FIXED(client), PanelComputer, kPanelLeft, kPanelTop);
  toolkit::ConnectMouseClick(PanelComputer,
                             [this](GtkWidget* sender) { PanelComputerClick(sender); });

  for (const toolkit::ControlSpec& spec : PanelControls())
    controls_[spec.name] = toolkit::BuildControl(GTK_FIXED(area), spec).widget;
  for (const LabelledControl& pair : LabelledControls())
    toolkit::LabelControl(controls_[pair.label], controls_[pair.control]);
  // The heading takes its clicks through the invisible box it stands in.
  toolkit::ConnectMouseClick(gtk_widget_get_parent(controls_["LabelAnleitung"]),
                             [this](GtkWidget* sender) { LabelAnleitungClick(sender); });
  EditBefehl = controls_["EditBefehl"];
  static_assert(toolkit::kLongestCommandLine == 2097152, "kCommandLineFull names the limit");
  toolkit::ConnectRefusedInsertion(EditBefehl, [this] { SetStatusText(kCommandLineFull); });
  ButtonAbbruch = controls_["ButtonAbbruch"];
  Connect(controls_["BitBtnStart"], &TFormknopfwerk::BitBtnStartClick);
  Connect(ButtonAbbruch, &TFormknopfwerk::ButtonAbbruchClick);
  StatusBar = toolkit::CreateStatusBar(kStatusPanelWidth);
  gtk_widget_set_name(StatusBar, "StatusBar");
  controls_["StatusBar"] = StatusBar;

  // The start-up routine runs before the command buttons are built: its chmod then starts up on
  // the second core while this one builds them, instead of competing with the X server for a
  // core while the window is realized and shown.
  toolkit::Dispatch([this] { FormCreate(window_); });

  BuildCatalogue();
  std::vector<GtkWidget*> tab_stops;
  for (const char* name : TabOrder()) tab_stops.push_back(controls_.at(name));
  toolkit::SetTabOrder(GTK_CONTAINER(area), tab_stops);

  // Put after the panel, the status bar covers the panel's lowest pixel rows.
  GtkWidget* status_holder = gtk_widget_get_parent(StatusBar);
  gtk_fixed_put(GTK_FIXED(client), status_holder, 0, kClientHeight - kStatusBarHeight);
  // The status bar uses the desktop's font at the desktop's resolution: where that is larger
  // than the layout's, the bar grows in height, and the window as far as the widest status text
  // needs to be read whole. The panel keeps its place, the bar's top stays where it is.
  const int bar_height = toolkit::StatusBarHeight(StatusBar, kStatusBarHeight);
  const int width = toolkit::StatusBarWidthFor(StatusBar, StatusTexts(), bar_height, kClientWidth);
  const int height = kClientHeight - kStatusBarHeight + bar_height;
  gtk_window_set_default_size(GTK_WINDOW(window_), width, height);
  gtk_widget_set_size_request(status_holder, -1, bar_height);
  toolkit::DockToBottom(client, status_holder, bar_height);

  const Position place =
      FirstPlacement(toolkit::QueryScreenLayout(gtk_widget_get_screen(window_)), width, height);
  gtk_window_move(GTK_WINDOW(window_), place.left, place.top);
}

TFormknopfwerk::~TFormknopfwerk() {
  if (window_) gtk_widget_destroy(window_);
}

void TFormknopfwerk::Connect(GtkWidget* button, Handler handler) {
  toolkit::ConnectClick(button, [this, handler](GtkWidget* sender) { (this->*handler)(sender); });
}

void TFormknopfwerk::Show() {
  // Set before showing, so that the window does not hand the focus to its first control.
  toolkit::HoldInitialFocus(PanelComputer);
  toolkit::GiveStartupNotification(GTK_WINDOW(window_));
  gtk_widget_show_all(window_);
}

GtkWidget* TFormknopfwerk::Control(const std::string& name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

void TFormknopfwerk::SetStatusText(const std::string& text) {
  toolkit::SetStatusBarText(StatusBar, text);
}

void TFormknopfwerk::FormCreate(GtkWidget*) {
  toolkit::SetEditText(EditBefehl, "man man");
  toolkit::SetEnabled(ButtonAbbruch, false);
  const runner::ReplacedScriptRelease release_when_started;
  mainwindow::WriteScriptOrEnd([] { runner::WriteStartupScript(); });
  process_.LaunchProcess(runner::kMakeScriptExecutable);
  SetStatusText(mainwindow::kGreeting);
}

void TFormknopfwerk::PanelComputerClick(GtkWidget*) {}

void TFormknopfwerk::LabelAnleitungClick(GtkWidget*) {}
