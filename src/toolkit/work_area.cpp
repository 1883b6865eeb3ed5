#include "toolkit/work_area.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace toolkit {
namespace {

// The root window's _NET_WORKAREA for the current desktop; GTK 2 has no call for it.
std::optional<Rect> DesktopWorkArea(GdkScreen* screen) {
  Display* display = GDK_SCREEN_XDISPLAY(screen);
  Window root = GDK_WINDOW_XID(gdk_screen_get_root_window(screen));
  const Atom workarea = XInternAtom(display, "_NET_WORKAREA", True);
  if (workarea == None) return std::nullopt;

  long desktop = 0;
  const Atom current = XInternAtom(display, "_NET_CURRENT_DESKTOP", True);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  if (current != None &&
      XGetWindowProperty(display, root, current, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success &&
      data) {
    if (format == 32 && count == 1) desktop = reinterpret_cast<long*>(data)[0];
    XFree(data);
    data = nullptr;
  }

  std::optional<Rect> area;
  if (XGetWindowProperty(display, root, workarea, 0, 4 * 64, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data) {
    const long* values = reinterpret_cast<long*>(data);
    if (format == 32 && count >= 4) {
      if (static_cast<unsigned long>(desktop * 4 + 4) > count) desktop = 0;
      const long* v = values + desktop * 4;
      if (v[2] > 0 && v[3] > 0)
        area = Rect{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                    static_cast<int>(v[3])};
    }
    XFree(data);
  }
  return area;
}

}  // namespace

ScreenLayout QueryScreenLayout(GdkScreen* screen) {
  ScreenLayout layout;
  layout.screen = Rect{0, 0, gdk_screen_get_width(screen), gdk_screen_get_height(screen)};
  const int n = gdk_screen_get_n_monitors(screen);
  for (int i = 0; i < n; ++i) {
    GdkRectangle r;
    gdk_screen_get_monitor_geometry(screen, i, &r);
    layout.monitors.push_back(Rect{r.x, r.y, r.width, r.height});
  }
  layout.primary = gdk_screen_get_primary_monitor(screen);
  layout.work_area = DesktopWorkArea(screen);
  return layout;
}

}  // namespace toolkit
