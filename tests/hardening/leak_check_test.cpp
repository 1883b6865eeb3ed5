// A whole run of the sanitized binary under LeakSanitizer: start, Start with a stand-in
// terminal, "Ende / Abbruch", close. Only the toolkit's one-time allocations (lsan.supp) may stay
// unfreed; any other leak makes LeakSanitizer write a report and the exit status non-zero.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "runner/script_file.h"
#include "runner/script_path.h"
#include "support/expected_texts.h"
#include "support/panel_spots.h"
#include "support/process_probe.h"
#include "support/program.h"
#include "support/script_guard.h"
#include "support/temp_dir.h"
#include "support/wait.h"
#include "support/x_session.h"

namespace {

using testing_support::WaitFor;

using namespace std::chrono_literals;
using testing_support::ReadFile;

using testing_support::kWindowCaption;

// The reports LeakSanitizer wrote (one file per process that had something to say).
std::string Reports(const std::string& folder) {
  std::string all;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(d))
      if (std::string(e->d_name).rfind("lsan.", 0) == 0) all += ReadFile(folder + "/" + e->d_name);
    ::closedir(d);
  }
  return all;
}

class LeakCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::StandInProgram(
        bin_.Path(), "xterm", "echo \"$*\" >> '" + bin_.File("xterm.log") + "'\nexec sleep 600");
  }
  void TearDown() override {
    ::unsetenv("ASAN_OPTIONS");
    ::unsetenv("LSAN_OPTIONS");
  }

  // The environment the program is started with: full stacks, so that a suppression matches
  // only where a toolkit library really is on the stack, and reports into `reports_`.
  void CheckLeaks(bool with_suppressions) {
    ::setenv("ASAN_OPTIONS",
             ("detect_leaks=1:fast_unwind_on_malloc=0:log_path=" + reports_.File("lsan")).c_str(),
             1);
    ::setenv("LSAN_OPTIONS", with_suppressions ? "suppressions=" KNOPFWERK_LSAN_SUPPRESSIONS : "",
             1);
  }

  e2e::TopLevel MainWindow(const e2e::Program& program) {
    const auto window = x_.WaitForWindow(
        [&](const e2e::TopLevel& w) { return w.name == kWindowCaption && w.pid == program.Pid(); },
        20s);
    if (!window) ADD_FAILURE() << "the main window never appeared";
    return window.value_or(e2e::TopLevel{});
  }

  testing_support::ScriptPathGuard guard_;
  testing_support::TempDir bin_, reports_;
  e2e::XSession x_;
};

TEST_F(LeakCheck, StartStartAbortAndCloseLeakNothingOfOurs) {
  CheckLeaks(true);
  e2e::Program program(bin_.Path() + ":" + e2e::DefaultPath());
  const e2e::TopLevel window = MainWindow(program);
  ASSERT_TRUE(WaitFor([] { return testing_support::FileMode(runner::kScriptPath) == 0700; }, 10s));

  // Start (the command line holds "man man"), then abort, as the mouse does it.
  const testing_support::Spot start = testing_support::MiddleOf("BitBtnStart");
  const testing_support::Spot abort = testing_support::MiddleOf("ButtonAbbruch");
  e2e::ClickAt(window.x + start.x, window.y + start.y);
  ASSERT_TRUE(WaitFor([&] { return !ReadFile(bin_.File("xterm.log")).empty(); }, 10s))
      << "Start opened no terminal";
  e2e::ClickAt(window.x + abort.x, window.y + abort.y);
  EXPECT_TRUE(WaitFor(
      [&] {
        return testing_support::RunAndRead("pgrep -f -x 'sleep 600' -P " +
                                           std::to_string(program.Pid())) == "";
      },
      10s))
      << "abort left the terminal";

  x_.Close(window.id);
  EXPECT_EQ(program.WaitForExit(60s), std::optional<int>(0));
  // With print_suppressions (on by default) the report names what the suppressions kept quiet.
  const std::string reports = Reports(reports_.Path());
  EXPECT_EQ(reports.find("ERROR:"), std::string::npos) << reports;
  std::printf("%s", reports.c_str());
}

// Without the suppressions the same binary reports the toolkit's one-time blocks: the check is
// alive, and the suppressions are what keeps it quiet above.
TEST_F(LeakCheck, WithoutSuppressionsTheToolkitsOwnBlocksAreReported) {
  CheckLeaks(false);
  e2e::Program program(bin_.Path() + ":" + e2e::DefaultPath());
  const e2e::TopLevel window = MainWindow(program);
  x_.Close(window.id);
  const std::optional<int> status = program.WaitForExit(60s);
  const std::string reports = Reports(reports_.Path());
  EXPECT_NE(status, std::optional<int>(0));
  EXPECT_NE(reports.find("ERROR: LeakSanitizer: detected memory leaks"), std::string::npos);
  EXPECT_NE(reports.find("libfontconfig.so"), std::string::npos) << reports;
}

}  // namespace
