#include "toolkit/panel.h"

#include <memory>

#include "toolkit/caption_fit.h"
#include "toolkit/owned.h"

namespace toolkit {
namespace {

gboolean DrawRaisedBevel(GtkWidget* panel, GdkEventExpose*, gpointer bevel_width) {
  const double w = GPOINTER_TO_INT(bevel_width), half = w / 2;
  GtkAllocation a;
  gtk_widget_get_allocation(panel, &a);
  GtkStyle* style = gtk_widget_get_style(panel);
  const CairoPtr owner(gdk_cairo_create(gtk_widget_get_window(panel)));
  cairo_t* cr = owner.get();
  cairo_set_line_width(cr, w);
  // Light on the top and left edges, dark on the bottom and right: `w` pixels, raised.
  gdk_cairo_set_source_color(cr, &style->light[GTK_STATE_NORMAL]);
  cairo_move_to(cr, half, a.height - w);
  cairo_line_to(cr, half, half);
  cairo_line_to(cr, a.width - w, half);
  cairo_stroke(cr);
  gdk_cairo_set_source_color(cr, &style->dark[GTK_STATE_NORMAL]);
  cairo_move_to(cr, a.width - half, 0.0);
  cairo_line_to(cr, a.width - half, a.height - half);
  cairo_line_to(cr, 0.0, a.height - half);
  cairo_stroke(cr);
  return FALSE;
}

struct Dock {
  GtkWidget* child;
  int height;
};

void OnClientAllocate(GtkWidget*, GtkAllocation* client, gpointer data) {
  const auto* dock = static_cast<const Dock*>(data);
  GtkAllocation a{client->x, client->y + client->height - dock->height, client->width,
                  dock->height};
  gtk_widget_size_allocate(dock->child, &a);
}

void FreeDock(gpointer data, GClosure*) { std::unique_ptr<Dock>(static_cast<Dock*>(data)); }

}  // namespace

void ApplyPanelFont(GtkWidget* widget, int pixels) {
  gtk_widget_modify_font(widget, PanelFont(pixels).get());
}

GtkWidget* CreatePanel(Rgb background, int width, int height, int font_pixels, int bevel,
                       GtkWidget** area) {
  GtkWidget* panel = gtk_event_box_new();
  SetBackground(panel, background, {GTK_STATE_NORMAL});
  gtk_widget_set_size_request(panel, width, height);
  g_signal_connect_after(panel, "expose-event", G_CALLBACK(DrawRaisedBevel),
                         GINT_TO_POINTER(bevel));
  ApplyPanelFont(panel, font_pixels);
  *area = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(panel), *area);
  return panel;
}

void DockToBottom(GtkWidget* client, GtkWidget* child, int height) {
  g_signal_connect_data(client, "size-allocate", G_CALLBACK(OnClientAllocate),
                        std::make_unique<Dock>(Dock{child, height}).release(), FreeDock,
                        G_CONNECT_AFTER);
}

}  // namespace toolkit
