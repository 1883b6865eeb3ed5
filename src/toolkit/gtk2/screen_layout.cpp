/*
 * Describes a GdkScreen in GDK's own pixels, with no scale applied: its full size, monitors and
 * work area.
 */
#include "toolkit/work_area.h"

#include "toolkit/net_workarea.h"

namespace toolkit {

ScreenLayout QueryScreenLayout(GdkScreen* screen) {
  ScreenLayout layout;
  layout.screen = Rect{0, 0, gdk_screen_get_width(screen), gdk_screen_get_height(screen)};
  const int n = gdk_screen_get_n_monitors(screen);
  for (int i = 0; i < n; ++i) {
    GdkRectangle r;
    gdk_screen_get_monitor_geometry(screen, i, &r);
    layout.monitors.push_back(Rect{r.x, r.y, r.width, r.height});
  }
  // This is an index into monitors, so the loop must keep GDK's order.
  layout.primary = gdk_screen_get_primary_monitor(screen);
  layout.work_area = DesktopWorkArea(screen, layout.screen);
  return layout;
}

}  // namespace toolkit
