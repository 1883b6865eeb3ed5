// "Start Befehl" of the GTK 3 build's real binary on a Wayland compositor of the test's own,
// pressed from outside as assistive technology presses it: through AT-SPI, which runs over
// D-Bus and so reaches a Wayland client, where weston's headless backend has no input devices to
// click with. The terminal is a stand-in that notes its arguments and the environment it was
// started with: the headless compositor runs no Xwayland, so no real xterm could open a window.
#include <atspi/atspi.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "accessibility/accessibility_bus.h"
#include "accessibility/accessible_tree.h"
#include "layout/main_layout.h"
#include "runner/script_path.h"
#include "support/scoped_environment.h"
#include "support/script_guard.h"
#include "support/temp_dir.h"
#include "support/wait.h"
#include "toolkit/owned.h"
#include "wayland/wayland_session.h"

namespace {

using namespace std::chrono_literals;
using accessibility::Find;
using accessibility::Name;
using accessibility::Node;
using testing_support::ReadFile;
using toolkit::GCharPtr;
using toolkit::GObjectPtr;

// The display that the program's environment names for X: no server answers there, and GTK 3
// takes Wayland first where both are named, as on a Wayland desktop with Xwayland.
constexpr const char* kXDisplay = ":93";

AtspiRole Role(AtspiAccessible* node) { return atspi_accessible_get_role(node, nullptr); }

// Runs the action named "click" of `node`; whether it has one and it ran.
bool Click(AtspiAccessible* node) {
  const GObjectPtr<AtspiAction> action(atspi_accessible_get_action_iface(node));
  if (!action) return false;
  const gint n = atspi_action_get_n_actions(action.get(), nullptr);
  for (gint i = 0; i < n; ++i) {
    const GCharPtr name(atspi_action_get_action_name(action.get(), i, nullptr));
    if (name && std::string(name.get()) == "click")
      return atspi_action_do_action(action.get(), i, nullptr);
  }
  return false;
}

// The value of `name` in an environment as `env` prints it, "(unset)" where it has none.
std::string Variable(const std::string& environment, const std::string& name) {
  std::istringstream lines(environment);
  for (std::string line; std::getline(lines, line);)
    if (line.compare(0, name.size() + 1, name + "=") == 0) return line.substr(name.size() + 1);
  return "(unset)";
}

class Gtk3WaylandStart : public ::testing::Test {
 protected:
  void SetUp() override {
    if (wayland::FindWeston().empty())
      GTEST_SKIP() << "weston is not installed (Debian's package weston): no compositor to run "
                      "the program on";
    bus_ = std::make_unique<accessibility::AccessibilityBus>();
    if (!bus_->Up())
      GTEST_SKIP() << "no AT-SPI environment to press Start with: " << bus_->Problem();
    // This process and the program find the same buses; the program starts its accessibility
    // bridge, which GTK 3 holds, unless NO_AT_BRIDGE says otherwise.
    environment_.Set("DBUS_SESSION_BUS_ADDRESS", bus_->SessionAddress())
        .Set("AT_SPI_BUS_ADDRESS", bus_->AccessibilityAddress())
        .Unset("NO_AT_BRIDGE");
    if (atspi_init() > 1) GTEST_SKIP() << "the AT-SPI client library did not start";
    desktop_.reset(atspi_get_desktop(0));
  }

  void TearDown() override {
    // The terminal outlives the program, as a held xterm does.
    const std::string pid = ReadFile(bin_.File("terminal.pid"));
    if (!pid.empty()) ::kill(std::stoi(pid), SIGKILL);
  }

  // The running program's application object, once its accessibility bridge has registered it.
  Node WaitForApplication(pid_t pid) {
    Node found;
    testing_support::WaitFor(
        [&] {
          found = Find(desktop_.get(), [&](AtspiAccessible* node) {
            return Role(node) == ATSPI_ROLE_APPLICATION &&
                   atspi_accessible_get_process_id(node, nullptr) == static_cast<guint>(pid);
          });
          return found != nullptr;
        },
        15s, [] { std::this_thread::sleep_for(100ms); });
    return found;
  }

  testing_support::ScriptPathGuard guard_;
  testing_support::TempDir bin_;
  testing_support::ScopedEnvironment environment_;
  std::unique_ptr<accessibility::AccessibilityBus> bus_;
  Node desktop_;
};

TEST_F(Gtk3WaylandStart, StartOpensTheTerminalWithTheDisplaysTheProgramWasGiven) {
  const std::string environment_file = bin_.File("terminal.env");
  testing_support::StandInProgram(
      bin_.Path(), "xterm",
      "echo $$ > '" + bin_.File("terminal.pid") + "'\n" + "echo \"$*\" >> '" +
          bin_.File("terminal.log") + "'\n" + "env > '" + environment_file + ".part' && mv '" +
          environment_file + ".part' '" + environment_file + "'\n" + "exec sleep 600");
  const char* path = std::getenv("PATH");
  wayland::HeadlessWeston weston;
  ASSERT_TRUE(weston.Up()) << weston.Problem();
  const std::string log = bin_.File("protocol.log");
  wayland::Client program(
      weston, KNOPFWERK_BINARY, log,
      {"DISPLAY=" + std::string(kXDisplay),
       "PATH=" + bin_.Path() + ":" + (path ? path : "/usr/local/bin:/usr/bin:/bin")});
  if (!wayland::WaitForShownWindow(program, log, layout::kCaption, 15s)) {
    const std::string protocol = ReadFile(log);
    FAIL() << "the program's window did not come up on the compositor; its log ends:\n"
           << protocol.substr(protocol.size() > 4000 ? protocol.size() - 4000 : 0);
  }

  const Node application = WaitForApplication(program.Pid());
  ASSERT_TRUE(application) << "the program never registered with the accessibility bus";
  const Node start = Find(application.get(), [](AtspiAccessible* node) {
    return Role(node) == ATSPI_ROLE_PUSH_BUTTON && Name(node) == "Start Befehl";
  });
  ASSERT_TRUE(start) << "no button \"Start Befehl\" among the program's objects";
  ASSERT_TRUE(Click(start.get())) << "the button has no click action, or it did not run";

  ASSERT_TRUE(
      testing_support::WaitFor([&] { return testing_support::Exists(environment_file); }, 10s))
      << "Start launched no terminal";
  const std::string environment = ReadFile(environment_file);
  EXPECT_EQ(Variable(environment, "DISPLAY"), kXDisplay)
      << "the terminal, an X program, needs the X display the program was given";
  EXPECT_EQ(Variable(environment, "WAYLAND_DISPLAY"), weston.Socket());
  EXPECT_EQ(Variable(environment, "XDG_RUNTIME_DIR"), weston.RuntimeDir())
      << "WAYLAND_DISPLAY names a socket in this folder";
  EXPECT_EQ(ReadFile(bin_.File("terminal.log")),
            "-hold -sb -right -geometry 180x50 -e /tmp/./knopfwerk.sh\n")
      << "the terminal was not started once, with the script";
  EXPECT_EQ(testing_support::FileMode(runner::kScriptPath), 0700u);
  EXPECT_TRUE(program.Running()) << "the program ended after Start";
}

}  // namespace
