#include "toolkit/focus_order.h"

#include "toolkit/owned.h"

namespace toolkit {

void SetTabOrder(GtkContainer* area, const std::vector<GtkWidget*>& controls) {
  GList* chain = nullptr;
  for (GtkWidget* control : controls) {
    GtkWidget* child = control;
    while (child && gtk_widget_get_parent(child) != GTK_WIDGET(area))
      child = gtk_widget_get_parent(child);
    chain = g_list_append(chain, child ? child : control);
  }
  const ListPtr owner(chain);
  gtk_container_set_focus_chain(area, chain);
}

namespace {

gboolean OnPanelFocus(GtkWidget* panel, GtkDirectionType direction, gpointer) {
  // While the panel may hold the focus, it holds it (GTK 3 takes it from the panel before it
  // asks the panel to move it on).
  if (!gtk_widget_get_can_focus(panel)) return FALSE;
  // The panel gives the focus away for good: from now on Tab only visits its children.
  gtk_widget_set_can_focus(panel, FALSE);
  return gtk_widget_child_focus(panel, direction);
}

void OnSetFocus(GtkWindow*, GtkWidget* focus, gpointer panel) {
  if (focus && focus != panel) gtk_widget_set_can_focus(GTK_WIDGET(panel), FALSE);
}

}  // namespace

void HoldInitialFocus(GtkWidget* panel) {
  GtkWidget* window = gtk_widget_get_toplevel(panel);
  gtk_widget_set_can_focus(panel, TRUE);
  g_signal_connect(panel, "focus", G_CALLBACK(OnPanelFocus), nullptr);
  g_signal_connect_after(window, "set-focus", G_CALLBACK(OnSetFocus), panel);
  gtk_window_set_focus(GTK_WINDOW(window), panel);
}

}  // namespace toolkit
