#pragma once

#include <gdk/gdk.h>

#include <optional>
#include <vector>

namespace toolkit {

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  int Right() const { return left + width; }
  int Bottom() const { return top + height; }
  bool Contains(int x, int y) const { return x >= left && x < Right() && y >= top && y < Bottom(); }
};

// What a window's placement needs to know of the screen.
struct ScreenLayout {
  Rect screen;
  std::vector<Rect> monitors;
  int primary = 0;
  // The desktop's work area (the screen less its panels) where the desktop announces one.
  std::optional<Rect> work_area;
};

ScreenLayout QueryScreenLayout(GdkScreen* screen);

}  // namespace toolkit
