// What the desktop sees of the real binary's start: start-up notification, the refusal box as the
// program's only window, and the signal dispositions that its launched programs get.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "runner/script_file.h"
#include "runner/script_path.h"
#include "support/emulator.h"
#include "support/expected_texts.h"
#include "support/process_probe.h"
#include "support/program.h"
#include "support/script_guard.h"
#include "support/temp_dir.h"
#include "support/wait.h"
#include "support/x_session.h"

namespace {

using namespace std::chrono_literals;
using e2e::Program;
using e2e::TopLevel;
using testing_support::ReadFile;
using testing_support::WaitFor;

using testing_support::kWindowCaption;
constexpr const char* kStartupId = "knopfwerk-e2e-4711_TIME12345";
constexpr unsigned long kStartupTime = 12345;  // the X server time of the launch, in the id

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

class StartupSeenByTheDesktop : public ::testing::Test {
 protected:
  // A stand-in chmod that notes the environment and the signal sets it starts with, then runs
  // the real chmod. It is a bash script: dash would clear the blocked signals first, and grep,
  // started by bash, shows what bash was given.
  std::string PathWithNotingChmod() {
    const std::string env = dir_.File("chmod.env"), sig = dir_.File("chmod.sig");
    testing_support::WriteFile(dir_.File("chmod"),
                               "#!/bin/bash\n"
                               "env > '" + env + ".tmp'\n"
                               "grep '^Sig' /proc/self/status > '" + sig + ".tmp'\n"
                               "mv '" + env + ".tmp' '" + env + "'\n"
                               "mv '" + sig + ".tmp' '" + sig + "'\n"
                               "exec /bin/chmod \"$@\"\n",
                               0755);
    return dir_.Path() + ":" + e2e::DefaultPath();
  }

  // The signal set `field` ("SigIgn", "SigBlk") that the stand-in chmod started with.
  std::optional<unsigned long long> ChmodSignals(const std::string& field) {
    return testing_support::SignalSetIn(ReadFile(dir_.File("chmod.sig")), field);
  }

  // The id by which a window manager matches `window` to its launch: on the window itself or on
  // its client leader, which stands for every window of the program.
  std::optional<std::string> StartupIdOf(Window window) {
    if (auto id = x_.TextProperty(window, "_NET_STARTUP_ID")) return id;
    const std::vector<unsigned long> leader = x_.NumbersProperty(window, "WM_CLIENT_LEADER");
    if (leader.size() != 1) return std::nullopt;
    return x_.TextProperty(leader[0], "_NET_STARTUP_ID");
  }

  testing_support::ScriptPathGuard guard_;
  testing_support::TempDir dir_;
  e2e::XSession x_;
};

// A desktop that starts the program with start-up notification waits for the "remove" message
// of that id; the window carries the id, so that the window manager can match it to the launch,
// and the launch's time as its user time, so that it gets the focus unless the user has moved on
// since. With the script path refused the box is the program's only window, and it is the one.
TEST_F(StartupSeenByTheDesktop, TheFirstWindowCarriesTheStartupIdAndItsRemoveMessageIsSent) {
  const struct {
    const char* what;
    bool refused;
  } rows[] = {{"the main window", false}, {"the refusal box, the only window", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::remove(runner::kScriptPath);
    if (row.refused) {
      ASSERT_EQ(::symlink(dir_.File("elsewhere").c_str(), runner::kScriptPath), 0);
    }
    x_.WatchStartupMessages();
    const std::string path = PathWithNotingChmod();
    Program program("", path, [] { return ::setenv("DESKTOP_STARTUP_ID", kStartupId, 1) == 0; });
    const auto window = x_.WaitForWindow(
        [&](const TopLevel& w) {
          return w.pid == program.Pid() && (row.refused ? w.name.empty() : w.name == kWindowCaption);
        },
        10s);
    ASSERT_TRUE(window) << "the window never appeared";
    EXPECT_EQ(StartupIdOf(window->id).value_or("(none)"), kStartupId);
    EXPECT_EQ(x_.NumbersProperty(window->id, "_NET_WM_USER_TIME"),
              std::vector<unsigned long>{kStartupTime});
    const std::string remove = "remove: ID=\"" + std::string(kStartupId) + "\"";
    EXPECT_TRUE(WaitFor([&] { return Contains(x_.StartupMessages(), remove); }, 5s))
        << "no " << remove << " reached the root window";
    if (!row.refused) {
      ASSERT_TRUE(WaitFor([&] { return !ReadFile(dir_.File("chmod.env")).empty(); }, 5s));
      EXPECT_EQ(ReadFile(dir_.File("chmod.env")).find("DESKTOP_STARTUP_ID"), std::string::npos)
          << "the launched chmod inherited the start-up id";
      x_.Close(window->id);
    } else {
      e2e::PressInBox(*window, "Return");
    }
    EXPECT_EQ(program.WaitForExit(5s), std::optional<int>(0));
    ::unlink(dir_.File("chmod.env").c_str());
  }
}

// The box with no main window behind it must be found in the task list: no skip-taskbar state,
// its title empty as it is, and the program's icon on it.
TEST_F(StartupSeenByTheDesktop, RefusalBoxWithoutAMainWindowStandsInTheTaskListWithTheIcon) {
  ASSERT_EQ(::symlink(dir_.File("elsewhere").c_str(), runner::kScriptPath), 0);
  Program program(e2e::DefaultPath());
  const auto box = x_.WaitForWindow([&](const TopLevel& w) { return w.pid == program.Pid(); }, 10s);
  ASSERT_TRUE(box) << "no message box appeared";
  EXPECT_EQ(box->name, "");
  EXPECT_FALSE(Contains(x_.AtomsProperty(box->id, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR"))
      << "the only window of the program is kept out of the task list";
  EXPECT_EQ(x_.PropertyItems(box->id, "_NET_WM_ICON"), 2u + 32u * 32u)
      << "the box does not carry the program's 32 x 32 icon";
  e2e::PressInBox(*box, "Return");
  EXPECT_EQ(program.WaitForExit(5s), std::optional<int>(0));
}

// The program notes the signals it inherited before the toolkit changes any: what its parent
// gave it passes to the programs it launches; what GTK set for the program itself (SIGPIPE
// ignored) and what the program set (SIGXFSZ ignored, SIGCHLD at its default) does not. The
// launcher's cases one by one are in its own tests.
TEST_F(StartupSeenByTheDesktop, LaunchedProgramsGetTheSignalsThatTheProgramInherited) {
  if (const auto emulator = testing_support::EmulatorSeenInProc()) GTEST_SKIP() << *emulator;
  auto bit = [](int signal) { return 1ull << (signal - 1); };
  const std::string path = PathWithNotingChmod();
  Program program("", path, [] {
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGXFSZ, SIG_DFL);
    ::signal(SIGHUP, SIG_IGN);
    ::signal(SIGCHLD, SIG_IGN);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    return ::sigprocmask(SIG_SETMASK, &blocked, nullptr) == 0;
  });
  ASSERT_TRUE(WaitFor([&] { return !ReadFile(dir_.File("chmod.sig")).empty(); }, 10s))
      << "the start-up launched no chmod";
  const auto ignored = ChmodSignals("SigIgn"), blocked = ChmodSignals("SigBlk");
  ASSERT_TRUE(ignored && blocked) << ReadFile(dir_.File("chmod.sig"));
  EXPECT_EQ(*ignored & bit(SIGPIPE), 0u) << "the launched program ignores SIGPIPE";
  EXPECT_EQ(*ignored & bit(SIGXFSZ), 0u) << "the launched program ignores SIGXFSZ";
  EXPECT_EQ(*ignored & bit(SIGHUP), bit(SIGHUP)) << "SIGHUP is not ignored as the parent left it";
  EXPECT_EQ(*ignored & bit(SIGCHLD), bit(SIGCHLD))
      << "SIGCHLD is not ignored as the parent left it";
  EXPECT_EQ(*blocked, bit(SIGUSR2)) << "the blocked signals are not as the parent left them";
  const auto window = x_.WaitForWindow(
      [&](const TopLevel& w) { return w.pid == program.Pid() && w.name == kWindowCaption; }, 10s);
  ASSERT_TRUE(window);
  x_.Close(window->id);
  EXPECT_EQ(program.WaitForExit(5s), std::optional<int>(0));
}

}  // namespace
