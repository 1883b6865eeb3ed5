#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <thread>

#include "runner/script_file.h"
#include "runner/script_path.h"
#include "support/expected_texts.h"
#include "support/panel_spots.h"
#include "support/process_probe.h"
#include "support/program.h"
#include "support/script_guard.h"
#include "support/stand_in_terminal.h"
#include "support/temp_dir.h"
#include "support/wait.h"
#include "support/x_session.h"

namespace {

using testing_support::WaitFor;

using namespace std::chrono_literals;
using e2e::PressInBox;
using e2e::Program;
using e2e::TopLevel;
using testing_support::FileMode;
using testing_support::ReadFile;
using testing_support::StandInTerminal;

using testing_support::kWindowCaption;

using testing_support::MiddleOf;
using testing_support::Spot;

// Spots count from the window's top left corner, so they stay valid wherever the window is placed:
// ClickOn turns a spot of (20, 30) in a window at (100, 50) into a click at (120, 80).
const Spot kCommandLine = MiddleOf("EditBefehl");
const Spot kStart = MiddleOf("BitBtnStart");
const Spot kAbort = MiddleOf("ButtonAbbruch");

// Goes by the window class alone and not by who started it, so an xterm left over from one test
// would count in the next; TearDown clears them for that reason.
bool IsTerminal(const TopLevel& w) { return w.klass == "XTerm"; }

class EndToEnd : public ::testing::Test {
 protected:
  // Runs after the test's local Program is destroyed. The check for a positive pid matters: kill
  // with 0 would signal the test's own process group.
  void TearDown() override {
    // A terminal that a test left open (closing the main window leaves it on purpose).
    for (const TopLevel& w : x_.MappedWindows())
      if (IsTerminal(w) && w.pid > 0) ::kill(w.pid, SIGKILL);
    x_.WaitUntilGone(IsTerminal, 3s);
  }

  // The caption alone could belong to another instance, hence the pid as well. A missing window is
  // recorded as a failure but does not stop the test, which goes on with a default TopLevel.
  TopLevel WaitForMainWindow(const Program& program) {
    auto window = x_.WaitForWindow(
        [&](const TopLevel& w) { return w.name == kWindowCaption && w.pid == program.Pid(); }, 10s);
    if (!window) ADD_FAILURE() << "the main window never appeared";
    return window.value_or(TopLevel{});
  }

  void ClickOn(const TopLevel& window, Spot spot) {
    e2e::ClickAt(window.x + spot.x, window.y + spot.y);
  }

  // The click gives the field the keyboard; emptying it first keeps the typed text from being
  // mixed with a command already there.
  void EnterCommand(const TopLevel& window, const std::string& command) {
    ClickOn(window, kCommandLine);
    e2e::PressKeys("ctrl+a BackSpace");
    e2e::TypeText(command);
  }

  // A message box of `program`: any window of it other than the main window.
  std::optional<TopLevel> WaitForMessageBox(const Program& program) {
    return x_.WaitForWindow(
        [&](const TopLevel& w) { return w.pid == program.Pid() && w.name != kWindowCaption; }, 10s);
  }

  // Declared first, so it is set up before the other members and destroyed after them.
  testing_support::ScriptPathGuard guard_;
  testing_support::TempDir dir_;
  e2e::XSession x_;
};

TEST_F(EndToEnd, TypedCommandRunsInARealTerminalThatAbortEnds) {
  Program program(e2e::DefaultPath());
  const TopLevel window = WaitForMainWindow(program);
  ASSERT_TRUE(WaitFor([] { return FileMode(runner::kScriptPath) == 0700; }, 5s))
      << "the start-up did not leave an executable script of mode 700";

  // The file appears only if the command was executed, which an open terminal window alone would
  // not show.
  const std::string marker = dir_.File("marker");
  EnterCommand(window, "touch " + marker);
  ClickOn(window, kStart);
  ASSERT_TRUE(x_.WaitForWindow(IsTerminal, 10s)) << "no terminal opened";
  EXPECT_TRUE(WaitFor([&] { return ::access(marker.c_str(), F_OK) == 0; }, 10s))
      << "the terminal did not run the command";
  EXPECT_EQ(FileMode(runner::kScriptPath), 0700u) << "a rewrite lost the execute permission";

  // The first terminal is still open here. That no second one comes cannot be waited for, so a
  // second is allowed for it to show up before the windows are counted.
  ClickOn(window, kStart);
  std::this_thread::sleep_for(1s);
  int terminals = 0;
  for (const TopLevel& w : x_.MappedWindows()) terminals += IsTerminal(w);
  EXPECT_EQ(terminals, 1) << "a second Start while the terminal runs opened another one";

  ClickOn(window, kAbort);
  EXPECT_TRUE(x_.WaitUntilGone(IsTerminal, 5s)) << "\"Ende / Abbruch\" left the terminal open";

  x_.Close(window.id);
  EXPECT_EQ(program.WaitForExit(5s), std::optional<int>(0));
}

// The `watch` programs that the terminal's script started. Each second watch forks a child that
// bears watch's name until it execs the command, so a child of a watch is not counted.
int RunningWatches(pid_t terminal) {
  const std::vector<testing_support::ProcessEntry> below = testing_support::DescendantsOf(terminal);
  int watches = 0;
  for (const testing_support::ProcessEntry& p : below) {
    // A watch that has ended but is not yet reaped still has its entry, in state Z, and must not
    // count as running.
    if (p.name != "watch" || p.state == 'Z') continue;
    // With a shell 400, its watch 500 and that watch's fork 501, also still named watch, 500
    // counts because its parent is no watch, 501 does not, and the result is 1.
    bool forked_by_watch = false;
    for (const testing_support::ProcessEntry& q : below)
      forked_by_watch = forked_by_watch || (q.pid == p.parent && q.name == "watch");
    watches += !forked_by_watch;
  }
  return watches;
}

TEST_F(EndToEnd, ButtonsClickedWithTheMouseFillTheCommandLineAndTheTerminalRunsIt) {
  Program program(e2e::DefaultPath());
  const TopLevel window = WaitForMainWindow(program);
  ASSERT_TRUE(WaitFor([] { return FileMode(runner::kScriptPath) == 0700; }, 5s));
  // Three buttons in a row: each must replace the text of the one before, so that only the last
  // command reaches the script.
  ClickOn(window, MiddleOf("Button_man"));
  ClickOn(window, MiddleOf("Button_df"));
  ClickOn(window, MiddleOf("Button_sync"));  // sync & watch -n 1 grep -e Dirty: /proc/meminfo
  ClickOn(window, kStart);
  const auto terminal = x_.WaitForWindow(IsTerminal, 10s);
  ASSERT_TRUE(terminal) << "no terminal opened";
  ASSERT_GT(terminal->pid, 0) << "the terminal's window does not name its process";
  const std::string script = ReadFile(runner::kScriptPath);
  // The newlines at both ends demand a line of its own; a command joined to an earlier button's
  // text would not match.
  EXPECT_NE(script.find("\nsync & watch -n 1 grep -e Dirty: /proc/meminfo\n"), std::string::npos)
      << "the last button's command is not what Start wrote:\n"
      << script;
  const pid_t terminal_pid = terminal->pid;
  EXPECT_TRUE(WaitFor([&] { return RunningWatches(terminal_pid) >= 1; }, 10s))
      << "the terminal did not run it";
  // The wait above ends at the first watch, so a second run gets time to appear before the exact
  // count.
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(RunningWatches(terminal_pid), 1)
      << "the shown command line ran the command a second time";
  ClickOn(window, kAbort);
  EXPECT_TRUE(x_.WaitUntilGone(IsTerminal, 5s));
  x_.Close(window.id);
  EXPECT_EQ(program.WaitForExit(5s), std::optional<int>(0));
}

TEST_F(EndToEnd, ClosingTheWindowExitsZeroAndLeavesTheTerminalOpen) {
  Program program(e2e::DefaultPath());
  const TopLevel window = WaitForMainWindow(program);
  ASSERT_TRUE(WaitFor([] { return FileMode(runner::kScriptPath) == 0700; }, 5s));
  EnterCommand(window, "echo still here");
  ClickOn(window, kStart);
  ASSERT_TRUE(x_.WaitForWindow(IsTerminal, 10s)) << "no terminal opened";

  x_.Close(window.id);
  EXPECT_EQ(program.WaitForExit(5s), std::optional<int>(0));
  // A terminal that ends along with the program may take a moment to vanish; looking at once could
  // still find its window.
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(x_.WaitForWindow(IsTerminal, 1s)) << "the terminal went with the main window";
  EXPECT_EQ(ReadFile(runner::kScriptPath).find("echo still here") != std::string::npos, true)
      << "the script file did not stay in /tmp";
}

TEST_F(EndToEnd, MissingChmodIsReportedBeforeTheWindowAndAbortEndsWithZero) {
  // A PATH with an xterm but no chmod.
  StandInTerminal(dir_.Path(), StandInTerminal::kClosesAtOnce);
  Program program(dir_.Path());
  const auto report = WaitForMessageBox(program);
  ASSERT_TRUE(report) << "no report appeared";
  EXPECT_EQ(report->name, "knopfwerk");
  // Searched by caption without a pid, and only briefly, since the window is expected to be
  // absent.
  EXPECT_FALSE(x_.WaitForWindow([](const TopLevel& w) { return w.name == kWindowCaption; }, 100ms))
      << "the main window showed before the report was answered";
  PressInBox(*report, "shift+Tab Return");  // from OK, the default, to Abort
  EXPECT_EQ(program.WaitForExit(5s), std::optional<int>(0));
  EXPECT_FALSE(x_.WaitForWindow([](const TopLevel& w) { return w.name == kWindowCaption; }, 200ms));
}

TEST_F(EndToEnd, MissingChmodReportThenOkOpensTheWindow) {
  StandInTerminal(dir_.Path(), StandInTerminal::kClosesAtOnce);
  Program program(dir_.Path());
  const auto report = WaitForMessageBox(program);
  ASSERT_TRUE(report) << "no report appeared";
  PressInBox(*report, "Return");
  // After OK the missing chmod is no obstacle: the same start goes on to the main window.
  const TopLevel window = WaitForMainWindow(program);
  x_.Close(window.id);
  EXPECT_EQ(program.WaitForExit(5s), std::optional<int>(0));
}

// What the user sees of a refused script path; that the link and its target stay as they were
// is the script file's own case.
TEST_F(EndToEnd, SymbolicLinkAtTheScriptPathGivesTheBoxAndExitZero) {
  const std::string target = dir_.File("precious");
  testing_support::WriteFile(target, "do not touch\n", 0644);
  // The link must be in place before the program starts, because the path is refused during
  // start-up.
  ASSERT_EQ(::symlink(target.c_str(), runner::kScriptPath), 0);

  Program program(e2e::DefaultPath());
  const auto box = WaitForMessageBox(program);
  ASSERT_TRUE(box) << "no message box appeared";
  EXPECT_EQ(box->name, "");
  PressInBox(*box, "Return");
  EXPECT_EQ(program.WaitForExit(5s), std::optional<int>(0));
  EXPECT_EQ(ReadFile(target), "do not touch\n") << "the user's file was written";
}

// Children of `parent` that have not ended (an ended one waits, unreaped, for the next Start).
int LiveChildren(pid_t parent) {
  int live = 0;
  // Descendants include grandchildren, such as a command run by the terminal's shell; comparing
  // the parent keeps only direct children.
  for (const testing_support::ProcessEntry& p : testing_support::DescendantsOf(parent))
    live += p.parent == parent && p.state != 'Z';
  return live;
}

TEST_F(EndToEnd, AnInheritedIgnoredSigchldIsResetSoStartWorksAgainAndAgain) {
  // A terminal that the user closes at once, so that every Start must find the last one ended.
  const StandInTerminal terminal(dir_.Path(), StandInTerminal::kClosesAtOnce);
  // PATH holds nothing but this directory, so without the link the missing chmod report would come
  // up in place of the main window.
  ASSERT_EQ(::symlink("/bin/chmod", dir_.File("chmod").c_str()), 0);
  Program program(dir_.Path(), /*ignore_sigchld=*/true);
  const TopLevel window = WaitForMainWindow(program);
  const auto ignored = testing_support::SignalSet(program.Pid(), "SigIgn");
  ASSERT_TRUE(ignored) << "the program is gone";
  // Signal n is bit n - 1 of the set: where SIGCHLD is 17, the mask is 1 shifted by 16, or
  // 0x10000.
  EXPECT_EQ(*ignored & (1ull << (SIGCHLD - 1)), 0u) << "knopfwerk still ignores SIGCHLD";
  // While SIGCHLD is ignored, the kernel discards ended children and waiting for them gives no
  // status; only the second and third rounds depend on an earlier terminal's end being noticed.
  for (int i = 1; i <= 3; ++i) {
    ClickOn(window, kStart);
    EXPECT_TRUE(WaitFor([&] { return terminal.Starts() == i; }, 5s))
        << "Start number " << i << " opened no terminal";
    // The next Start finds the last terminal ended only once it has really ended.
    EXPECT_TRUE(WaitFor([&] { return LiveChildren(program.Pid()) == 0; }, 5s))
        << "the stand-in terminal number " << i << " did not end";
  }
  x_.Close(window.id);
  EXPECT_EQ(program.WaitForExit(5s), std::optional<int>(0));
}

}  // namespace
