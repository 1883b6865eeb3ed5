// What the desktop sees of the real binary's start: start-up notification, the refusal box as the
// program's only window, and the signal dispositions that its launched programs get.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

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
  unsigned long long ChmodSignals(const std::string& field) {
    const std::string status = ReadFile(dir_.File("chmod.sig"));
    const auto at = status.find(field + ":");
    return at == std::string::npos ? ~0ull : std::stoull(status.substr(at + field.size() + 1),
                                                         nullptr, 16);
  }

  testing_support::ScriptPathGuard guard_;
  testing_support::TempDir dir_;
  e2e::XSession x_;
};

// A desktop that starts the program with start-up notification waits for the "remove" message
// of that id; the window carries the id, so that the window manager can match it to the launch.
// With the script path refused the box is the program's only window, and it is the one.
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
    EXPECT_EQ(x_.TextProperty(window->id, "_NET_STARTUP_ID").value_or("(none)"), kStartupId);
    const std::string remove = "remove: ID=\"" + std::string(kStartupId) + "\"";
    EXPECT_TRUE(WaitFor([&] { return Contains(x_.StartupMessages(), remove); }, 5s))
        << "no " << remove << " reached the root window";
    if (!row.refused) {
      ASSERT_TRUE(WaitFor([&] { return !ReadFile(dir_.File("chmod.env")).empty(); }, 5s));
      EXPECT_EQ(ReadFile(dir_.File("chmod.env")).find("DESKTOP_STARTUP_ID"), std::string::npos)
          << "the launched chmod inherited the start-up id";
      x_.Close(window->id);
    } else {
      e2e::ClickAt(window->x + window->width / 2, window->y + 5);
      e2e::PressKeys("Return");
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
  e2e::ClickAt(box->x + box->width / 2, box->y + 5);
  e2e::PressKeys("Return");
  EXPECT_EQ(program.WaitForExit(5s), std::optional<int>(0));
}

// What the program's parent gave it passes to the programs it launches; what GTK set for the
// program itself (SIGPIPE ignored) and what the program set (SIGXFSZ ignored) does not.
TEST_F(StartupSeenByTheDesktop, LaunchedProgramsGetTheSignalsThatTheProgramInherited) {
  if (const auto emulator = testing_support::EmulatorSeenInProc()) GTEST_SKIP() << *emulator;
  const unsigned long long pipe = 1ull << (SIGPIPE - 1), xfsz = 1ull << (SIGXFSZ - 1),
                           hup = 1ull << (SIGHUP - 1), usr2 = 1ull << (SIGUSR2 - 1);
  const struct {
    const char* what;
    bool nohup;       // started with SIGHUP ignored
    bool block_usr2;  // started with SIGUSR2 blocked
  } rows[] = {
      {"a plain start", false, false},
      {"under nohup", true, false},
      {"with a blocked signal", false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ::unlink(dir_.File("chmod.sig").c_str());
    const std::string path = PathWithNotingChmod();
    Program program("", path, [&] {
      ::signal(SIGPIPE, SIG_DFL);
      ::signal(SIGXFSZ, SIG_DFL);
      ::signal(SIGHUP, row.nohup ? SIG_IGN : SIG_DFL);
      sigset_t blocked;
      sigemptyset(&blocked);
      if (row.block_usr2) sigaddset(&blocked, SIGUSR2);
      return ::sigprocmask(SIG_SETMASK, &blocked, nullptr) == 0;
    });
    ASSERT_TRUE(WaitFor([&] { return !ReadFile(dir_.File("chmod.sig")).empty(); }, 10s))
        << "the start-up launched no chmod";
    const unsigned long long ignored = ChmodSignals("SigIgn");
    EXPECT_EQ(ignored & pipe, 0u) << "the launched program ignores SIGPIPE";
    EXPECT_EQ(ignored & xfsz, 0u) << "the launched program ignores SIGXFSZ";
    EXPECT_EQ(ignored & hup, row.nohup ? hup : 0u) << "SIGHUP is not as the parent left it";
    EXPECT_EQ(ChmodSignals("SigBlk") & usr2, row.block_usr2 ? usr2 : 0u)
        << "the blocked signals are not as the parent left them";
    const auto window = x_.WaitForWindow(
        [&](const TopLevel& w) { return w.pid == program.Pid() && w.name == kWindowCaption; }, 10s);
    ASSERT_TRUE(window);
    x_.Close(window->id);
    EXPECT_EQ(program.WaitForExit(5s), std::optional<int>(0));
  }
}

}  // namespace
