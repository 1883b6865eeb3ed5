#include "mainwindow/placement.h"

#include <algorithm>

namespace mainwindow {
namespace {

using toolkit::Rect;

Rect Intersect(const Rect& a, const Rect& b) {
  const int left = std::max(a.left, b.left), top = std::max(a.top, b.top);
  const int right = std::min(a.Right(), b.Right()), bottom = std::min(a.Bottom(), b.Bottom());
  if (right <= left || bottom <= top) return a;
  return Rect{left, top, right - left, bottom - top};
}

Rect DesktopWorkArea(const toolkit::ScreenLayout& screen) {
  return screen.work_area ? *screen.work_area : screen.screen;
}

// The desktop announces one work area for all monitors; a monitor's share is its part of it.
Rect WorkAreaAt(const toolkit::ScreenLayout& screen, int x, int y) {
  for (const Rect& monitor : screen.monitors)
    if (monitor.Contains(x, y))
      return screen.work_area ? Intersect(monitor, *screen.work_area) : monitor;
  return DesktopWorkArea(screen);
}

}  // namespace

Position FirstPlacement(const toolkit::ScreenLayout& screen, int window_width, int window_height) {
  Rect target = screen.screen;
  if (screen.monitors.size() > 1 && screen.primary >= 0 &&
      static_cast<std::size_t>(screen.primary) < screen.monitors.size())
    target = screen.monitors[screen.primary];

  // Integer division rounds toward zero, also when the window is larger than the area.
  int left = target.left + (target.width - window_width) / 2;
  int top = target.top + (target.height - window_height) / 2;

  const Rect work = WorkAreaAt(screen, left + window_width / 2, top + window_height / 2);
  left = std::max(work.left, std::min(left, work.Right() - window_width));
  top = std::max(work.top, std::min(top, work.Bottom() - window_height));
  return {left, top};
}

}  // namespace mainwindow
