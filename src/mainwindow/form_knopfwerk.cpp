#include "mainwindow/form_knopfwerk.h"

#include <string>
#include <vector>

#include "catalogue/command_catalogue.h"
#include "layout/main_layout.h"
#include "mainwindow/placement.h"
#include "mainwindow/script_refusal.h"
#include "mainwindow/status_messages.h"
#include "mainwindow/window_icon.h"
#include "toolkit/application.h"
#include "toolkit/build_control.h"
#include "toolkit/command_line.h"
#include "toolkit/dispatch.h"
#include "toolkit/focus_order.h"
#include "toolkit/look.h"
#include "toolkit/panel.h"
#include "toolkit/status_bar.h"
#include "toolkit/window_scale.h"
#include "toolkit/work_area.h"

namespace {

void ForgetWindow(GtkWidget*, gpointer window) { *static_cast<GtkWidget**>(window) = nullptr; }

// Closing the window ends the event loop, if one runs.
void QuitMainLoop(GtkWidget*, gpointer) {
  if (gtk_main_level() > 0) gtk_main_quit();
}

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

TFormknopfwerk::TFormknopfwerk()
    : scale_(toolkit::DesktopWindowScale(gdk_screen_get_default(), layout::kLargestScale)),
      screen_(toolkit::QueryScreenLayout(gdk_screen_get_default())) {
  CreateWindow();
  BuildPanel();
  BuildPanelControls();
  BuildStatusBar();
  BuildCatalogue();
  SetTabOrder();
  DockStatusBar();
  PlaceOnScreen();
  // The start-up routine runs once every control exists and the window is placed.
  toolkit::Dispatch([this] { FormCreate(window_); });
}

void TFormknopfwerk::CreateWindow() {
  toolkit::ScaleThemeFonts(scale_);
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  g_signal_connect(window_, "destroy", G_CALLBACK(ForgetWindow), &window_);
  g_signal_connect(window_, "destroy", G_CALLBACK(QuitMainLoop), nullptr);
  toolkit::SetMainWindow(GTK_WINDOW(window_));
  gtk_window_set_title(GTK_WINDOW(window_), layout::kCaption);
  // The user may make the window smaller than its panel; what does not fit is cut off.
  client_ = toolkit::NewClientArea();
  gtk_container_add(GTK_CONTAINER(window_), client_);
  // The program's icon at 32 pixels is every window's; this window takes it at the scale the
  // toolkit draws it.
  const int icon_scale =
      toolkit::DrawingScale(gdk_screen_get_default(), scale_, layout::kLargestScale);
  if (icon_scale > 1)
    gtk_window_set_icon(GTK_WINDOW(window_), mainwindow::WindowIcon(icon_scale).get());
}

void TFormknopfwerk::BuildPanel() {
  PanelComputer = toolkit::CreatePanel(layout::clMoneyGreen, layout::kPanelWidth * scale_,
                                       layout::kPanelHeight * scale_, FontPixels(), scale_, &area_);
  gtk_widget_set_name(PanelComputer, "PanelComputer");
  controls_["PanelComputer"] = PanelComputer;
  gtk_fixed_put(GTK_FIXED(client_), PanelComputer, layout::kPanelLeft * scale_,
                layout::kPanelTop * scale_);
  toolkit::ConnectMouseClick(PanelComputer,
                             [this](GtkWidget* sender) { PanelComputerClick(sender); });
}

void TFormknopfwerk::BuildPanelControls() {
  for (const layout::ControlSpec& spec : layout::PanelControls())
    controls_[spec.name] = Build(spec);
  for (const layout::LabelledControl& pair : layout::LabelledControls())
    toolkit::LabelControl(controls_[pair.label], controls_[pair.control]);
  // The heading takes its clicks through the invisible box it stands in.
  toolkit::ConnectMouseClick(gtk_widget_get_parent(controls_["LabelAnleitung"]),
                             [this](GtkWidget* sender) { LabelAnleitungClick(sender); });
  EditBefehl = controls_["EditBefehl"];
  static_assert(toolkit::kLongestCommandLine == 2097152, "kCommandLineFull names the limit");
  toolkit::ConnectRefusedInsertion(EditBefehl, [this] { SetStatusText(mainwindow::kCommandLineFull); });
  ButtonAbbruch = controls_["ButtonAbbruch"];
  Connect(controls_["BitBtnStart"], &TFormknopfwerk::BitBtnStartClick);
  Connect(ButtonAbbruch, &TFormknopfwerk::ButtonAbbruchClick);
}

void TFormknopfwerk::BuildStatusBar() {
  StatusBar = toolkit::CreateStatusBar(layout::kStatusPanelWidth * scale_);
  gtk_widget_set_name(StatusBar, "StatusBar");
  controls_["StatusBar"] = StatusBar;
}

// The heading labels and the command buttons from the catalogue, each button connected from its
// own row to SelectCommand.
void TFormknopfwerk::BuildCatalogue() {
  for (const catalogue::HeadingLabel& label : catalogue::HeadingLabels()) {
    const layout::ControlSpec spec =
        layout::LabelSpec(label.identifier, label.caption, label.left, label.top);
    controls_[label.identifier] = Build(spec);
  }
  for (const catalogue::CommandButton& row : catalogue::CommandButtons()) {
    const layout::ControlSpec spec =
        layout::ButtonSpec(row.identifier, row.caption, row.left, row.top, row.width,
                           catalogue::kButtonHeight)
            .WithHint(row.hint)
            .WithFont(row.font)
            .WithBackground(row.background == catalogue::Background::Green ? &layout::clMoneyGreen
                                                                           : nullptr);
    GtkWidget* widget = Build(spec);
    controls_[row.identifier] = widget;
    // The table lives as long as the program, so the connection may keep a pointer to its row.
    const catalogue::CommandButton* selected = &row;
    toolkit::ConnectClick(widget, [this, selected](GtkWidget*) { SelectCommand(*selected); });
  }
}

GtkWidget* TFormknopfwerk::Build(const layout::ControlSpec& spec) {
  return toolkit::BuildControl(GTK_FIXED(area_), layout::Scaled(spec, scale_), FontPixels());
}

void TFormknopfwerk::SetTabOrder() {
  std::vector<GtkWidget*> tab_stops;
  for (const char* name : layout::TabOrder()) tab_stops.push_back(controls_.at(name));
  toolkit::SetTabOrder(GTK_CONTAINER(area_), tab_stops);
}

// The status bar uses the desktop's font at the desktop's resolution: where that is larger than
// the layout's, the bar grows in height, and the window as far as the widest status text needs to
// be read whole. The panel keeps its place, the bar's top stays where it is.
void TFormknopfwerk::DockStatusBar() {
  using namespace layout;
  // Put after the panel, the status bar covers the panel's lowest pixel rows.
  GtkWidget* status_holder = gtk_widget_get_parent(StatusBar);
  const int top = (kClientHeight - kStatusBarHeight) * scale_;
  gtk_fixed_put(GTK_FIXED(client_), status_holder, 0, top);
  const int bar_height = toolkit::StatusBarHeight(StatusBar, kStatusBarHeight * scale_);
  const int width =
      toolkit::StatusBarWidthFor(StatusBar, StatusTexts(), bar_height, kClientWidth * scale_);
  const int height = top + bar_height;
  gtk_window_set_default_size(GTK_WINDOW(window_), width, height);
  gtk_widget_set_size_request(status_holder, -1, bar_height);
  toolkit::DockToBottom(client_, status_holder, bar_height);
}

void TFormknopfwerk::PlaceOnScreen() {
  int width = 0, height = 0;
  gtk_window_get_default_size(GTK_WINDOW(window_), &width, &height);
  const mainwindow::Position place = mainwindow::FirstPlacement(screen_, width, height);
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
  gtk_widget_set_sensitive(ButtonAbbruch, FALSE);
  // Before the window is up, no space for the script is a refusal like any failed open.
  const bool window_up = gtk_widget_get_visible(window_);
  mainwindow::WriteScriptOrEnd([this] { runner_.StartUp(); }, window_up);
  SetStatusText(mainwindow::kGreeting);
}

void TFormknopfwerk::PanelComputerClick(GtkWidget*) {}

void TFormknopfwerk::LabelAnleitungClick(GtkWidget*) {}

void TFormknopfwerk::SelectCommand(const catalogue::CommandButton& row) {
  toolkit::SetEditText(EditBefehl, row.Command());
  SetStatusText(catalogue::SelectionMessage(row));
}
