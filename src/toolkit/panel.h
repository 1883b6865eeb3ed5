#pragma once

#include <gtk/gtk.h>

#include "toolkit/look.h"

namespace toolkit {

// A panel: a widget with its own window and the panel font of `font_pixels`, painted in
// `background` with a raised bevel `bevel` pixels wide, holding a fixed container (`*area`) for
// its children.
GtkWidget* CreatePanel(Rgb background, int width, int height, int font_pixels, int bevel,
                       GtkWidget** area);

// Keeps `child` of `client` at the bottom edge, `height` high and as wide as the client area.
void DockToBottom(GtkWidget* client, GtkWidget* child, int height);

}  // namespace toolkit
