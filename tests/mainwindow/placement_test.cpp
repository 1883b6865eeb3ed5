/*
 * Checks the arithmetic for the window's first position on hand-built screen layouts, without
 * opening a window. The expected place is centred first and then held inside the work area, where
 * the left and top edges win if the window is too large to fit.
 */
#include "mainwindow/placement.h"

#include <gtest/gtest.h>

namespace {

using mainwindow::FirstPlacement;
using toolkit::Rect;
using toolkit::ScreenLayout;

// The single monitor covers the whole screen, and an omitted work area stays nullopt, which is
// distinct from an empty rectangle.
ScreenLayout OneMonitor(int width, int height, std::optional<Rect> work_area = std::nullopt) {
  ScreenLayout s;
  s.screen = Rect{0, 0, width, height};
  s.monitors = {s.screen};
  s.work_area = work_area;
  return s;
}

// For the tall bottom panel, centring gives (768 - 650) / 2 = 59, but the work area ends at 668,
// so the top moves up to 668 - 650 = 18. On the 1024 wide screen, centring gives -138, which is
// raised to the work area's left edge.
TEST(FirstPlacement, CentresOnTheScreenAndKeepsInsideTheWorkArea) {
  const struct {
    const char* what;
    ScreenLayout screen;
    int width, height;
    int left, top;
  } cases[] = {
      {"1920 x 1080, no panels", OneMonitor(1920, 1080), 1300, 650, 310, 215},
      {"outer size with a frame", OneMonitor(1920, 1080), 1310, 677, 305, 201},
      {"odd halves round toward zero", OneMonitor(1921, 1081), 1300, 650, 310, 215},
      {"a top panel that the centred window clears",
       OneMonitor(1920, 1080, Rect{0, 30, 1920, 1050}), 1300, 650, 310, 215},
      {"a tall bottom panel pushes it up", OneMonitor(1366, 768, Rect{0, 0, 1366, 668}), 1300, 650,
       33, 18},
      {"a screen narrower than the window: never left of the work area", OneMonitor(1024, 768),
       1300, 650, 0, 59},
      {"narrow, with a left panel", OneMonitor(1024, 768, Rect{48, 0, 976, 768}), 1300, 650, 48,
       59},
      {"lower than the window: never above the work area",
       OneMonitor(1400, 600, Rect{0, 24, 1400, 576}), 1300, 650, 50, 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto place = FirstPlacement(c.screen, c.width, c.height);
    EXPECT_EQ(place.left, c.left);
    EXPECT_EQ(place.top, c.top);
  }
}

TEST(FirstPlacement, WithSeveralMonitorsCentresOnThePrimaryAndUsesItsShareOfTheWorkArea) {
  ScreenLayout s;
  s.screen = Rect{0, 0, 3840, 1080};
  s.monitors = {Rect{0, 0, 1920, 1080}, Rect{1920, 0, 1920, 1080}};
  s.primary = 1;
  // The second monitor begins at x = 1920, so its origin is added to the centred offset of 310.
  EXPECT_EQ(FirstPlacement(s, 1300, 650).left, 1920 + 310);
  EXPECT_EQ(FirstPlacement(s, 1300, 650).top, 215);

  // A desktop panel of 500 pixels at the bottom of the whole desktop: the primary's share of it.
  s.work_area = Rect{0, 0, 3840, 580};
  // Within 580 pixels the bottom edge would call for a top of 580 - 650 = -70; the work area's top
  // edge takes precedence and gives 0.
  const auto pushed = FirstPlacement(s, 1300, 650);
  EXPECT_EQ(pushed.left, 1920 + 310);
  EXPECT_EQ(pushed.top, 0) << "pushed up as far as the work area allows, and no further";

  // A primary smaller than the window whose centre falls on no monitor uses the desktop's area.
  ScreenLayout gap;
  gap.screen = Rect{0, 0, 3000, 1000};
  // The monitors leave x from 800 to 1999 uncovered. Centring on the 800 x 600 primary would give
  // -250 and -25, so both expected zeros depend on the limit at the top left.
  gap.monitors = {Rect{0, 0, 800, 600}, Rect{2000, 0, 1000, 1000}};
  gap.primary = 0;
  gap.work_area = Rect{0, 0, 3000, 1000};
  const auto outside = FirstPlacement(gap, 1300, 650);
  EXPECT_EQ(outside.left, 0);
  EXPECT_EQ(outside.top, 0);
}

}  // namespace
