// The start-up routine runs once the window holds every control of its layout. It is caught in
// the middle by its own failure: without chmod on the PATH its report is shown while the window
// is still being created, and what the window holds at that moment is what the routine found.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <set>
#include <string>
#include <vector>

#include "catalogue/command_catalogue.h"
#include "layout/main_layout.h"
#include "support/window_fixture.h"
#include "toolkit/application.h"

namespace {

using testing_support::Answer;
using testing_support::DialogAnswerer;

void CollectNames(GtkWidget* widget, gpointer names) {
  static_cast<std::set<std::string>*>(names)->insert(gtk_widget_get_name(widget));
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), CollectNames, names);
}

// The names of the widgets that stand in `window`, its own included.
std::set<std::string> NamesIn(GtkWidget* window) {
  std::set<std::string> names;
  CollectNames(window, &names);
  return names;
}

// Answers the message box that is up with OK.
void PressOkInTheBoxThatIsUp() {
  GList* windows = gtk_window_list_toplevels();
  for (GList* l = windows; l; l = l->next)
    if (GTK_IS_MESSAGE_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data)))
      gtk_dialog_response(GTK_DIALOG(l->data), GTK_RESPONSE_OK);
  g_list_free(windows);
}

// Every named control of the window's layout: the panel, its own controls, the headings and the
// command buttons of the catalogue, and the status bar.
std::vector<std::string> LayoutControls() {
  std::vector<std::string> names{"PanelComputer", "StatusBar"};
  for (const layout::ControlSpec& spec : layout::PanelControls()) names.push_back(spec.name);
  for (const catalogue::HeadingLabel& label : catalogue::HeadingLabels())
    names.push_back(label.identifier);
  for (const catalogue::CommandButton& row : catalogue::CommandButtons())
    names.push_back(row.identifier);
  return names;
}

TEST(StartupOrder, TheStartupRoutineRunsWhenEveryControlOfTheLayoutStandsInTheWindow) {
  testing_support::ScriptPathGuard guard;
  testing_support::TempDir no_chmod;
  testing_support::ScopedEnvironment environment;
  environment.Set("PATH", no_chmod.Path());
  std::set<std::string> present;
  DialogAnswerer answers({Answer::Do([&] {
    present = NamesIn(GTK_WIDGET(toolkit::MainWindow()));
    PressOkInTheBoxThatIsUp();
  })});
  TFormknopfwerk form;
  ASSERT_EQ(answers.Seen().size(), 1u) << "the start-up routine reported nothing";
  ASSERT_FALSE(answers.Seen()[0].main_window_visible);
  for (const std::string& name : LayoutControls())
    EXPECT_EQ(present.count(name), 1u) << name << " was not in the window yet";
}

}  // namespace
