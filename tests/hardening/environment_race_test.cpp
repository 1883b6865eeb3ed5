// No thread runs while the real binary changes its environment: glibc's unsetenv moves the
// entries of the environment unlocked, so a lookup in another thread (fontconfig's, started with
// Pango's font map) could miss a variable. A preloaded module notes each change with the
// number of threads, and holds fontconfig's start so that its thread is there while GTK starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "support/emulator.h"
#include "support/program.h"
#include "support/script_guard.h"
#include "support/temp_dir.h"
#include "support/x_session.h"

namespace {

using namespace std::chrono_literals;
using testing_support::ReadFile;

TEST(EnvironmentRace, NoThreadRunsWhileTheEnvironmentChanges) {
  // The threads are counted from /proc/self/status, where an emulator shows its own too.
  if (const auto emulator = testing_support::EmulatorSeenInProc()) GTEST_SKIP() << *emulator;
  const struct {
    const char* what;
    const char* name;
    const char* value;
  } rows[] = {
      {"started with start-up notification", "DESKTOP_STARTUP_ID", "knopfwerk-race_TIME1"},
      {"with GDK_NATIVE_WINDOWS, which GDK sets to \"\"", "GDK_NATIVE_WINDOWS", "1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    testing_support::ScriptPathGuard guard;
    testing_support::TempDir dir;
    const std::string log = dir.File("environment.log");
    e2e::XSession x;
    e2e::Program program("", e2e::DefaultPath(), [&] {
      return ::setenv(row.name, row.value, 1) == 0 &&
             ::setenv("KNOPFWERK_ENVIRONMENT_LOG", log.c_str(), 1) == 0 &&
             ::setenv("LD_PRELOAD", KNOPFWERK_ENVIRONMENT_WATCH_MODULE, 1) == 0;
    });
    const auto window = x.WaitForWindow(
        [&](const e2e::TopLevel& w) { return w.pid == program.Pid(); }, 20s);
    ASSERT_TRUE(window) << "the main window never appeared";
    x.Close(window->id);
    EXPECT_EQ(program.WaitForExit(10s), std::optional<int>(0));

    const std::string noted = ReadFile(log);
    EXPECT_NE(noted.find(row.name), std::string::npos)
        << "the change of " << row.name << " was not seen:\n" << noted;
    std::istringstream lines(noted);
    for (std::string line; std::getline(lines, line);)
      EXPECT_NE(line.find(" threads=1"), std::string::npos) << "changed while a thread ran: " << line;
  }
}

}  // namespace
