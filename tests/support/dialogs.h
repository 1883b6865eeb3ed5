#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// What a message box showed when it appeared.
struct SeenDialog {
  std::string title;
  std::string text;
  GtkMessageType kind = GTK_MESSAGE_OTHER;
  std::vector<std::string> buttons;  // the captions shown, in the order they stand
  std::string default_button;
  std::string focused_button;
  bool modal = false;
  bool main_window_visible = false;  // whether the main window was on screen at that moment
  bool above_main_window = false;    // kept above it (transient for it)
};

// How a test answers a message box: press the button with this caption ("OK", "Abort"), press Escape, or use the window's close control.
struct Answer {
  enum class Way { Button, Escape, CloseControl, Run } way = Way::Button;
  std::string label;
  std::function<void()> run;  // Way::Run: anything the test wants to do while the box is up

  static Answer Press(std::string label) { return {Way::Button, std::move(label), nullptr}; }
  static Answer Escape() { return {Way::Escape, "", nullptr}; }
  static Answer CloseControl() { return {Way::CloseControl, "", nullptr}; }
  static Answer Do(std::function<void()> run) { return {Way::Run, "", std::move(run)}; }
};

// Answers the message boxes that appear while it lives, one answer each, in order.
// The boxes run their own event loops, so it watches from a short timer.
class DialogAnswerer {
 public:
  explicit DialogAnswerer(std::vector<Answer> answers);
  ~DialogAnswerer();
  DialogAnswerer(const DialogAnswerer&) = delete;
  DialogAnswerer& operator=(const DialogAnswerer&) = delete;

  const std::vector<SeenDialog>& Seen() const { return seen_; }

 private:
  static gboolean Poll(gpointer self);
  void AnswerDialog(GtkWidget* dialog);

  std::deque<Answer> answers_;
  std::vector<SeenDialog> seen_;
  std::vector<GtkWidget*> answered_;
  guint timer_ = 0;
};

// Lets the toolkit handle what is pending, until `done` holds or `timeout_ms` has passed: WaitFor
// with the toolkit's events handled between two checks.
bool PumpUntil(const std::function<bool()>& done, int timeout_ms = 5000);
void PumpPending();
// Waits until the X server has handled every request sent so far, then handles the events it has
// sent back by then: after a synthesised key or a map, what it caused is done.
void SyncAndPump();

}  // namespace testing_support
