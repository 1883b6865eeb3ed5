#include "toolkit/net_workarea.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <cstdint>

#include "toolkit/owned.h"

namespace toolkit {
namespace {

// More desktops than any desktop has: the work areas of later ones are not read.
constexpr long kMostDesktops = 1024;

// One CARDINAL property of the root window, as 32-bit items: empty where it is missing, of
// another type or format, or longer than `max_items`. Xlib hands 32-bit items over in longs,
// sign-extended where a long is wider; the conversion keeps the low 32 bits, which the server
// holds, whatever the size of a long.
std::vector<std::uint32_t> RootCardinals(Display* display, Window root, Atom property,
                                         long max_items) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* raw = nullptr;
  std::vector<std::uint32_t> values;
  if (property == None ||
      XGetWindowProperty(display, root, property, 0, max_items, False, XA_CARDINAL, &type, &format,
                         &count, &after, &raw) != Success)
    return values;
  const XDataPtr data(raw);
  if (!data || type != XA_CARDINAL || format != 32 || after != 0) return values;
  const long* items = reinterpret_cast<const long*>(data.get());
  for (unsigned long i = 0; i < count; ++i) values.push_back(static_cast<std::uint32_t>(items[i]));
  return values;
}

}  // namespace

std::optional<Rect> DesktopWorkArea(GdkScreen* screen, const Rect& whole) {
  Display* display = GDK_SCREEN_XDISPLAY(screen);
  Window root = GDK_WINDOW_XID(gdk_screen_get_root_window(screen));
  const Atom workarea = XInternAtom(display, "_NET_WORKAREA", True);
  if (workarea == None) return std::nullopt;

  const std::vector<std::uint32_t> areas =
      RootCardinals(display, root, workarea, 4 * kMostDesktops);
  if (areas.empty() || areas.size() % 4 != 0) return std::nullopt;
  // A desktop without a current desktop number has one: the first.
  const std::vector<std::uint32_t> current =
      RootCardinals(display, root, XInternAtom(display, "_NET_CURRENT_DESKTOP", True), 1);
  const std::uint64_t desktop = current.size() == 1 ? current[0] : 0;
  if (desktop >= areas.size() / 4) return std::nullopt;
  const std::uint32_t* v = areas.data() + desktop * 4;
  // In 64 bits, where neither the values nor their sums can overflow.
  const std::int64_t left = v[0], top = v[1], width = v[2], height = v[3];
  if (width <= 0 || height <= 0 || left < whole.left || top < whole.top ||
      left + width > std::int64_t{whole.left} + whole.width ||
      top + height > std::int64_t{whole.top} + whole.height)
    return std::nullopt;
  return Rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
              static_cast<int>(height)};
}

}  // namespace toolkit
