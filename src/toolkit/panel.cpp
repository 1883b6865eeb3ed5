/*
 * Builds a painted, bevelled event box around a fixed container, and docks a child by allocating
 * it again after its client. Each docking ties a heap-held Dock to the client's signal, and it is
 * freed with that connection.
 */
#include "toolkit/panel.h"

#include <memory>


namespace toolkit {
namespace {

struct Dock {
  GtkWidget* child;
  int height;
};

void OnClientAllocate(GtkWidget*, GtkAllocation* client, gpointer data) {
  const auto* dock = static_cast<const Dock*>(data);
  // A client at y 0, 300 high, with a dock 20 high puts the child at y 280.
  GtkAllocation a{client->x, client->y + client->height - dock->height, client->width,
                  dock->height};
  gtk_widget_size_allocate(dock->child, &a);
}

void FreeDock(gpointer data, GClosure*) { std::unique_ptr<Dock>(static_cast<Dock*>(data)); }

}  // namespace

GtkWidget* CreatePanel(Rgb background, int width, int height, int font_pixels, int bevel,
                       GtkWidget** area) {
  GtkWidget* panel = gtk_event_box_new();
  SetBackground(panel, background);
  gtk_widget_set_size_request(panel, width, height);
  DrawRaisedBevel(panel, background, bevel);
  SetPanelFont(panel, font_pixels);
  *area = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(panel), *area);
  return panel;
}

void DockToBottom(GtkWidget* client, GtkWidget* child, int height) {
  // Runs after the client's own handler, so this allocation replaces the one given there.
  g_signal_connect_data(client, "size-allocate", G_CALLBACK(OnClientAllocate),
                        std::make_unique<Dock>(Dock{child, height}).release(), FreeDock,
                        G_CONNECT_AFTER);
}

}  // namespace toolkit
