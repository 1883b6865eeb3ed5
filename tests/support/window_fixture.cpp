#include "support/window_fixture.h"

#include "support/status_label.h"

namespace testing_support {

Box PlaceIn(GtkWidget* widget, GtkWidget* relative_to) {
  int x = 0, y = 0;
  gtk_widget_translate_coordinates(widget, relative_to, 0, 0, &x, &y);
  GtkAllocation a;
  gtk_widget_get_allocation(widget, &a);
  return {x, y, a.width, a.height};
}

void WindowTest::SetUp() { environment_.PrependPath(bin_.Path()); }

void WindowTest::TearDown() {
  // Ends the process while the form that gives access to it still exists; form_ is null if the
  // test opened no window.
  if (form_) form_->Process().TerminateProcess();
  form_.reset();
  PumpPending();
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

std::string WindowTest::Status() { return StatusTextOf(Widget("StatusBar")); }

GtkWidget* WindowTest::StatusPanel() {
  return gtk_widget_get_parent(gtk_statusbar_get_message_area(GTK_STATUSBAR(Widget("StatusBar"))));
}

GtkWidget* WindowTest::StatusLabel() {
  GtkWidget* label = StatusLabelOf(Widget("StatusBar"));
  if (!label) ADD_FAILURE() << "the status bar shows no label";
  return label;
}

std::string WindowTest::CommandLine() {
  return gtk_entry_get_text(GTK_ENTRY(Widget("EditBefehl")));
}

int WindowTest::TerminalStarts() { return terminal_.Starts(); }

std::string WindowTest::LastTerminalArguments() { return terminal_.LastArguments(); }

void WindowTest::WaitForStartupChild() {
  EXPECT_TRUE(PumpUntil([&] { return !form_->Process().ProcessRunning(); }))
      << "the start-up's chmod did not end";
}

}  // namespace testing_support
