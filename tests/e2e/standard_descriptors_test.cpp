// The real binary started with standard descriptors closed, as some launchers and scripts start
// programs, and a theme that makes GTK warn: no connection or file of the program's own takes
// their place, so the warning cannot go into the X connection; the window comes up, and what
// the program launches finds them open.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/expected_texts.h"
#include "support/panel_spots.h"
#include "support/process_probe.h"
#include "support/program.h"
#include "support/script_guard.h"
#include "support/temp_dir.h"
#include "support/wait.h"
#include "support/x_session.h"

namespace {

using namespace std::chrono_literals;
using testing_support::kWindowCaption;
using testing_support::ReadFile;
using testing_support::WaitFor;

TEST(StandardDescriptors, ClosedOnesAreOpenOnTheNullDeviceBeforeTheWindowComesUp) {
  testing_support::ScriptPathGuard guard;
  testing_support::TempDir dir;
  e2e::XSession x;
  // A theme file with an error in it: GTK warns on standard error while it starts.
  const std::string theme = dir.File("gtkrc");
  testing_support::WriteFile(theme,
                             "style \"broken\" {\n  engine \"no-such-engine\" {}\n}\n"
                             "class \"GtkWidget\" style \"broken\"\n");
  // The stand-in terminal notes where its standard descriptors lead, then stays like a held xterm.
  const std::string seen = dir.File("descriptors");
  // Read in command substitutions, which leave the shell's own descriptors as they are.
  testing_support::StandInProgram(dir.Path(), "xterm",
                                  "r() { readlink /proc/$$/fd/$1 || echo closed; }\n"
                                  "printf '%s\\n%s\\n%s\\n' \"$(r 0)\" \"$(r 1)\" \"$(r 2)\" > '" +
                                      seen +
                                      ".tmp'\n"
                                      "mv '" +
                                      seen + ".tmp' '" + seen + "'\nexec sleep 600");
  const std::string path_variable = dir.Path() + ":/usr/bin:/bin";

  const std::vector<std::vector<int>> closed_sets = {{0}, {1}, {2}, {0, 1, 2}};
  for (const std::vector<int>& closed : closed_sets) {
    std::string which;
    for (const int fd : closed) which += std::to_string(fd) + " ";
    SCOPED_TRACE("closed: " + which);
    ::unlink(seen.c_str());
    e2e::Program program("", path_variable, [&] {
      ::setenv("GTK2_RC_FILES", theme.c_str(), 1);
      for (const int fd : closed) ::close(fd);
      return true;
    });
    const auto window = x.WaitForWindow(
        [&](const e2e::TopLevel& w) { return w.pid == program.Pid() && w.name == kWindowCaption; },
        10s);
    ASSERT_TRUE(window) << "the main window never appeared";

    const testing_support::Spot start = testing_support::MiddleOf("BitBtnStart");
    e2e::ClickAt(window->x + start.x, window->y + start.y);
    ASSERT_TRUE(WaitFor([&] { return testing_support::Exists(seen); }, 10s))
        << "the terminal was not started";
    const std::string lines = ReadFile(seen);
    std::vector<std::string> targets;
    for (std::size_t at = 0, end; (end = lines.find('\n', at)) != std::string::npos; at = end + 1)
      targets.push_back(lines.substr(at, end - at));
    ASSERT_EQ(targets.size(), 3u) << lines;
    for (const int fd : closed)
      EXPECT_EQ(targets[fd], "/dev/null") << "descriptor " << fd << " of the launched terminal";

    for (const pid_t child : testing_support::ChildrenOf(program.Pid())) ::kill(child, SIGKILL);
    x.Close(window->id);
    EXPECT_EQ(program.WaitForExit(10s), std::optional<int>(0));
  }
}

}  // namespace
