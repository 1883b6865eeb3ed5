#include "toolkit/work_area.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "mainwindow/placement.h"
#include "support/window_fixture.h"

// Xlib's macros (None, Bool, ...) come last, after everything they could clash with.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace {

// An item of a 32-bit property as Xlib takes it: in a long, of which it sends the low 32 bits.
// Where a long has 32 bits, a value above 2^31 - 1 is the negative number with the same bits.
long Item32(std::uint32_t value) { return static_cast<long>(static_cast<std::int32_t>(value)); }

// Sets, and on leaving removes, the desktop properties a window manager would put on the root.
class RootProperties {
 public:
  RootProperties(std::vector<long> work_areas, long current_desktop) {
    Set("_NET_WORKAREA", work_areas);
    Set("_NET_CURRENT_DESKTOP", {current_desktop});
  }
  ~RootProperties() {
    for (const char* name : {"_NET_WORKAREA", "_NET_CURRENT_DESKTOP"})
      XDeleteProperty(display_, root_, XInternAtom(display_, name, False));
    XSync(display_, False);
  }

 private:
  void Set(const char* name, const std::vector<long>& values) {
    XChangeProperty(display_, root_, XInternAtom(display_, name, False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
    XSync(display_, False);
  }
  Display* display_ = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  Window root_ = GDK_ROOT_WINDOW();
};

TEST(WorkArea, IsReadFromTheRootWindowForTheCurrentDesktop) {
  GdkScreen* screen = gdk_screen_get_default();
  EXPECT_FALSE(toolkit::QueryScreenLayout(screen).work_area.has_value())
      << "the test's X server has no desktop, so no work area";
  {
    RootProperties desktop({0, 0, 1920, 1040, 64, 32, 1856, 1048}, 1);
    const auto area = toolkit::QueryScreenLayout(screen).work_area;
    ASSERT_TRUE(area.has_value());
    EXPECT_EQ((std::vector<int>{area->left, area->top, area->width, area->height}),
              (std::vector<int>{64, 32, 1856, 1048}));
  }
  {
    // A current desktop without an area of its own: none, rather than another desktop's.
    RootProperties broken({0, 0, 1920, 1040}, 5);
    EXPECT_FALSE(toolkit::QueryScreenLayout(screen).work_area.has_value());
  }
  const auto layout = toolkit::QueryScreenLayout(screen);
  EXPECT_EQ((std::vector<int>{layout.screen.width, layout.screen.height}),
            (std::vector<int>{1920, 1080}));
}

// Any client may set the root window's properties. Each row is a value that a hostile or broken
// client could leave there; none of them is a usable work area, so the window is centred on the
// monitor as if there were none, and nothing is read outside the property (the sanitizer build
// checks every read and every sum).
TEST(WorkArea, HostileDesktopValuesLeaveTheWindowCentredOnTheMonitor) {
  const struct {
    const char* what;
    std::vector<long> areas;
    long desktop;
  } cases[] = {
      {"desktop number 2^32 - 1", {0, 0, 1920, 700}, Item32(0xffffffff)},
      {"a desktop without an area", {0, 0, 1920, 700}, 1},
      {"a list that is not whole areas", {0, 0, 1920, 700, 0}, 0},
      {"a width whose right edge overflows", {100, 0, 2147483647, 1080}, 0},
      {"a left and top at the largest int", {2147483647, 2147483647, 1, 1}, 0},
      {"a top of 2^32 - 256, -256 as a signed number", {0, Item32(0xffffff00), 1920, 700}, 0},
  };
  GdkScreen* screen = gdk_screen_get_default();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RootProperties desktop(c.areas, c.desktop);
    const toolkit::ScreenLayout layout = toolkit::QueryScreenLayout(screen);
    EXPECT_FALSE(layout.work_area.has_value());
    const mainwindow::Position place = mainwindow::FirstPlacement(layout, 1300, 650);
    EXPECT_EQ((std::vector<int>{place.left, place.top}), (std::vector<int>{310, 215}));
  }
}

class WorkAreaPlacement : public testing_support::WindowTest {};

TEST_F(WorkAreaPlacement, TheWindowOpensInsideTheDesktopsWorkArea) {
  RootProperties desktop({0, 0, 1920, 700}, 0);
  TFormknopfwerk& form = OpenWindow();
  int x = 0, y = 0;
  gdk_window_get_origin(gtk_widget_get_window(form.Window()), &x, &y);
  EXPECT_EQ(x, 310);
  EXPECT_EQ(y, 50) << "pushed up so that its bottom edge ends at the work area's";
}

}  // namespace
