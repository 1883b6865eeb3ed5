#include "toolkit/work_area.h"

#include <gdk/gdkx.h>

#include <algorithm>

#include "toolkit/net_workarea.h"

namespace toolkit {
namespace {

Rect FromGdk(const GdkRectangle& r) { return Rect{r.x, r.y, r.width, r.height}; }

// The smallest rectangle holding both.
Rect Union(const Rect& a, const Rect& b) {
  const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
  return Rect{left, top, std::max(a.Right(), b.Right()) - left,
              std::max(a.Bottom(), b.Bottom()) - top};
}

}  // namespace

// In GDK's pixels, which are the screen's divided by the desktop's scale.
ScreenLayout QueryScreenLayout(GdkScreen* screen) {
  ScreenLayout layout;
  GdkDisplay* display = gdk_screen_get_display(screen);
  const int n = gdk_display_get_n_monitors(display);
  GdkMonitor* primary = gdk_display_get_primary_monitor(display);
  layout.primary = 0;
  for (int i = 0; i < n; ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    GdkRectangle r;
    gdk_monitor_get_geometry(monitor, &r);
    layout.monitors.push_back(FromGdk(r));
    layout.screen = i == 0 ? FromGdk(r) : Union(layout.screen, FromGdk(r));
    if (monitor == primary) layout.primary = i;
  }
  // The X root's own work area, which GDK reads only where a window manager says it keeps it.
  // Elsewhere (Wayland) the compositor places the window and keeps it clear of its panels.
  if (GDK_IS_X11_DISPLAY(display) && primary) {
    const int scale = gdk_monitor_get_scale_factor(primary);
    const Rect device{layout.screen.left * scale, layout.screen.top * scale,
                      layout.screen.width * scale, layout.screen.height * scale};
    if (const auto area = DesktopWorkArea(screen, device))
      layout.work_area = Rect{area->left / scale, area->top / scale, area->width / scale,
                              area->height / scale};
  }
  return layout;
}

}  // namespace toolkit
