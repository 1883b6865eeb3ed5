#pragma once

#include <gtk/gtk.h>

#include "toolkit/colours.h"

namespace toolkit {

// Arial at a character size of 13 pixels, the font of every control on the panel.
void ApplyPanelFont(GtkWidget* widget);

// A panel: a widget with its own window and the panel font, painted in `background` with a
// one-pixel raised bevel, holding a fixed container (`*area`) for its children.
GtkWidget* CreatePanel(Rgb background, int width, int height, GtkWidget** area);

// Keeps `child` of `client` at the bottom edge, `height` high and as wide as the client area.
void DockToBottom(GtkWidget* client, GtkWidget* child, int height);

}  // namespace toolkit
