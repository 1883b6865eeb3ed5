#include "runner/launcher.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <thread>

#include "support/emulator.h"
#include "support/in_child.h"
#include "support/process_probe.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "support/wait.h"
#include "runner/errors.h"

namespace {

using testing_support::ChildrenOf;
using testing_support::Exists;
using testing_support::ProcessState;
using testing_support::ReadFile;
using testing_support::SignalSet;
using testing_support::StandInProgram;
using testing_support::TempDir;
using testing_support::WaitFor;
using testing_support::WriteFile;
using Clock = std::chrono::steady_clock;
using Children = std::vector<pid_t>;

// Whether the launcher no longer has the child `pid`: a wait for it finds no such child.
bool Reaped(pid_t pid) {
  int status;
  return ::waitpid(pid, &status, WNOHANG) == -1 && errno == ECHILD;
}

std::string CommandLineOf(pid_t pid) {
  std::string text = ReadFile("/proc/" + std::to_string(pid) + "/cmdline");
  for (char& c : text)
    if (c == '\0') c = ' ';
  return text;
}

// Runs each test with a folder of stand-in programs in front of the PATH, and leaves neither a
// child nor a changed PATH behind.
class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bin_ = dir_.File("bin");
    ASSERT_EQ(::mkdir(bin_.c_str(), 0755), 0);
    environment_.PrependPath(bin_);
    ASSERT_TRUE(ChildrenOf(::getpid()).empty()) << "an earlier test left a child behind";
  }

  void TearDown() override {
    if (process_.ProcessRunning()) process_.TerminateProcess();
    for (const pid_t pid : ChildrenOf(::getpid())) {
      ADD_FAILURE() << "child " << pid << " was left behind";
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }

  // Launches a command that ends at once and waits until it is an ended, unreaped child.
  // Through an emulator the child is the emulator's process, whose own threads outlive the
  // program's end: /proc shows it a zombie before it can be reaped. Callers skip there first:
  //   if (const auto emulator = testing_support::EmulatorSeenInProc()) GTEST_SKIP() << *emulator;
  pid_t LaunchAndLetEnd() {
    process_.LaunchProcess("true");
    const pid_t pid = process_.ChildPid();
    EXPECT_TRUE(WaitFor([&] { return ProcessState(pid) == 'Z'; }))
        << "the child of \"true\" did not end, or was reaped without being asked";
    return pid;
  }

  TempDir dir_;
  std::string bin_;
  testing_support::ScopedEnvironment environment_;
  runner::TProcess process_;
};

TEST_F(LauncherTest, LaunchStartsTheProgramWithoutWaitingForIt) {
  const auto start = Clock::now();
  EXPECT_TRUE(process_.LaunchProcess("sleep 30")) << "the launch did not say it started a child";
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5)) << "the launch waited for its child";

  const pid_t pid = process_.ChildPid();
  ASSERT_GT(pid, 0);
  EXPECT_EQ(ChildrenOf(::getpid()), Children{pid});
  // The launch returns as soon as the child has begun its exec; its new arguments show a moment
  // later.
  if (const auto emulator = testing_support::EmulatorSeenInProc()) GTEST_SKIP() << *emulator;
  WaitFor([&] { return !CommandLineOf(pid).empty(); }, std::chrono::seconds(2));
  EXPECT_EQ(CommandLineOf(pid), "sleep 30 ") << "argument 0 must be the first word as written";
  EXPECT_TRUE(process_.ProcessRunning());
  EXPECT_TRUE(process_.ProcessRunning()) << "asking twice changed the answer";
}

TEST_F(LauncherTest, ChildGetsTheWordsTheEnvironmentAndTheWorkingFolder) {
  const std::string out = dir_.File("probe.out");
  StandInProgram(bin_, "probe",
                 "{ for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done\n"
                 "  printf 'cwd=%s\\n' \"$(pwd)\"; printf 'env=%s\\n' \"$KNOPFWERK_PROBE\"\n"
                 "} > \"$KNOPFWERK_PROBE_OUT.tmp\" && mv \"$KNOPFWERK_PROBE_OUT.tmp\" "
                 "\"$KNOPFWERK_PROBE_OUT\"");
  environment_.Set("KNOPFWERK_PROBE", "seen by the child").Set("KNOPFWERK_PROBE_OUT", out);
  char cwd[4096];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);

  process_.LaunchProcess("probe one 'two words'\t\"x'y\" -e");
  const pid_t pid = process_.ChildPid();
  environment_.Unset("KNOPFWERK_PROBE").Unset("KNOPFWERK_PROBE_OUT");

  ASSERT_TRUE(WaitFor([&] { return Exists(out); })) << "the stand-in program never ran";
  EXPECT_EQ(ReadFile(out), "[one]\n[two words]\n[x'y]\n[-e]\ncwd=" + std::string(cwd) +
                               "\nenv=seen by the child\n");
  if (testing_support::EmulatorSeenInProc()) {
    // Through an emulator /proc shows the zombie before it can be reaped (LaunchAndLetEnd).
    EXPECT_TRUE(WaitFor([&] { return !process_.ProcessRunning(); }));
  } else {
    ASSERT_TRUE(WaitFor([&] { return ProcessState(pid) == 'Z'; }));
    EXPECT_FALSE(process_.ProcessRunning());
  }
  EXPECT_TRUE(Reaped(pid));
}

TEST_F(LauncherTest, SecondLaunchWhileChildRunsStartsNothing) {
  process_.LaunchProcess("sleep 30");
  const pid_t pid = process_.ChildPid();
  const std::string marker = dir_.File("second-launch-ran");

  EXPECT_FALSE(process_.LaunchProcess("touch " + marker))
      << "a launch that started nothing said it started a child";

  EXPECT_EQ(process_.ChildPid(), pid);
  EXPECT_EQ(ChildrenOf(::getpid()), Children{pid}) << "a second child was started";
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(Exists(marker)) << "the second launch command ran";
  EXPECT_TRUE(process_.ProcessRunning());
  EXPECT_EQ(ProcessState(pid), 'S') << "the running child was disturbed";

  // The child that runs is the one a later terminate ends, whatever command came since; the
  // refused command is not kept for later, and the next launch runs the command it is given.
  process_.TerminateProcess();
  EXPECT_TRUE(Reaped(pid));
  EXPECT_FALSE(process_.ProcessRunning());
  const std::string next = dir_.File("next-launch-ran");
  EXPECT_TRUE(process_.LaunchProcess("touch " + next));
  EXPECT_TRUE(WaitFor([&] { return Exists(next); })) << "the next launch did not run its command";
  EXPECT_TRUE(WaitFor([&] { return !process_.ProcessRunning(); }));
  EXPECT_FALSE(Exists(marker)) << "the refused launch command ran later";
}

TEST_F(LauncherTest, EndedChildStaysUnreapedUntilAskedThenNextLaunchStartsANewOne) {
  if (const auto emulator = testing_support::EmulatorSeenInProc()) GTEST_SKIP() << *emulator;
  const pid_t first = LaunchAndLetEnd();
  // Still unreaped: the launcher does not wait on its own.
  EXPECT_EQ(ProcessState(first), 'Z');

  EXPECT_FALSE(process_.ProcessRunning()) << "an ended child still counts as running";
  EXPECT_TRUE(Reaped(first)) << "asking did not reap the ended child";
  EXPECT_EQ(ProcessState(first), 0) << "a zombie is left";

  EXPECT_TRUE(process_.LaunchProcess("sleep 30")) << "the launch after the end started nothing";
  const pid_t second = process_.ChildPid();
  EXPECT_NE(second, first);
  EXPECT_EQ(ChildrenOf(::getpid()), Children{second});
  EXPECT_TRUE(process_.ProcessRunning());
}

TEST_F(LauncherTest, LaunchReapsTheEndedChildBeforeStartingTheNext) {
  if (const auto emulator = testing_support::EmulatorSeenInProc()) GTEST_SKIP() << *emulator;
  const pid_t first = LaunchAndLetEnd();
  process_.LaunchProcess("sleep 30");
  EXPECT_TRUE(Reaped(first)) << "the ended child was not reaped";
  EXPECT_NE(process_.ChildPid(), first) << "the launch started nothing after the child ended";
  EXPECT_EQ(ChildrenOf(::getpid()), Children{process_.ChildPid()});
}

TEST_F(LauncherTest, ChildReapedBySomeoneElseCountsAsEnded) {
  process_.LaunchProcess("true");
  const pid_t first = process_.ChildPid();
  int status;
  ASSERT_EQ(::waitpid(first, &status, 0), first);

  EXPECT_FALSE(process_.ProcessRunning()) << "a child reaped elsewhere counts as running for ever";

  process_.LaunchProcess("sleep 30");
  EXPECT_NE(process_.ChildPid(), first) << "no new child after the old one was reaped elsewhere";
  EXPECT_TRUE(process_.ProcessRunning());
}

TEST_F(LauncherTest, TerminateEndsTheChildAndReapsIt) {
  const std::string ready = dir_.File("trap-set");
  const struct {
    const char* what;
    std::string command;
    std::string ready_marker;  // empty: nothing to wait for
  } cases[] = {
      {"a child that ends on SIGTERM", "sleep 30", ""},
      {"a child that ignores SIGTERM", "sh -c 'trap \"\" TERM; touch " + ready + "; exec sleep 30'",
       ready},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The trap is seen through the child's command line and signal sets in /proc.
    const auto emulator = testing_support::EmulatorSeenInProc();
    if (!c.ready_marker.empty() && emulator) GTEST_SKIP() << *emulator;
    process_.LaunchProcess(c.command);
    const pid_t pid = process_.ChildPid();
    if (!c.ready_marker.empty()) {
      ASSERT_TRUE(WaitFor([&] { return Exists(c.ready_marker); })) << "the trap was never set";
      ASSERT_TRUE(WaitFor([&] { return CommandLineOf(pid) == "sleep 30 "; }));
      ASSERT_TRUE(testing_support::IgnoresSignal(pid, SIGTERM));
    }

    const auto start = Clock::now();
    process_.TerminateProcess();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10)) << "the terminate waited long";

    EXPECT_FALSE(process_.ProcessRunning());
    EXPECT_TRUE(Reaped(pid)) << "the child was not reaped";
    EXPECT_EQ(ProcessState(pid), 0) << "the child still exists";
    EXPECT_TRUE(ChildrenOf(::getpid()).empty());

    // Idle again: the next launch starts a new child.
    process_.LaunchProcess("sleep 30");
    EXPECT_NE(process_.ChildPid(), pid);
    EXPECT_TRUE(process_.ProcessRunning());
    process_.TerminateProcess();
    ::unlink(c.ready_marker.c_str());
  }
}

void CountSignal(int) {}

enum Disposition { kDefault, kIgnore, kHandler };

void SetDisposition(int signal, Disposition how) {
  struct sigaction action {};
  action.sa_handler = how == kIgnore ? SIG_IGN : how == kDefault ? SIG_DFL : CountSignal;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

Disposition DispositionOf(int signal) {
  struct sigaction action {};
  ::sigaction(signal, nullptr, &action);
  return action.sa_handler == SIG_IGN   ? kIgnore
         : action.sa_handler == SIG_DFL ? kDefault
                                        : kHandler;
}

sigset_t SignalsOf(std::initializer_list<int> signals) {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : signals) sigaddset(&set, signal);
  return set;
}

unsigned long long BitsOf(std::initializer_list<int> signals) {
  unsigned long long bits = 0;
  for (const int signal : signals) bits |= 1ull << (signal - 1);
  return bits;
}

std::string Hex(unsigned long long bits) {
  char text[32];
  std::snprintf(text, sizeof text, "%016llx", bits);
  return text;
}

// The launched program gets the dispositions and the blocked signals that the program
// inherited, whatever the program or its toolkit set for itself since (the toolkit ignores
// SIGPIPE, the program ignores SIGXFSZ and sets SIGCHLD to its default): a command in the
// terminal must meet a closed pipe or a file-size limit as in any other terminal, and what the
// program's parent set (nohup's ignored SIGHUP, a blocked signal) passes on as for any exec. The
// launch leaves the program's own dispositions and blocked signals as they were.
TEST_F(LauncherTest, ChildGetsTheSignalsTheProgramInherited) {
  if (const auto emulator = testing_support::EmulatorSeenInProc()) GTEST_SKIP() << *emulator;
  const struct Row {
    const char* what;
    int signal;
    Disposition inherited;  // what the program's parent gave it
    Disposition program;    // what the program or its toolkit set after the start
  } rows[] = {
      {"SIGPIPE ignored by the toolkit", SIGPIPE, kDefault, kIgnore},
      {"SIGXFSZ ignored by the program", SIGXFSZ, kDefault, kIgnore},
      {"SIGHUP ignored by the parent (nohup)", SIGHUP, kIgnore, kIgnore},
      {"SIGINT ignored by the parent, then a handler", SIGINT, kIgnore, kHandler},
      {"SIGQUIT ignored by the parent, then set to its default", SIGQUIT, kIgnore, kDefault},
      {"SIGUSR1 with a handler of the program", SIGUSR1, kDefault, kHandler},
      {"SIGCHLD ignored by the parent, set to its default by the program", SIGCHLD, kIgnore,
       kDefault},
  };
  // SIGUSR2 blocked by the parent; SIGALRM blocked by the program for itself after the start.
  const std::string answer = testing_support::InChild([&]() -> std::string {
    for (const Row& row : rows) SetDisposition(row.signal, row.inherited);
    const sigset_t from_parent = SignalsOf({SIGUSR2});
    ::pthread_sigmask(SIG_SETMASK, &from_parent, nullptr);
    runner::SetProgramSignals();
    for (const Row& row : rows) SetDisposition(row.signal, row.program);
    const sigset_t own = SignalsOf({SIGUSR2, SIGALRM});
    ::pthread_sigmask(SIG_SETMASK, &own, nullptr);

    runner::TProcess process;
    if (!process.LaunchProcess("sleep 30")) return "nothing was launched";
    // posix_spawn returns once the child runs the new program.
    const pid_t child = process.ChildPid();
    const auto ignored = SignalSet(child, "SigIgn"), caught = SignalSet(child, "SigCgt"),
               blocked = SignalSet(child, "SigBlk");
    std::string wrong;
    if (!ignored || !caught || !blocked) wrong += "the child's signal sets cannot be read\n";
    for (const Row& row : rows) {
      const bool child_ignores = (ignored.value_or(0) >> (row.signal - 1)) & 1u;
      if (child_ignores != (row.inherited == kIgnore))
        wrong += std::string(row.what) + ": the child " +
                 (child_ignores ? "ignores it\n" : "does not ignore it\n");
      if (DispositionOf(row.signal) != row.program)
        wrong += std::string(row.what) + ": the launch changed the program's own\n";
    }
    if (caught.value_or(0) != 0) wrong += "the child has handlers: " + Hex(*caught) + "\n";
    if (blocked.value_or(0) != BitsOf({SIGUSR2}))
      wrong += "the child blocks " + Hex(blocked.value_or(0)) + ", not only SIGUSR2\n";
    sigset_t now;
    ::pthread_sigmask(SIG_SETMASK, nullptr, &now);
    if (sigismember(&now, SIGUSR2) != 1 || sigismember(&now, SIGALRM) != 1 ||
        sigismember(&now, SIGTERM) != 0)
      wrong += "the launch changed the program's blocked signals\n";
    process.TerminateProcess();
    return wrong;
  });
  EXPECT_EQ(answer, "");
}

volatile sig_atomic_t sigterm_count = 0;
void CountSigterm(int) { sigterm_count = sigterm_count + 1; }

// A launcher without a child must not signal anything: with no child its process id is 0, which
// kill() would take as the whole process group, this test included.
TEST_F(LauncherTest, TerminateWhenIdleSendsNothing) {
  if (const auto emulator = testing_support::EmulatorSeenInProc()) GTEST_SKIP() << *emulator;
  struct sigaction counting {
  }, saved{};
  counting.sa_handler = CountSigterm;
  sigemptyset(&counting.sa_mask);
  ASSERT_EQ(::sigaction(SIGTERM, &counting, &saved), 0);
  sigterm_count = 0;

  runner::TProcess fresh;
  EXPECT_FALSE(fresh.ProcessRunning());
  fresh.TerminateProcess();
  EXPECT_FALSE(fresh.ProcessRunning());

  const pid_t ended = LaunchAndLetEnd();
  process_.TerminateProcess();
  EXPECT_TRUE(Reaped(ended)) << "terminate did not reap the ended child";
  EXPECT_FALSE(process_.ProcessRunning());
  process_.TerminateProcess();

  ::sigaction(SIGTERM, &saved, nullptr);
  EXPECT_EQ(sigterm_count, 0) << "an idle launcher sent SIGTERM to this process's group";
}

TEST_F(LauncherTest, MissingProgramRaisesExecutableNotFoundAndMakesNoChild) {
  const struct {
    std::string command, name;
  } cases[] = {
      {"nosuchprogram", "nosuchprogram"},
      {"nosuchprogram -h --x 'a b'", "nosuchprogram"},
      {"'no such program' arg", "no such program"},
      {"  \tnosuchprogram", "nosuchprogram"},
      {dir_.File("nothing/tool") + " a", dir_.File("nothing/tool")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("launch command: " + c.command);
    try {
      process_.LaunchProcess(c.command);
      ADD_FAILURE() << "the launch of a missing program raised nothing";
    } catch (const runner::Error& e) {
      EXPECT_STREQ(e.what(), ("Executable not found: \"" + c.name + "\"").c_str());
    }
    EXPECT_TRUE(ChildrenOf(::getpid()).empty()) << "a process was made for a missing program";
    EXPECT_FALSE(process_.ProcessRunning());
    EXPECT_EQ(process_.ChildPid(), 0);
  }

  process_.LaunchProcess("sleep 30");
  EXPECT_TRUE(process_.ProcessRunning()) << "the launcher is stuck after the error";
}

// Files that the PATH lookup finds but the exec refuses: each raises its reason, leaves no child
// and no zombie, and the launcher starts the next command. The first file would note that it
// ran, next to itself. Once with the program's signals noted as main notes them, SIGCHLD
// inherited as ignored, so that the launch's own wait for the failed child meets it ignored.
TEST_F(LauncherTest, UnexecutableProgramRaisesFailedToExecuteAndLeavesNoZombie) {
  if (const auto emulator = testing_support::EmulatorHidesFailedExec()) GTEST_SKIP() << *emulator;
  const struct {
    const char* name;
    const char* content;
    mode_t mode;
    const char* reason;
  } cases[] = {
      {"noexec", "#!/bin/sh\ntouch \"$0.ran\"\n", 0644, "Permission denied"},
      {"badformat", "this is no program\n", 0755, "Exec format error"},
      {"nointerpreter", "#!/no/such/interpreter\n", 0755, "No such file or directory"},
  };
  for (const auto& c : cases) WriteFile(bin_ + "/" + c.name, c.content, c.mode);
  auto launch_each = [&]() -> std::string {
    runner::TProcess process;
    std::string wrong;
    for (const auto& c : cases) {
      std::string raised = "nothing";
      try {
        process.LaunchProcess(std::string(c.name) + " arg");
      } catch (const runner::Error& e) {
        raised = e.what();
      }
      const std::string wanted = "Failed to execute \"" + std::string(c.name) + "\": " + c.reason;
      if (raised != wanted) wrong += std::string(c.name) + ": raised " + raised + "\n";
      if (!ChildrenOf(::getpid()).empty()) wrong += std::string(c.name) + ": a child is left\n";
      if (process.ProcessRunning()) wrong += std::string(c.name) + ": counts as running\n";
      if (Exists(bin_ + "/" + c.name + ".ran")) wrong += std::string(c.name) + ": it ran\n";
    }
    if (!process.LaunchProcess("sleep 30") || !process.ProcessRunning())
      wrong += "the launcher is stuck after the errors\n";
    process.TerminateProcess();
    return wrong;
  };
  EXPECT_EQ(launch_each(), "") << "the program's signals not noted";
  EXPECT_EQ(testing_support::InChild([&] {
              ::signal(SIGCHLD, SIG_IGN);
              runner::SetProgramSignals();
              return launch_each();
            }),
            "")
      << "SIGCHLD inherited as ignored";
}

}  // namespace
