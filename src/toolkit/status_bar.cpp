#include "toolkit/status_bar.h"

#include <algorithm>

#include "toolkit/caption_fit.h"
#include "toolkit/look.h"
#include "toolkit/owned.h"
#include "toolkit/status_panel_rule.h"

namespace toolkit {
namespace {

constexpr int kStatusContext = 1;

constexpr const char* kStatusPanelWidthKey = "knopfwerk-status-panel-width";

GtkWidget* StatusLabel(GtkWidget* status_bar) {
  GtkWidget* area = gtk_statusbar_get_message_area(GTK_STATUSBAR(status_bar));
  const ListPtr children(gtk_container_get_children(GTK_CONTAINER(area)));
  for (GList* l = children.get(); l; l = l->next)
    if (GTK_IS_LABEL(l->data)) return GTK_WIDGET(l->data);
  return nullptr;
}

// The panel's width for any text that fits it, and what its frame, borders and the label's
// padding take beside the text, in the bar's style as it is now.
StatusPanelBox PanelBox(GtkWidget* status_bar) {
  GtkWidget* label = StatusLabel(status_bar);
  GtkWidget* area = gtk_statusbar_get_message_area(GTK_STATUSBAR(status_bar));
  GtkWidget* frame = gtk_widget_get_parent(area);
  ResolveStyle(label);
  ResolveStyle(frame);
  const int around_text = AroundStatusText(frame, area, label);
  const int width = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(status_bar), kStatusPanelWidthKey));
  return {width, around_text};
}

// How wide the label shows the text it holds. Its own layout, which it keeps for drawing, is
// measured where it is laid out in one line at its full width (as a text is until the label is
// given less room than it needs); otherwise the text is shaped once more in a layout of its own.
int ShownTextWidth(GtkWidget* label) {
  PangoLayout* layout = gtk_label_get_layout(GTK_LABEL(label));
  if (pango_layout_get_width(layout) == -1 && !pango_layout_is_ellipsized(layout)) {
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    return width;
  }
  return TextWidth(label, gtk_label_get_text(GTK_LABEL(label)));
}

// The status panel keeps its width for a text that fits it and widens to show a longer one whole.
void FitStatusPanel(GtkWidget* status_bar) {
  GtkWidget* frame =
      gtk_widget_get_parent(gtk_statusbar_get_message_area(GTK_STATUSBAR(status_bar)));
  gtk_widget_set_size_request(
      frame, StatusPanelWidth(PanelBox(status_bar), ShownTextWidth(StatusLabel(status_bar))), -1);
}

// The bar's font can change after a text was set: a text set before the bar stands in its window
// is measured in the style it has then, and the desktop may change its font while the program
// runs. The panel is fitted again to the text it shows whenever the label's style changes.
void RefitStatusPanel(gpointer status_bar) {
  FitStatusPanel(GTK_WIDGET(status_bar));
}

}  // namespace

GtkWidget* CreateStatusBar(int panel_width) {
  GtkWidget* holder = gtk_event_box_new();
  GtkWidget* bar = gtk_statusbar_new();
  PrepareStatusBar(bar);
  GtkWidget* frame = gtk_widget_get_parent(gtk_statusbar_get_message_area(GTK_STATUSBAR(bar)));
  gtk_widget_set_size_request(frame, panel_width, -1);
  g_object_set_data(G_OBJECT(bar), kStatusPanelWidthKey, GINT_TO_POINTER(panel_width));
  gtk_box_set_child_packing(GTK_BOX(bar), frame, FALSE, FALSE, 0, GTK_PACK_START);
  // One line whatever the text, as GTK's bar has it: the label then asks for the height of its
  // font's lines rather than of the text it holds, which StatusBarHeight relies on.
  gtk_label_set_single_line_mode(GTK_LABEL(StatusLabel(bar)), TRUE);
  OnStyleChange(StatusLabel(bar), RefitStatusPanel, bar);
  // Shown at once, inside its holder that the window shows: GTK 3 measures no hidden widget, and
  // the bar is measured before the window is shown.
  gtk_widget_show(bar);
  gtk_container_add(GTK_CONTAINER(holder), bar);
  return bar;
}

void SetStatusBarText(GtkWidget* status_bar, const std::string& text) {
  gtk_statusbar_pop(GTK_STATUSBAR(status_bar), kStatusContext);
  gtk_statusbar_push(GTK_STATUSBAR(status_bar), kStatusContext, text.c_str());
  FitStatusPanel(status_bar);
}

int StatusBarHeight(GtkWidget* status_bar, int least) {
  return std::max(least, RequestedHeight(status_bar));
}

int StatusBarWidthFor(GtkWidget* status_bar, const std::vector<std::string>& texts, int bar_height,
                      int least) {
  GtkWidget* label = StatusLabel(status_bar);
  return StatusBarWidth(PanelBox(status_bar), bar_height, least, texts,
                        [label](const std::string& text) { return TextWidth(label, text.c_str()); });
}

}  // namespace toolkit
