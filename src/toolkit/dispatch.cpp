/*
 * Connects widget signals to C++ handlers. Each handler is moved to the heap and travels as the
 * signal's user data; the callbacks run it inside Dispatch, so no exception unwinds through GLib's
 * C frames.
 */
#include "toolkit/dispatch.h"

#include <memory>

namespace toolkit {
namespace {

// The handler lives as long as the signal connection: GLib frees it when the widget goes.
gpointer Keep(ClickHandler handler) {
  return std::make_unique<ClickHandler>(std::move(handler)).release();
}

void Release(gpointer data, GClosure*) {
  // The temporary unique_ptr takes ownership back from Keep and deletes the handler as the
  // statement ends.
  std::unique_ptr<ClickHandler>(static_cast<ClickHandler*>(data));
}

void OnClicked(GtkWidget* sender, gpointer data) {
  auto& handler = *static_cast<ClickHandler*>(data);
  Dispatch([&] { handler(sender); });
}

gboolean OnButtonRelease(GtkWidget* sender, GdkEventButton* event, gpointer data) {
  if (event->button == 1) OnClicked(sender, data);
  // FALSE lets the release event go on to further handlers.
  return FALSE;
}

}  // namespace

void ConnectClick(GtkWidget* button, ClickHandler handler) {
  g_signal_connect_data(button, "clicked", G_CALLBACK(OnClicked), Keep(std::move(handler)), Release,
                        GConnectFlags(0));
}

void ConnectMouseClick(GtkWidget* widget, ClickHandler handler) {
  gtk_widget_add_events(widget, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK);
  g_signal_connect_data(widget, "button-release-event", G_CALLBACK(OnButtonRelease),
                        Keep(std::move(handler)), Release, GConnectFlags(0));
}

}  // namespace toolkit
