#include "support/window_fixture.h"

#include <cstdlib>
#include <sstream>

#include "toolkit/status_bar.h"

namespace testing_support {

Box PlaceIn(GtkWidget* widget, GtkWidget* relative_to) {
  int x = 0, y = 0;
  gtk_widget_translate_coordinates(widget, relative_to, 0, 0, &x, &y);
  GtkAllocation a;
  gtk_widget_get_allocation(widget, &a);
  return {x, y, a.width, a.height};
}

void WindowTest::SetUp() {
  const char* path = std::getenv("PATH");
  saved_path_ = path ? path : "/usr/bin:/bin";
  StandInProgram(bin_.Path(), "xterm",
                 "echo \"$*\" >> '" + bin_.File("xterm.log") + "'\nexec sleep 600");
  ::setenv("PATH", (bin_.Path() + ":" + saved_path_).c_str(), 1);
}

void WindowTest::TearDown() {
  if (form_) form_->Process().TerminateProcess();
  form_.reset();
  PumpPending();
  ::setenv("PATH", saved_path_.c_str(), 1);
}

TFormknopfwerk& WindowTest::OpenWindow() {
  form_ = std::make_unique<TFormknopfwerk>();
  form_->Show();
  EXPECT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(form_->Window()); }))
      << "the main window never appeared";
  PumpPending();
  return *form_;
}

GtkWidget* WindowTest::Widget(const std::string& name) {
  GtkWidget* widget = form_->Control(name);
  if (!widget) ADD_FAILURE() << "the window has no control " << name;
  return widget;
}

std::string WindowTest::Status() { return toolkit::StatusBarText(Widget("StatusBar")); }

std::string WindowTest::CommandLine() {
  return gtk_entry_get_text(GTK_ENTRY(Widget("EditBefehl")));
}

int WindowTest::TerminalStarts() {
  std::istringstream log(ReadFile(bin_.File("xterm.log")));
  int lines = 0;
  for (std::string line; std::getline(log, line);) ++lines;
  return lines;
}

std::string WindowTest::LastTerminalArguments() {
  std::istringstream log(ReadFile(bin_.File("xterm.log")));
  std::string last;
  for (std::string line; std::getline(log, line);) last = line;
  return last;
}

void WindowTest::WaitForStartupChild() {
  EXPECT_TRUE(PumpUntil([&] { return !form_->Process().ProcessRunning(); }))
      << "the start-up's chmod did not end";
}

}  // namespace testing_support
