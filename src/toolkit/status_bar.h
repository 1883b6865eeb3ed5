#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace toolkit {

// A status bar with one left-aligned, lowered panel of `panel_width` pixels and a size grip.
GtkWidget* CreateStatusBar(int panel_width);
// Shows `text` in the panel, which keeps its width for a text that fits and widens as far as a
// longer one needs to be read whole.
void SetStatusBarText(GtkWidget* status_bar, const std::string& text);
// How high the bar asks to be, which is one line of its font (the theme's, at the desktop's
// resolution) whatever text it shows, and at least `least`.
int StatusBarHeight(GtkWidget* status_bar, int least);
// How wide the bar must be, `bar_height` high, to show each of `texts` whole clear of its size
// grip, and at least `least`.
int StatusBarWidthFor(GtkWidget* status_bar, const std::vector<std::string>& texts, int bar_height,
                      int least);

}  // namespace toolkit
