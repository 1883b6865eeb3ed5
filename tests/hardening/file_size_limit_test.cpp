// The real binary under a file-size limit, as `ulimit -f` sets one: a script write past the limit
// is the "Disk Full" report (the program does not die of SIGXFSZ), no half-written new file stays
// in /tmp, and the terminal it opens meets the limit with SIGXFSZ at its default.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "runner/fd.h"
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

using namespace std::chrono_literals;
using e2e::PressInBox;
using testing_support::FileMode;
using testing_support::ReadFile;
using testing_support::WaitFor;
using testing_support::WriteFile;

using testing_support::kWindowCaption;
const std::string kDiskFullReport = testing_support::LoggedBox(
    "knopfwerk", std::string("Disk Full.") + testing_support::kReportExplanation);
const std::string kPreviousScript = "#!/bin/bash\necho the user's previous script\n";

// The real binary with RLIMIT_FSIZE at `limit` bytes and a stand-in terminal. The message boxes
// it shows are noted by the dialog log module into a pipe, which no file-size limit applies to.
class LimitedProgram {
 public:
  LimitedProgram(rlim_t limit, const std::string& path_variable) : log_(OpenLog()) {
    program_.emplace(std::string(), path_variable, [this, limit] {
      rlimit fsize;
      if (::dup2(writer_.Get(), 9) != 9 || ::getrlimit(RLIMIT_FSIZE, &fsize) != 0) return false;
      fsize.rlim_cur = limit;
      if (::setrlimit(RLIMIT_FSIZE, &fsize) != 0) return false;
      ::setenv("GTK_MODULES", KNOPFWERK_DIALOG_LOG_MODULE, 1);
      ::setenv("KNOPFWERK_DIALOG_LOG", "/dev/fd/9", 1);
      return true;
    });
    writer_.Close();
  }

  pid_t Pid() const { return program_->Pid(); }
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout, int* signal = nullptr) {
    return program_->WaitForExit(timeout, signal);
  }

  // What the dialog log module has noted so far, waiting up to 5 s for `wanted`.
  std::string BoxesShown(const std::string& wanted) {
    WaitFor(
        [&] {
          char chunk[1024];
          ssize_t n;
          while ((n = ::read(log_.Get(), chunk, sizeof chunk)) > 0) boxes_.append(chunk, n);
          return boxes_.find(wanted) != std::string::npos;
        },
        5s);
    return boxes_;
  }

 private:
  // The pipe's reading end, kept here; its writing end goes to the child as descriptor 9.
  runner::Fd OpenLog() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return runner::Fd();
    writer_ = runner::Fd(ends[1]);
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    return runner::Fd(ends[0]);
  }

  runner::Fd writer_;
  runner::Fd log_;
  std::string boxes_;
  std::optional<e2e::Program> program_;
};

class FileSizeLimit : public ::testing::Test {
 protected:
  std::string PathVariable() { return bin_.Path() + ":/usr/bin:/bin"; }
  int TerminalStarts() { return terminal_.Starts(); }

  // The program's report box; when none comes, the failure says how the program ended.
  std::optional<e2e::TopLevel> WaitForBox(LimitedProgram& program) {
    auto box = x_.WaitForWindow(
        [&](const e2e::TopLevel& w) { return w.pid == program.Pid() && w.name != kWindowCaption; },
        10s);
    if (!box) {
      int signal = 0;
      program.WaitForExit(1s, &signal);
      ADD_FAILURE() << "no report appeared; the program ended by signal " << signal;
    }
    return box;
  }

  // One connection for all the tests: an X server without -noreset resets when its last client
  // leaves, and a test that connects in that moment finds none.
  static e2e::XSession& X() {
    static e2e::XSession session;
    return session;
  }

  testing_support::ScriptPathGuard guard_;
  testing_support::TempDir bin_, logs_;
  // Notes each start, then stays like a held xterm.
  testing_support::StandInTerminal terminal_{
      bin_.Path(), testing_support::StandInTerminal::kStaysOpen, logs_.File("xterm")};
  e2e::XSession& x_ = X();
};

std::vector<std::string> Leftovers() {
  return testing_support::LeftoverScriptFiles(runner::kScriptPath);
}

// `ulimit -f 0`: not one byte of the start-up script can be written.
TEST_F(FileSizeLimit, StartupWithoutRoomGivesTheDiskFullReportAndAbortEndsWithZero) {
  for (const bool script_there : {false, true}) {
    SCOPED_TRACE(script_there ? "a previous script at the path" : "no script at the path");
    if (testing_support::Exists(runner::kScriptPath)) {
      ASSERT_EQ(::unlink(runner::kScriptPath), 0);
    }
    if (script_there) WriteFile(runner::kScriptPath, kPreviousScript, 0700);

    LimitedProgram program(0, PathVariable());
    const auto box = WaitForBox(program);
    ASSERT_TRUE(box);
    EXPECT_EQ(program.BoxesShown(kDiskFullReport), kDiskFullReport);
    PressInBox(*box, "shift+Tab Return");  // from OK, the default, to Abort
    EXPECT_EQ(program.WaitForExit(10s), std::optional<int>(0)) << "no exit with status 0";

    if (script_there) {
      EXPECT_EQ(ReadFile(runner::kScriptPath), kPreviousScript);
      EXPECT_EQ(FileMode(runner::kScriptPath), 0700u);
    } else {
      EXPECT_FALSE(testing_support::Exists(runner::kScriptPath));
    }
    EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << "a half-written new file stayed in /tmp";
    EXPECT_EQ(TerminalStarts(), 0);
  }
}

// 256 bytes: the start-up form fits, a long command's form does not, and its second 256-byte
// piece would start right at the limit. After OK the program goes on, and a command that fits
// opens a terminal that meets the limit as programs do.
TEST_F(FileSizeLimit, StartPastTheLimitGivesTheReportAndTheProgramGoesOn) {
  LimitedProgram program(256, PathVariable());
  const auto window = x_.WaitForWindow(
      [&](const e2e::TopLevel& w) { return w.pid == program.Pid() && w.name == kWindowCaption; },
      10s);
  ASSERT_TRUE(window) << "the main window never appeared";
  ASSERT_TRUE(WaitFor([] { return FileMode(runner::kScriptPath) == 0700; }, 5s));
  auto enter = [&](const std::string& command) {
    const testing_support::Spot command_line = testing_support::MiddleOf("EditBefehl");
    const testing_support::Spot start = testing_support::MiddleOf("BitBtnStart");
    e2e::ClickAt(window->x + command_line.x, window->y + command_line.y);
    e2e::PressKeys("ctrl+a BackSpace");
    e2e::TypeText(command);
    e2e::ClickAt(window->x + start.x, window->y + start.y);
  };

  enter("echo eine Zeile, die mit dem Skript mehr als 256 Bytes ergibt");
  const auto box = WaitForBox(program);
  ASSERT_TRUE(box);
  EXPECT_EQ(program.BoxesShown(kDiskFullReport), kDiskFullReport);
  PressInBox(*box, "Return");
  EXPECT_TRUE(x_.WaitUntilGone([&](const e2e::TopLevel& w) { return w.id == box->id; }, 5s));
  EXPECT_EQ(ReadFile(runner::kScriptPath), "#!/bin/bash\n") << "the previous script was damaged";
  EXPECT_EQ(FileMode(runner::kScriptPath), 0700u);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << "a half-written new file stayed in /tmp";
  EXPECT_EQ(TerminalStarts(), 0) << "a terminal opened for a script that was not written";
  EXPECT_TRUE(testing_support::IgnoresSignal(program.Pid(), SIGXFSZ));

  enter("df -h");  // its form fits within the limit
  ASSERT_TRUE(WaitFor([&] { return TerminalStarts() == 1; }, 10s)) << "no terminal opened";
  const std::vector<pid_t> children = testing_support::ChildrenOf(program.Pid());
  ASSERT_EQ(children.size(), 1u);
  EXPECT_FALSE(testing_support::IgnoresSignal(children.front(), SIGXFSZ))
      << "the terminal ignores SIGXFSZ";
  ::kill(children.front(), SIGKILL);
  x_.Close(window->id);
  EXPECT_EQ(program.WaitForExit(10s), std::optional<int>(0));
}

}  // namespace
