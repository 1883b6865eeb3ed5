// Faults made real: a root without /tmp, descriptors used up, a storm of signals during writes
// and waits, and no process to be had. Each ends in the exact refusal or error the script writer
// and the launcher give for it, with the previous script intact and nothing else on disk changed.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "runner/echo_command_line.h"
#include "runner/errors.h"
#include "runner/launcher.h"
#include "runner/script_file.h"
#include "runner/script_path.h"
#include "support/emulator.h"
#include "support/expected_texts.h"
#include "support/in_child.h"
#include "support/process_probe.h"
#include "support/script_guard.h"
#include "support/temp_dir.h"
#include "support/wait.h"
#include "system_call_counts.h"

namespace {

using testing_support::OpenDescriptors;

using testing_support::ChildrenOf;
using testing_support::CommandFormLines;
using testing_support::FileMode;
using testing_support::Joined;
using testing_support::LeftoverScriptFiles;
using testing_support::NumberedCommand;
using testing_support::PlainCommandForm;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WaitFor;
using testing_support::WriteFile;

using testing_support::kNobody;
using testing_support::kNogroup;

using testing_support::InChild;

std::string Entries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(d))
      if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) names.push_back(e->d_name);
    ::closedir(d);
  }
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const std::string& n : names) joined += n + " ";
  return joined;
}

// What an attempt to open the script for writing gave.
std::string RewriteOutcome(runner::TScriptFile& file) {
  try {
    file.Rewrite();
  } catch (const runner::ScriptOpenError& e) {
    return std::string("ScriptOpenError: ") + e.what();
  } catch (const std::exception& e) {
    return std::string("other error: ") + e.what();
  }
  return "opened";
}

std::string LaunchOutcome(runner::TProcess& process, const std::string& command) {
  try {
    process.LaunchProcess(command);
  } catch (const runner::Error& e) {
    return e.what();
  }
  return "launched";
}

void WriteForm(runner::TScriptFile& file, const std::string& command) {
  for (const std::string& line : CommandFormLines(runner::EchoCommandLine(command), command))
    file.WriteLine(line);
  file.Close();
}

// The process's root is an empty folder: there is no /tmp at all. The writer refuses, and
// nothing appears in the root nor at the real script path.
TEST(MissingTmp, TheWriterRefusesAndCreatesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "chroot needs root";
  testing_support::ScriptPathGuard guard;
  TempDir root;
  const std::string answer = InChild([&]() -> std::string {
    if (::chroot(root.Path().c_str()) != 0 || ::chdir("/") != 0)
      return std::string("skip: chroot: ") + std::strerror(errno);
    struct stat st;
    if (::lstat("/tmp", &st) == 0) return "/tmp exists in the new root";
    runner::TScriptFile file;
    file.Bind(runner::kScriptPath);
    const std::string outcome = RewriteOutcome(file);
    if (outcome != std::string("ScriptOpenError: ") + std::strerror(ENOENT)) return outcome;
    if (file.IsOpen()) return "refused, but the file is open";
    return "";
  });
  if (answer.rfind("skip: ", 0) == 0) GTEST_SKIP() << answer;
  EXPECT_EQ(answer, "");
  EXPECT_EQ(Entries(root.Path()), "") << "something was made in the root without /tmp";
  EXPECT_FALSE(testing_support::Exists(runner::kScriptPath)) << "the real /tmp was written";
}

// No descriptor left: the writer refuses the open with the system's reason, leaves the previous
// script and no new file; with one descriptor free it writes the whole form.
TEST(DescriptorsExhausted, OpenIsRefusedLaunchLeavesNoChildAndBothWorkOnceDescriptorsAreFree) {
  TempDir dir;
  const std::string path = dir.File("knopfwerk.sh");
  const std::string previous = PlainCommandForm("df -h");
  WriteFile(path, previous, 0700);
  const std::string command = "echo 'all $fine' > /dev/null";

  const std::string answer = InChild([&]() -> std::string {
    rlimit limit;
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return "no limit";
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 64);
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return "limit not set";
    std::vector<int> fillers;
    for (;;) {
      const int fd = ::open("/dev/null", O_RDONLY);
      if (fd < 0) {
        if (errno != EMFILE) return std::string("filling: ") + std::strerror(errno);
        break;
      }
      fillers.push_back(fd);
    }
    auto free_one = [&] {
      ::close(fillers.back());
      fillers.pop_back();
    };

    runner::TScriptFile file;
    file.Bind(path);
    std::string outcome = RewriteOutcome(file);
    if (outcome != std::string("ScriptOpenError: ") + std::strerror(EMFILE))
      return "writer, no descriptor: " + outcome;
    if (file.IsOpen()) return "writer, no descriptor: left open";
    // The launcher needs no descriptor of its own to start a child (the child then finds none
    // to load its libraries with and ends), or refuses for want of one: either way no error of
    // another kind, and no child left unreaped once the launcher is asked.
    runner::TProcess process;
    outcome = LaunchOutcome(process, "true");
    if (outcome != "Failed to Fork process" && outcome != "launched")
      return "launcher, no descriptor: " + outcome;
    if (!WaitFor([&] { return !process.ProcessRunning(); }))
      return "launcher, no descriptor: the child never ended";
    if (!ChildrenOf(::getpid()).empty()) return "launcher, no descriptor: a child was left";

    free_one();
    if (ReadFile(path) != previous) return "the previous script changed";
    outcome = RewriteOutcome(file);
    if (outcome != "opened") return "writer, one descriptor: " + outcome;
    WriteForm(file, command);

    free_one();
    outcome = LaunchOutcome(process, "true");
    if (outcome != "launched") return "launcher, two descriptors: " + outcome;
    if (!WaitFor([&] { return !process.ProcessRunning(); })) return "true did not end";
    return "";
  });
  EXPECT_EQ(answer, "");
  EXPECT_EQ(ReadFile(path), Joined(CommandFormLines(runner::EchoCommandLine(command), command)));
  EXPECT_EQ(FileMode(path), 0700u);
  EXPECT_TRUE(LeftoverScriptFiles(path).empty());
  EXPECT_EQ(Entries(dir.Path()), "knopfwerk.sh ");
}

// A user who may not have another process: "Failed to Fork process", no child, no descriptor
// kept; once the limit is lifted the same launcher starts its child.
TEST(ForkFailure, NoProcessToBeHadIsReportedAndTheLauncherRecovers) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to become a user whose processes are few";
  const std::string answer = InChild([&]() -> std::string {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0)
      return "skip: could not become uid 65534";
    rlimit limit;
    if (::getrlimit(RLIMIT_NPROC, &limit) != 0) return "no limit";
    const rlim_t hard = limit.rlim_max;
    limit.rlim_cur = 0;
    if (::setrlimit(RLIMIT_NPROC, &limit) != 0) return "limit not set";
    const int descriptors = OpenDescriptors();

    runner::TProcess process;
    for (int i = 0; i < 20; ++i) {
      const std::string outcome = LaunchOutcome(process, "true");
      if (outcome != "Failed to Fork process")
        return "launch " + std::to_string(i) + ": " + outcome;
    }
    if (process.ChildPid() != 0 || process.ProcessRunning()) return "counts a child";
    if (!ChildrenOf(::getpid()).empty()) return "a child exists";
    if (OpenDescriptors() != descriptors)
      return "descriptors: " + std::to_string(descriptors) + " before, " +
             std::to_string(OpenDescriptors()) + " after";

    limit.rlim_cur = hard;
    if (::setrlimit(RLIMIT_NPROC, &limit) != 0) return "limit not lifted";
    const std::string outcome = LaunchOutcome(process, "true");
    if (outcome != "launched") return "after the limit: " + outcome;
    if (!WaitFor([&] { return !process.ProcessRunning(); })) return "true did not end";
    if (!ChildrenOf(::getpid()).empty()) return "the ended child was not reaped";
    return "";
  });
  if (answer.rfind("skip: ", 0) == 0) GTEST_SKIP() << answer;
  EXPECT_EQ(answer, "");
}

volatile sig_atomic_t signals_seen = 0;
void CountSignal(int) { signals_seen = signals_seen + 1; }

// A helper process sends SIGUSR1 to this process without pause; the handler does nothing and is
// installed without SA_RESTART, so every blocking call it hits ends with EINTR.
class SignalStorm : public ::testing::Test {
 protected:
  void SetUp() override {
    struct sigaction action {};
    action.sa_handler = CountSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &saved_), 0);
    const pid_t target = ::getpid();
    helper_ = ::fork();
    ASSERT_GE(helper_, 0);
    if (helper_ == 0) {
      const timespec pause{0, 20000};
      for (;;) {
        if (::kill(target, SIGUSR1) != 0) ::_exit(0);
        ::nanosleep(&pause, nullptr);
      }
    }
    ASSERT_TRUE(WaitFor([] { return signals_seen > 100; })) << "the storm did not start";
  }

  void TearDown() override {
    ::kill(helper_, SIGKILL);
    while (::waitpid(helper_, nullptr, 0) < 0 && errno == EINTR) {
    }
    ::sigaction(SIGUSR1, &saved_, nullptr);
    hardening::Counts().interrupt_writes = false;
  }

  std::vector<pid_t> OtherChildren() {
    // A process anywhere that ends while /proc is read makes the read fail: read again.
    std::vector<pid_t> children;
    for (int attempt = 0;; ++attempt) {
      try {
        children = ChildrenOf(::getpid());
        break;
      } catch (const std::exception&) {
        if (attempt == 10) throw;
      }
    }
    children.erase(std::remove(children.begin(), children.end(), helper_), children.end());
    return children;
  }

  pid_t helper_ = -1;
  struct sigaction saved_ {};
};

TEST_F(SignalStorm, LaunchesTerminatesAndWritesGiveExactResults) {
  if (const auto emulator = testing_support::EmulatorHidesFailedExec()) GTEST_SKIP() << *emulator;
  auto& counts = hardening::Counts();
  const long reads_before = counts.read_interrupted, waits_before = counts.waitpid_interrupted;
  TempDir dir;
  testing_support::WriteFile(dir.File("noexec"), "#!/bin/sh\ntouch \"$0.ran\"\n", 0644);
  runner::TProcess process;

  // A failed exec must be seen every time, however often the launch is interrupted.
  for (int i = 0; i < 100; ++i) {
    const std::string outcome = LaunchOutcome(process, dir.File("noexec") + " arg");
    ASSERT_EQ(outcome, "Failed to execute \"" + dir.File("noexec") + "\": Permission denied")
        << "launch " << i;
    ASSERT_EQ(OtherChildren(), std::vector<pid_t>{}) << "launch " << i << " left its child";
  }
  // Terminate waits for the killed child: it must be reaped every time.
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(LaunchOutcome(process, "sleep 30"), "launched") << "launch " << i;
    const pid_t pid = process.ChildPid();
    ASSERT_TRUE(process.ProcessRunning());
    process.TerminateProcess();
    int status;
    ASSERT_EQ(::waitpid(pid, &status, WNOHANG), -1) << "terminate " << i << " did not reap";
    ASSERT_EQ(errno, ECHILD);
    ASSERT_FALSE(process.ProcessRunning());
  }
  EXPECT_FALSE(testing_support::Exists(dir.File("noexec.ran")));

  // 64 KiB of command, every other write() interrupted before it wrote anything.
  const std::string path = dir.File("knopfwerk.sh");
  WriteFile(path, PlainCommandForm("df -h"), 0700);
  const std::string command = NumberedCommand(64 * 1024) + " $(touch x) 'q' \"d\"";
  runner::TScriptFile file;
  file.Bind(path);
  const long writes_before = counts.write_interrupted;
  counts.interrupt_writes = true;
  file.Rewrite();
  WriteForm(file, command);
  counts.interrupt_writes = false;
  EXPECT_EQ(ReadFile(path), Joined(CommandFormLines(runner::EchoCommandLine(command), command)));
  EXPECT_EQ(FileMode(path), 0700u);
  EXPECT_TRUE(LeftoverScriptFiles(path).empty());
  EXPECT_GT(counts.write_interrupted - writes_before, 200) << "the writes were not interrupted";

  const long reads = counts.read_interrupted - reads_before;
  const long waits = counts.waitpid_interrupted - waits_before;
  std::printf(
      "signals delivered %d; interrupted by the kernel: %ld reads, %ld waits; "
      "%ld writes interrupted\n",
      static_cast<int>(signals_seen), reads, waits,
      static_cast<long>(counts.write_interrupted - writes_before));
  EXPECT_GT(reads + waits, 0) << "the storm interrupted no wait: the test proved nothing";
}

}  // namespace
