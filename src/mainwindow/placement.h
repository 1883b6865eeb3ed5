#pragma once

#include "toolkit/work_area.h"

namespace mainwindow {

struct Position {
  int left, top;
};

// Where the main window goes when it is first placed: centred on the screen (the primary monitor
// where there are several), then pushed left and up as far as needed to end inside the work area
// of the monitor that holds its centre, but never past that work area's left or top edge.
Position FirstPlacement(const toolkit::ScreenLayout& screen, int window_width, int window_height);

}  // namespace mainwindow
