/*
 * Gathers the screen's size, its monitors and the desktop's work area into one ScreenLayout. GTK
 * calls give the first two; the work area is read with Xlib from properties of the root window,
 * through a helper that turns an absent property, or one of another format, into an empty list.
 * Without a usable work area that field stays empty and the rest is filled in all the same.
 */
#include "toolkit/work_area.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <memory>

namespace toolkit {
namespace {

struct XFreeDeleter {
  void operator()(unsigned char* data) const { XFree(data); }
};
using XData = std::unique_ptr<unsigned char, XFreeDeleter>;

// One CARDINAL property of the root window, as 32-bit items.
std::vector<long> RootCardinals(Display* display, Window root, Atom property, long max_items) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* raw = nullptr;
  std::vector<long> values;
  // An atom looked up with only_if_exists is None while no client has interned the name, and None
  // is not a valid property to ask the server for.
  if (property == None ||
      XGetWindowProperty(display, root, property, 0, max_items, False, XA_CARDINAL, &type, &format,
                         &count, &after, &raw) != Success)
    return values;
  const XData data(raw);
  if (data && format == 32) {
    // Xlib hands back format 32 items as an array of long, even where a long has 64 bits, so a
    // 32-bit type would read them wrongly.
    const long* items = reinterpret_cast<const long*>(data.get());
    values.assign(items, items + count);
  }
  return values;
}

// The root window's _NET_WORKAREA for the current desktop; GTK 2 has no call for it.
std::optional<Rect> DesktopWorkArea(GdkScreen* screen) {
  Display* display = GDK_SCREEN_XDISPLAY(screen);
  Window root = GDK_WINDOW_XID(gdk_screen_get_root_window(screen));
  const Atom workarea = XInternAtom(display, "_NET_WORKAREA", True);
  if (workarea == None) return std::nullopt;

  const std::vector<long> current =
      RootCardinals(display, root, XInternAtom(display, "_NET_CURRENT_DESKTOP", True), 1);
  std::size_t desktop = current.size() == 1 ? static_cast<std::size_t>(current[0]) : 0;
  // Four values to a desktop (left, top, width, height), for up to 64 desktops.
  const std::vector<long> areas = RootCardinals(display, root, workarea, 4 * 64);
  if (areas.size() < 4) return std::nullopt;
  // With 8 values, desktop 1 needs 1 * 4 + 4 = 8 and fits; desktop 2 needs 12, so the first
  // desktop's area is taken.
  if (desktop * 4 + 4 > areas.size()) desktop = 0;
  const long* v = areas.data() + desktop * 4;
  if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
  return Rect{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
              static_cast<int>(v[3])};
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
