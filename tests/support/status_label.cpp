/*
 * Finds the first label directly inside a status bar's message area and reads its text.
 */
#include "support/status_label.h"

#include "toolkit/owned.h"

namespace testing_support {

GtkWidget* StatusLabelOf(GtkWidget* status_bar) {
  GtkWidget* area = gtk_statusbar_get_message_area(GTK_STATUSBAR(status_bar));
  // GTK hands over the list but not the widgets in it, so the label returned still belongs to the
  // bar.
  const toolkit::ListPtr children(gtk_container_get_children(GTK_CONTAINER(area)));
  for (GList* l = children.get(); l; l = l->next)
    if (GTK_IS_LABEL(l->data)) return GTK_WIDGET(l->data);
  return nullptr;
}

std::string StatusTextOf(GtkWidget* status_bar) {
  GtkWidget* label = StatusLabelOf(status_bar);
  return label ? gtk_label_get_text(GTK_LABEL(label)) : std::string();
}

}  // namespace testing_support
