#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "runner/script_file.h"
#include "runner/script_path.h"
#include "support/emulator.h"
#include "support/expected_texts.h"
#include "support/process_probe.h"
#include "support/wait.h"
#include "support/window_fixture.h"
#include "toolkit/command_line.h"

namespace {

using namespace std::chrono_literals;
using testing_support::Answer;
using testing_support::CommandFormLines;
using testing_support::DialogAnswerer;
using testing_support::Joined;
using testing_support::kCommandStarted;
using testing_support::kGreeting;
using testing_support::kReportExplanation;
using testing_support::kStartupForm;
using testing_support::PlainCommandForm;
using testing_support::PumpUntil;
using testing_support::ReadFile;

// Signal 0 only probes. An ended child that has not been reaped still counts as alive, so false
// means that it is both gone and reaped.
bool Alive(pid_t pid) { return ::kill(pid, 0) == 0; }

// Whether a child of this process has ended, leaving it unreaped.
bool Ended(pid_t pid) {
  // With WNOHANG, waitid also returns 0 when the child is still running; the zeroed si_pid tells
  // that case apart. WNOWAIT leaves the child for the launcher to reap.
  siginfo_t info{};
  return ::waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

class StartAndAbort : public testing_support::WindowTest {
 protected:
  void Type(const std::string& text) { toolkit::SetEditText(Widget("EditBefehl"), text); }
  bool WaitForTerminalStarts(int n) {
    // Waiting for at least n and then comparing for equality makes a surplus start fail at once
    // instead of running into the timeout.
    return PumpUntil([&] { return TerminalStarts() >= n; }) && TerminalStarts() == n;
  }
  // Opens the window once its start-up has settled, and starts "df -h" in a terminal.
  pid_t OpenAndStartDf() {
    OpenWindow();
    WaitForStartupChild();
    Type("df -h");
    Click("BitBtnStart");
    // A helper that returns a value cannot use ASSERT, so the failure is only recorded here and
    // the callers stop on HasFailure().
    EXPECT_TRUE(WaitForTerminalStarts(1)) << "the terminal was not started once";
    return Form().Process().ChildPid();
  }
};

TEST_F(StartAndAbort, StartWritesTheCommandFormEnablesAbortAndOpensTheTerminal) {
  OpenWindow();
  WaitForStartupChild();
  Type("df -h");
  Click("BitBtnStart");
  // The script is read straight after the click, with no wait, so it has to be complete before the
  // click's handler returns.
  const std::string script = ReadFile(runner::kScriptPath);
  EXPECT_EQ(script, PlainCommandForm("df -h"));
  EXPECT_TRUE(AbortEnabled());
  EXPECT_EQ(Status(), kCommandStarted);
  ASSERT_TRUE(WaitForTerminalStarts(1)) << "the terminal was not started once";
  EXPECT_EQ(LastTerminalArguments(), "-hold -sb -right -geometry 180x50 -e /tmp/./knopfwerk.sh");
}

TEST_F(StartAndAbort, SecondStartWhileTheTerminalRunsOpensNoSecondAndSaysItStartedNothing) {
  const pid_t terminal = OpenAndStartDf();
  ASSERT_FALSE(HasFailure());

  Type("uname -a");
  Click("BitBtnStart");
  // That nothing happens cannot be waited for as a condition; the pause gives a wrongly launched
  // second terminal time to show up in the count.
  std::this_thread::sleep_for(300ms);
  testing_support::PumpPending();
  EXPECT_EQ(TerminalStarts(), 1) << "a second terminal opened";
  EXPECT_EQ(Form().Process().ChildPid(), terminal);
  EXPECT_TRUE(Alive(terminal)) << "the open terminal was disturbed";
  // The script is rewritten even though no terminal opens for it.
  EXPECT_EQ(ReadFile(runner::kScriptPath), PlainCommandForm("uname -a"));
  EXPECT_EQ(Status(), testing_support::kTerminalStillOpen)
      << "a Start that opened no terminal was announced as started";
  EXPECT_TRUE(AbortEnabled()) << "the open terminal can no longer be ended from the window";
}

TEST_F(StartAndAbort, StartAfterTheUserClosedTheTerminalOpensANewOneAndSaysSo) {
  const pid_t terminal = OpenAndStartDf();
  ASSERT_FALSE(HasFailure());
  // This extra Start changes the status to the "still open" text, so that the started message
  // expected further down must come from the last Start.
  Click("BitBtnStart");
  ASSERT_EQ(Status(), testing_support::kTerminalStillOpen);

  // Closing the terminal window ends xterm; the launcher learns of it at the next Start.
  ASSERT_EQ(::kill(terminal, SIGTERM), 0);
  // The wait must not reap the child: the launcher has to find the ended terminal by itself at the
  // next Start.
  ASSERT_TRUE(PumpUntil([&] { return Ended(terminal); })) << "the terminal did not end";
  Type("uname -a");
  Click("BitBtnStart");
  EXPECT_TRUE(WaitForTerminalStarts(2)) << "no new terminal after the old one was closed";
  EXPECT_NE(Form().Process().ChildPid(), terminal);
  EXPECT_TRUE(Form().Process().ProcessRunning());
  EXPECT_EQ(Status(), kCommandStarted);
  EXPECT_EQ(ReadFile(runner::kScriptPath), PlainCommandForm("uname -a"));
  EXPECT_TRUE(AbortEnabled());
}

TEST_F(StartAndAbort, ACommandOfBlanksIsACommand) {
  OpenWindow();
  WaitForStartupChild();
  Type("   ");
  Click("BitBtnStart");
  // The blanks are neither trimmed nor taken for an empty command; the echo line quotes them so
  // that the shell keeps all three.
  EXPECT_EQ(ReadFile(runner::kScriptPath), Joined(CommandFormLines("echo Befehl: '   '", "   ")));
  EXPECT_TRUE(WaitForTerminalStarts(1));
}

TEST_F(StartAndAbort, EmptyCommandShowsTheInformationBoxAndStartsAfresh) {
  // Both ways of dismissing the box, its button and the window's close control, must lead to the
  // same fresh start.
  for (const Answer& answer : {Answer::Press("OK"), Answer::CloseControl()}) {
    const pid_t terminal = OpenAndStartDf();
    ASSERT_FALSE(HasFailure());

    Type("");
    // The answerer has to exist before the click, because the box is modal and the click returns
    // only once it has been answered.
    DialogAnswerer answers({answer});
    Click("BitBtnStart");
    ASSERT_EQ(answers.Seen().size(), 1u) << "no information box";
    const auto& box = answers.Seen()[0];
    EXPECT_EQ(box.title, "Information");
    EXPECT_EQ(box.text, "Fehler: Kein Befehl eingegeben!");
    EXPECT_EQ(box.kind, GTK_MESSAGE_INFO);
    EXPECT_EQ(box.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(box.default_button, "OK");
    EXPECT_TRUE(box.modal);

    EXPECT_EQ(CommandLine(), "man man");
    EXPECT_FALSE(AbortEnabled());
    // The fresh start replaces the "df -h" script with the start-up's form again.
    EXPECT_EQ(ReadFile(runner::kScriptPath), kStartupForm);
    EXPECT_EQ(Status(), kGreeting);
    // The re-run start-up's chmod waits: the terminal still counts as running.
    EXPECT_EQ(Form().Process().ChildPid(), terminal);
    EXPECT_TRUE(Alive(terminal));
    // The second round opens its own window and expects exactly one terminal start, so this
    // round's terminal is ended and its log removed.
    Form().Process().TerminateProcess();
    ::unlink(bin_.File("xterm.log").c_str());
  }
}

TEST_F(StartAndAbort, AbortEndsTheTerminalAndTheNextStartOpensANewOne) {
  const pid_t terminal = OpenAndStartDf();
  ASSERT_FALSE(HasFailure());

  Click("ButtonAbbruch");
  // There is no wait here: the abort has to end and reap the terminal before its click returns.
  EXPECT_FALSE(Alive(terminal)) << "the terminal is still there, or was not reaped";
  // errno still stems from the kill inside Alive. ESRCH means that no such process exists, whereas
  // EPERM would mean that one does.
  EXPECT_EQ(errno, ESRCH);
  EXPECT_FALSE(AbortEnabled());
  EXPECT_EQ(Status(), "Ende / Abbruch angefordert.");

  Click("BitBtnStart");
  EXPECT_TRUE(WaitForTerminalStarts(2)) << "no new terminal after the abort";
}

TEST_F(StartAndAbort, AfterTheUserClosedTheTerminalAbortAndStartWorkAgain) {
  // This terminal "is closed by the user" at once.
  testing_support::StandInTerminal(bin_.Path(), testing_support::StandInTerminal::kClosesAtOnce);
  const pid_t terminal = OpenAndStartDf();
  ASSERT_FALSE(HasFailure());
  // Ended, and waiting unreaped for the launcher to ask.
  ASSERT_TRUE(testing_support::WaitFor(
      [&] {
        // Reading the state from the process table leaves the zombie in place. A terminal that was
        // already reaped would not be listed, and the wait would run out after five seconds.
        for (const testing_support::ProcessEntry& p : testing_support::DescendantsOf(::getpid()))
          if (p.pid == terminal) return p.state == 'Z';
        return false;
      },
      5s))
      << "the stand-in terminal did not end";

  Click("ButtonAbbruch");
  EXPECT_FALSE(AbortEnabled());
  EXPECT_EQ(Status(), "Ende / Abbruch angefordert.");
  EXPECT_FALSE(Form().Process().ProcessRunning());
  int status;
  // -1 means that the process is no longer a child of ours. An unreaped terminal would give its
  // own pid, and a running one 0.
  EXPECT_EQ(::waitpid(terminal, &status, WNOHANG), -1) << "the ended terminal was not reaped";

  Click("BitBtnStart");
  EXPECT_TRUE(WaitForTerminalStarts(2));
}

TEST_F(StartAndAbort, MissingXtermIsReportedAndLeavesAbortEnabledAndTheStatusAlone) {
  // A PATH with chmod but without any xterm.
  testing_support::TempDir only_chmod;
  // The start-up runs chmod through the PATH, so it must be found there for xterm to be the only
  // missing program.
  ASSERT_EQ(::symlink("/bin/chmod", only_chmod.File("chmod").c_str()), 0);
  environment_.Set("PATH", only_chmod.Path());
  OpenWindow();
  WaitForStartupChild();
  Type("df -h");
  DialogAnswerer answers({Answer::Press("OK")});
  Click("BitBtnStart");
  ASSERT_EQ(answers.Seen().size(), 1u) << "no report";
  EXPECT_EQ(answers.Seen()[0].title, "knopfwerk");
  EXPECT_EQ(answers.Seen()[0].text,
            std::string("Executable not found: \"xterm\".") + kReportExplanation);
  EXPECT_TRUE(answers.Seen()[0].above_main_window) << "the report is not kept above the window";
  EXPECT_TRUE(AbortEnabled());
  EXPECT_EQ(Status(), kGreeting);
  // The script is written before xterm is looked up, so it holds the new command although the
  // launch failed.
  EXPECT_EQ(ReadFile(runner::kScriptPath), PlainCommandForm("df -h"));
  EXPECT_FALSE(Form().Process().ProcessRunning());
}

TEST_F(StartAndAbort, XtermThatCannotBeExecutedIsReportedAndTheNextStartTriesAgain) {
  // Under an emulator that hides a failed exec the launcher could not see the error this test
  // waits for.
  if (const auto emulator = testing_support::EmulatorHidesFailedExec()) GTEST_SKIP() << *emulator;
  // Mode 0644 lets the file be found on the PATH but not executed, which yields "Permission
  // denied" and not the "not found" report.
  testing_support::WriteFile(bin_.File("xterm"), "not a program\n", 0644);
  OpenWindow();
  WaitForStartupChild();
  Type("df -h");
  DialogAnswerer answers({Answer::Press("OK")});
  Click("BitBtnStart");
  ASSERT_EQ(answers.Seen().size(), 1u) << "the failed start was not reported";
  EXPECT_EQ(answers.Seen()[0].text,
            std::string("Failed to execute \"xterm\": Permission denied.") + kReportExplanation);
  EXPECT_FALSE(Form().Process().ProcessRunning());
  EXPECT_EQ(Status(), kGreeting) << "a failed start was announced as started";

  testing_support::StandInProgram(
      bin_.Path(), "xterm", "echo \"$*\" >> '" + bin_.File("xterm.log") + "'\nexec sleep 600");
  Click("BitBtnStart");
  EXPECT_TRUE(WaitForTerminalStarts(1));
  EXPECT_EQ(Status(), kCommandStarted);
}

TEST_F(StartAndAbort, ClickOnTheFreePanelChangesNothing) {
  TFormknopfwerk& form = OpenWindow();
  GdkWindow* panel = gtk_widget_get_window(Widget("PanelComputer"));
  // The point 700, 450 lies on free panel, clear of the controls; press and release together make
  // a full click.
  ASSERT_TRUE(gdk_test_simulate_button(panel, 700, 450, 1, GdkModifierType(0), GDK_BUTTON_PRESS));
  ASSERT_TRUE(gdk_test_simulate_button(panel, 700, 450, 1, GdkModifierType(0), GDK_BUTTON_RELEASE));
  testing_support::PumpPending();
  EXPECT_EQ(CommandLine(), "man man");
  EXPECT_EQ(Status(), kGreeting);
  EXPECT_FALSE(AbortEnabled());
  (void)form;
}

// The terminal gets the standard descriptors and nothing of the program's: not the X
// connection, not the toolkit's wake-up descriptors, not the script file, not the launch's report
// pipe. What this test process itself inherited without close-on-exec from whoever started it
// (a pipe of the test runner, say) passes on, as for any program; a socket, an event descriptor
// or the script never may.
class Inheritance : public testing_support::WindowTest {};

// Maps each descriptor above 2 that would survive an exec to the target of its /proc link. If the
// directory cannot be opened the map is empty, and then no descriptor counts as brought in from
// outside.
std::map<int, std::string> InheritableDescriptors() {
  std::map<int, std::string> found;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    // The scan's own directory descriptor appears in the listing and is left out below.
    const int own = ::dirfd(d);
    while (dirent* e = ::readdir(d)) {
      if (e->d_name[0] == '.') continue;
      const int fd = std::atoi(e->d_name);
      const int flags = ::fcntl(fd, F_GETFD);
      char target[4096];
      // readlinkat writes no terminating null, so the string is built from the returned length.
      const ssize_t n = ::readlinkat(own, e->d_name, target, sizeof target);
      if (fd > 2 && fd != own && flags >= 0 && !(flags & FD_CLOEXEC) && n > 0)
        found[fd] = std::string(target, static_cast<std::size_t>(n));
    }
    ::closedir(d);
  }
  return found;
}

// rfind with position 0 matches only at the beginning, while the script's name may stand anywhere
// in the path.
bool NeverInherited(const std::string& target) {
  return target.rfind("socket:", 0) == 0 || target.rfind("anon_inode:", 0) == 0 ||
         target.find("knopfwerk.sh") != std::string::npos;
}

TEST_F(Inheritance, TheTerminalInheritsOnlyTheStandardDescriptors) {
  // Taken before the window opens; later, the program's own descriptors would be in the map and
  // pass as inherited from outside.
  const std::map<int, std::string> from_outside = InheritableDescriptors();
  std::set<std::string> standard;
  for (const char* fd : {"/proc/self/fd/0", "/proc/self/fd/1", "/proc/self/fd/2"}) {
    char target[4096];
    const ssize_t n = ::readlink(fd, target, sizeof target);
    if (n > 0) standard.insert(std::string(target, static_cast<std::size_t>(n)));
  }
  // The listing is written under a temporary name and then renamed, so a file called "fds" is
  // complete as soon as it exists. The sleep keeps the terminal open until the abort at the end.
  testing_support::StandInProgram(
      bin_.Path(), "xterm",
      // ls, not a loop with $(readlink): a command substitution would open a pipe in the shell.
      "ls -l /proc/$$/fd/ > '" + bin_.File("fds.tmp") + "'\nmv '" + bin_.File("fds.tmp") + "' '" +
          bin_.File("fds") + "'\nexec sleep 600");
  OpenWindow();
  WaitForStartupChild();
  Click("Button_df");
  Click("BitBtnStart");
  ASSERT_TRUE(testing_support::PumpUntil([&] { return testing_support::Exists(bin_.File("fds")); }))
      << "the stand-in terminal never ran";
  const std::string seen = ReadFile(bin_.File("fds"));
  std::string foreign;
  std::istringstream lines(seen);
  for (std::string line; std::getline(lines, line);) {
    // "lr-x------ 1 root root 64 Dec 16 01:59 10 -> /dev/null"
    const std::size_t arrow = line.find(" -> ");
    if (arrow == std::string::npos) continue;  // the "total" line
    const std::string target = line.substr(arrow + 4);
    // The number is the last word before the arrow. In the sample line the search backwards from
    // the 0 of "10" stops at the blank after "01:59", and atoi reads 10 and ends at the next
    // blank.
    const int fd = std::atoi(line.substr(line.rfind(' ', arrow - 1) + 1).c_str());
    if (fd <= 2) continue;
    // The shell that runs the stand-in holds the stand-in script itself, and copies of the
    // standard descriptors that it saves around a redirection.
    if (target == bin_.File("xterm") || standard.count(target)) continue;
    const auto outside = from_outside.find(fd);
    // A descriptor is excused only if the test process held the same number with the same target
    // from the beginning, and even then not if it is of a kind that must never pass on.
    if (NeverInherited(target) || outside == from_outside.end() || outside->second != target)
      foreign += line + "\n";
  }
  EXPECT_EQ(foreign, "") << "descriptors of the program that the terminal inherited:\n" << seen;
  Click("ButtonAbbruch");
}

}  // namespace
