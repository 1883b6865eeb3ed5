/*
 * Reads and answers GTK message boxes from inside the event loop that shows them. A repeating
 * timeout looks for a mapped message dialog it has not answered, and AnswerDialog first stores
 * what the box shows, then takes the front answer from the queue and acts it out. The lists of
 * answered and seen boxes are filled before the action, so the record shows the box untouched. The
 * pump functions at the end run the same GTK main loop from the test's side.
 */
#include "support/dialogs.h"

#include <gdk/gdkkeysyms.h>

#include <algorithm>
#include <chrono>

#include "support/toolkit_probe.h"
#include "support/wait.h"
#include "toolkit/application.h"

namespace testing_support {
namespace {

// The buttons that answer the box: those with a response of their own.
void CollectResponseButtons(GtkWidget* dialog, GtkWidget* widget, std::vector<GtkWidget*>& out) {
  // A button ends the descent, so its inner box and label are not walked. Buttons without a
  // response, for which GTK gives GTK_RESPONSE_NONE, are left out of the result.
  if (GTK_IS_BUTTON(widget) && gtk_dialog_get_response_for_widget(GTK_DIALOG(dialog), widget) !=
                                   GTK_RESPONSE_NONE) {
    out.push_back(widget);
    return;
  }
  if (!GTK_IS_CONTAINER(widget)) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* l = children; l; l = l->next)
    CollectResponseButtons(dialog, GTK_WIDGET(l->data), out);
  // Frees only the list cells; the widgets still belong to their container.
  g_list_free(children);
}

std::vector<GtkWidget*> ActionButtons(GtkWidget* dialog) {
  std::vector<GtkWidget*> buttons;
  CollectResponseButtons(dialog, dialog, buttons);
  // In the order they stand on screen, from the left.
  std::stable_sort(buttons.begin(), buttons.end(), [](GtkWidget* a, GtkWidget* b) {
    GtkAllocation x, y;
    gtk_widget_get_allocation(a, &x);
    gtk_widget_get_allocation(b, &y);
    return x.x < y.x;
  });
  return buttons;
}

// The first label below `widget`.
GtkWidget* LabelIn(GtkWidget* widget) {
  if (GTK_IS_LABEL(widget)) return widget;
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GtkWidget* found = nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  // Depth first: `!found` ends the loop at the first hit, so labels further on are not looked at.
  for (GList* l = children; l && !found; l = l->next) found = LabelIn(GTK_WIDGET(l->data));
  g_list_free(children);
  return found;
}

// The caption a button shows, without its mnemonic's underline.
std::string Label(GtkWidget* button) {
  GtkWidget* label = LabelIn(button);
  return label ? gtk_label_get_text(GTK_LABEL(label)) : "";
}

SeenDialog Describe(GtkWidget* dialog) {
  SeenDialog seen;
  const gchar* title = gtk_window_get_title(GTK_WINDOW(dialog));
  seen.title = title ? title : "";
  gchar* text = nullptr;
  GtkMessageType kind;
  // g_object_get hands back a copy of the text, which is why it is freed below once the
  // std::string has its own. The closing nullptr ends the property list.
  g_object_get(dialog, "text", &text, "message-type", &kind, nullptr);
  seen.text = text ? text : "";
  g_free(text);
  seen.kind = kind;
  seen.modal = gtk_window_get_modal(GTK_WINDOW(dialog));
  GtkWindow* main = toolkit::MainWindow();
  seen.main_window_visible = main && gtk_widget_get_visible(GTK_WIDGET(main));
  // Both flags stay false while there is no main window, so a box shown before it exists counts as
  // not above it.
  seen.above_main_window = main && gtk_window_get_transient_for(GTK_WINDOW(dialog)) == main;
  for (GtkWidget* button : ActionButtons(dialog)) {
    seen.buttons.push_back(Label(button));
    if (gtk_widget_has_default(button)) seen.default_button = Label(button);
    // True for the focus widget within the box's own window, even when that window does not hold
    // the keyboard focus. With no such button the caption stays empty.
    if (gtk_widget_is_focus(button)) seen.focused_button = Label(button);
  }
  return seen;
}

}  // namespace

DialogAnswerer::DialogAnswerer(std::vector<Answer> answers)
    : answers_(answers.begin(), answers.end()) {
  // The timeout keeps a bare `this`, so the object must stay at its address, and the source must
  // be gone before the object is.
  timer_ = g_timeout_add(20, Poll, this);
}

// The id is still valid here because Poll returns TRUE on each path; a FALSE would have removed
// the source already.
DialogAnswerer::~DialogAnswerer() { g_source_remove(timer_); }

gboolean DialogAnswerer::Poll(gpointer data) {
  auto* self = static_cast<DialogAnswerer*>(data);
  // Once the answers are used up, further boxes are neither recorded nor closed.
  if (self->answers_.empty()) return TRUE;
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* dialog = nullptr;
  for (GList* l = windows; l; l = l->next) {
    GtkWidget* w = GTK_WIDGET(l->data);
    // A box that is created but not yet mapped is left for a later tick. The loop does not stop at
    // a match, so with several open boxes the last in the list is taken, one per tick.
    if (GTK_IS_MESSAGE_DIALOG(w) && gtk_widget_get_mapped(w) &&
        std::find(self->answered_.begin(), self->answered_.end(), w) == self->answered_.end())
      dialog = w;
  }
  g_list_free(windows);
  if (dialog) self->AnswerDialog(dialog);
  return TRUE;
}

void DialogAnswerer::AnswerDialog(GtkWidget* dialog) {
  answered_.push_back(dialog);
  seen_.push_back(Describe(dialog));
  // A copy, since pop_front destroys the queue's element while the label or function is still
  // needed.
  const Answer answer = answers_.front();
  answers_.pop_front();
  switch (answer.way) {
    case Answer::Way::Button:
      for (GtkWidget* button : ActionButtons(dialog))
        if (Label(button) == answer.label) {
          gtk_button_clicked(GTK_BUTTON(button));
          return;
        }
      ADD_FAILURE() << "the message box has no button " << answer.label;
      // Ends a gtk_dialog_run on the box, so a wrong caption shows as a failed test and not as one
      // that hangs.
      gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_NONE);
      return;
    case Answer::Way::Escape:
      ActivateEscapeBinding(dialog);
      return;
    case Answer::Way::CloseControl: {
      // What the window manager sends when the title bar's close control is pressed.
      GdkEvent* event = gdk_event_new(GDK_DELETE);
      // gdk_event_free drops a reference to the event's window, so the event needs one of its own.
      event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(dialog)));
      event->any.send_event = TRUE;
      gtk_main_do_event(event);
      gdk_event_free(event);
      return;
    }
    case Answer::Way::Run:
      // No response is sent afterwards: the box stays up unless the function itself closes it.
      answer.run();
      return;
  }
}

void PumpPending() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

void SyncAndPump() {
  gdk_display_sync(gdk_display_get_default());
  PumpPending();
}

bool PumpUntil(const std::function<bool()>& done, int timeout_ms) {
  // Handles one event per step, so `done` can be checked between events; with none pending it
  // sleeps 2 ms rather than spin.
  return WaitFor(done, std::chrono::milliseconds(timeout_ms), [] {
    if (gtk_events_pending())
      gtk_main_iteration_do(FALSE);
    else
      g_usleep(2000);
  });
}

}  // namespace testing_support
