// The GTK 3 build's real binary as a client of a Wayland compositor of the test's own (weston's
// headless backend), with no X display in its environment: what it tells the compositor of its
// window, read from its own protocol log.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "layout/main_layout.h"
#include "support/temp_dir.h"
#include "wayland/wayland_session.h"

namespace {

using namespace std::chrono_literals;
using wayland::Toplevel;

class Gtk3WaylandWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (wayland::FindWeston().empty())
      GTEST_SKIP() << "weston is not installed (Debian's package weston): no compositor to show "
                      "the window on";
  }

  // The window as the program shows it on a compositor whose output has `scale`.
  Toplevel ShownAt(int scale) {
    wayland::HeadlessWeston weston(scale);
    if (!weston.Up()) {
      ADD_FAILURE() << weston.Problem();
      return {};
    }
    const std::string log = dir_.File("protocol-" + std::to_string(scale) + ".log");
    wayland::Client client(weston, KNOPFWERK_BINARY, log);
    const std::optional<Toplevel> window =
        wayland::WaitForShownWindow(client, log, layout::kCaption, 15s);
    if (!window) {
      ADD_FAILURE() << "at scale " << scale << " the compositor never showed a window titled \""
                    << layout::kCaption << "\"" << (client.Running() ? "" : "; the program ended")
                    << "; its log ends:\n"
                    << Tail(testing_support::ReadFile(log));
      return {};
    }
    return *window;
  }

  static std::string Tail(const std::string& text) {
    return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
  }

  testing_support::TempDir dir_;
};

TEST_F(Gtk3WaylandWindow, OpensNativelyWithItsTitleAndTheClientSizeItHasOnX) {
  // No DISPLAY reaches the program: had GDK not opened the Wayland display, it would have no
  // display at all, and the protocol log would hold no window.
  const Toplevel window = ShownAt(1);
  ASSERT_TRUE(window.geometry);
  EXPECT_EQ(window.title, std::string(layout::kCaption));
  EXPECT_EQ(window.app_id, "knopfwerk") << "the desktop finds the program's icon and entry by it";
  EXPECT_EQ(window.buffer_scale, 1);
  // The window's rectangle is its client area and, above it, the title bar that GTK draws
  // itself where the compositor draws none: as wide as the client area, and higher by the bar.
  EXPECT_EQ(window.geometry->width, layout::kClientWidth);
  EXPECT_GT(window.geometry->height, layout::kClientHeight) << "no room for a title bar";
  EXPECT_LT(window.geometry->height, layout::kClientHeight + 100)
      << "the title bar takes more than any theme's";
  // The buffer holds the rectangle and the shadow that GTK draws around it.
  EXPECT_GE(window.buffer_width, window.geometry->x + window.geometry->width);
  EXPECT_GE(window.buffer_height, window.geometry->y + window.geometry->height);
  std::cout << "[ INFO     ] window " << window.geometry->width << "x" << window.geometry->height
            << " (client area " << layout::kClientWidth << "x" << layout::kClientHeight
            << ", title bar " << window.geometry->height - layout::kClientHeight
            << "), buffer " << window.buffer_width << "x" << window.buffer_height << "\n";
}

TEST_F(Gtk3WaylandWindow, AtScaleTwoDrawsTheSameWindowIntoBuffersTwiceTheSize) {
  const Toplevel one = ShownAt(1);
  const Toplevel two = ShownAt(2);
  ASSERT_TRUE(one.geometry && two.geometry);
  EXPECT_EQ(two.buffer_scale, 2) << "the compositor's scale did not reach the window";
  // The window's rectangle, in the compositor's logical pixels, is the one of scale 1; every
  // pixel of it is drawn as two by two.
  EXPECT_EQ(two.geometry->width, one.geometry->width);
  EXPECT_EQ(two.geometry->height, one.geometry->height);
  EXPECT_EQ(two.buffer_width, 2 * one.buffer_width);
  EXPECT_EQ(two.buffer_height, 2 * one.buffer_height);
}

}  // namespace

namespace {

// One window's messages as the client library logs them, in the notation of `at` ("@", or "#"
// of newer libraries) and with `queue` before each message ("" or a queue's name in braces).
std::string WindowLog(const std::string& at, const std::string& queue) {
  std::string log;
  auto line = [&](const std::string& message) {
    std::string m = message;
    for (std::size_t p = m.find('@'); p != std::string::npos; p = m.find('@', p + 1))
      m.replace(p, 1, at);
    log += "[3883727.005] " + queue + m + "\n";
  };
  line(" -> wl_compositor@4.create_surface(new id wl_surface@7)");
  line(" -> xdg_wm_base@12.get_xdg_surface(new id xdg_surface@13, wl_surface@7)");
  line(" -> xdg_surface@13.get_toplevel(new id xdg_toplevel@14)");
  line(" -> xdg_toplevel@14.set_title(\"knopfwerk, (V. 1)\")");
  line(" -> xdg_toplevel@14.set_app_id(\"knopfwerk\")");
  line(" -> wl_shm_pool@15.create_buffer(new id wl_buffer@16, 0, 1352, 740, 5408, 0)");
  line(" -> wl_shm_pool@15.create_buffer(new id wl_buffer@17, 0, 40, 40, 160, 0)");
  line(" -> wl_surface@7.attach(wl_buffer@16, 0, 0)");
  line(" -> wl_surface@7.set_buffer_scale(2)");
  line(" -> xdg_surface@13.set_window_geometry(26, 23, 1300, 688)");
  line(" -> wl_surface@8.attach(wl_buffer@17, 0, 0)");
  line("wl_surface@7.enter(wl_output@10)");
  return log;
}

TEST(Gtk3WaylandProtocolLog, ReadsTheWindowInEveryNotationOfTheClientLibrary) {
  for (const auto& [at, queue] : {std::pair<std::string, std::string>{"@", ""},
                                  {"#", "{Default Queue} "}}) {
    SCOPED_TRACE("objects as \"" + at + "\", queue \"" + queue + "\"");
    const std::vector<Toplevel> windows = wayland::ReadToplevels(WindowLog(at, queue));
    ASSERT_EQ(windows.size(), 1u);
    const Toplevel& w = windows[0];
    EXPECT_EQ(w.title, "knopfwerk, (V. 1)");
    EXPECT_EQ(w.app_id, "knopfwerk");
    ASSERT_TRUE(w.geometry);
    EXPECT_EQ(std::make_pair(w.geometry->width, w.geometry->height), std::make_pair(1300, 688));
    // The buffer of another surface is not the window's.
    EXPECT_EQ(std::make_pair(w.buffer_width, w.buffer_height), std::make_pair(1352, 740));
    EXPECT_EQ(w.buffer_scale, 2);
    EXPECT_TRUE(w.on_output);
  }
}

TEST(Gtk3WaylandProtocolLog, ALineStillBeingWrittenIsNotRead) {
  std::string log = WindowLog("@", "");
  log.erase(log.rfind("[3883727.005]"));
  log += "[3883727.005] wl_surface@7.enter(wl_output@10";
  const std::vector<Toplevel> windows = wayland::ReadToplevels(log);
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_FALSE(windows[0].on_output);
  EXPECT_TRUE(wayland::ReadToplevels(log + ")\n")[0].on_output);
}

}  // namespace
