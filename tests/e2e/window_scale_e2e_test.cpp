#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "support/expected_texts.h"
#include "support/program.h"
#include "support/scoped_environment.h"
#include "support/script_guard.h"
#include "support/temp_dir.h"
#include "support/toolkit_probe.h"
#include "support/wait.h"
#include "support/x_session.h"

// Xlib's macros (None, Bool, ...) come last, after everything they could clash with.
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;

// GDK_SCALE as the test needs it (unset for nullopt), the variable as it was afterwards.
class ScaleVariable {
 public:
  explicit ScaleVariable(const std::optional<std::string>& value) {
    if (value)
      environment_.Set("GDK_SCALE", *value);
    else
      environment_.Unset("GDK_SCALE");
  }

 private:
  testing_support::ScopedEnvironment environment_;
};

// Debian's xsettingsd announcing the settings in `config` on the test's X server, as a desktop's
// settings manager does, until the end of the test.
class SettingsManager {
 public:
  SettingsManager(const testing_support::TempDir& dir, const std::string& config) {
    const std::string file = dir.File("xsettingsd.conf");
    std::ofstream(file) << config;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execlp("xsettingsd", "xsettingsd", "-c", file.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~SettingsManager() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  // Whether it owns the settings selection of screen 0.
  bool Announces() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const bool owned =
        XGetSelectionOwner(display, XInternAtom(display, "_XSETTINGS_S0", False)) != None;
    XCloseDisplay(display);
    return owned;
  }

 private:
  pid_t pid_ = -1;
};

bool Installed(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null").c_str()) == 0;
}

class ScaledProgram : public ::testing::Test {
 protected:
  // The main window's size as the X server has it, in device pixels.
  std::string OpenedWindowSize() {
    e2e::Program program(e2e::DefaultPath());
    const auto window = x_.WaitForWindow(
        [&](const e2e::TopLevel& w) {
          return w.name == testing_support::kWindowCaption && w.pid == program.Pid();
        },
        10s);
    if (!window) return "no window";
    return std::to_string(window->width) + "x" + std::to_string(window->height);
  }

  testing_support::ScriptPathGuard guard_;
  testing_support::TempDir dir_;
  e2e::XSession x_;
};

TEST_F(ScaledProgram, GdkScaleMakesTheWindowThatManyTimesItsPixels) {
  const auto size_at = [](int s) {
    return std::to_string(1300 * s) + "x" + std::to_string(650 * s);
  };
  const struct {
    std::optional<std::string> gdk_scale;
    std::string size;
  } cases[] = {
      {std::nullopt, size_at(1)},
      {"1", size_at(1)},
      {"2", size_at(2)},
      {"2.5", size_at(testing_support::ScaleOfAFractionalGdkScale())},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("GDK_SCALE=" + c.gdk_scale.value_or("(unset)"));
    const ScaleVariable scale(c.gdk_scale);
    EXPECT_EQ(OpenedWindowSize(), c.size);
  }
}

TEST_F(ScaledProgram, TheDesktopsSettingsManagerAsksForTheScaleWhereGdkScaleIsUnset) {
  if (!Installed("xsettingsd")) GTEST_SKIP() << "xsettingsd is not installed";
  const ScaleVariable no_scale(std::nullopt);
  SettingsManager manager(dir_, "Gdk/WindowScalingFactor 2\nNet/DoubleClickTime 400\n");
  ASSERT_TRUE(testing_support::WaitFor([&] { return manager.Announces(); }, 10s))
      << "xsettingsd never took the settings selection";
  EXPECT_EQ(OpenedWindowSize(), "2600x1300");
  const ScaleVariable first(std::string("1"));
  EXPECT_EQ(OpenedWindowSize(), "1300x650") << "GDK_SCALE goes before the desktop's setting";
}

}  // namespace
