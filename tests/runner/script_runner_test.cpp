// The script runner with a launcher that starts nothing: what it writes, in which order it
// writes, tells and launches, and what it does where /tmp has no space left.
#include "runner/script_runner.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fake_launcher.h"
#include "runner/echo_command_line.h"
#include "support/expected_texts.h"
#include "support/in_child.h"
#include "support/script_guard.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace {

using testing_support::Faked;
using testing_support::FileMode;
using testing_support::kStartupForm;
using testing_support::LeftoverScriptFiles;
using testing_support::PlainCommandForm;
using testing_support::ReadFile;
using testing_support::TempDir;

class ScriptRunnerTest : public ::testing::Test {
 protected:
  TempDir dir_;
  std::string path_ = dir_.File("knopfwerk.sh");
  Faked launcher_;
  runner::ScriptRunner script_{path_, launcher_.Launcher()};
};

TEST_F(ScriptRunnerTest, StartUpWritesTheStartupFormAndThenAsksForTheChmod) {
  script_.StartUp();
  EXPECT_EQ(ReadFile(path_), kStartupForm);
  EXPECT_EQ(launcher_.log->asked, std::vector<std::string>{"chmod 700 " + path_});
  EXPECT_EQ(testing_support::DescriptorsOnFileAt(path_), 0) << "the script is held open";
}

// Written, told, launched, in this order; while the last child runs, nothing is launched, and
// the outcome says so.
TEST_F(ScriptRunnerTest, StartWritesTellsAndLaunchesTheTerminalUnlessTheLastOneRuns) {
  const std::string terminal =
      "xterm -hold -sb -right -geometry 180x50 -e " + dir_.Path() + "/./knopfwerk.sh";
  const struct {
    bool running;
    runner::StartOutcome outcome;
    std::vector<std::string> launched;
  } cases[] = {
      {false, runner::StartOutcome::kStarted, {terminal}},
      {true, runner::StartOutcome::kTerminalStillOpen, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.running ? "the last child still runs" : "no child runs");
    *launcher_.log = {};
    launcher_.log->running = c.running;
    int told = 0;
    const runner::StartOutcome outcome = script_.Start("df -h", [&] {
      ++told;
      EXPECT_EQ(ReadFile(path_), PlainCommandForm("df -h")) << "told before the script was written";
      EXPECT_TRUE(launcher_.log->asked.empty()) << "launched before it was told";
    });
    EXPECT_EQ(told, 1);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(launcher_.log->asked, std::vector<std::string>{terminal});
    EXPECT_EQ(launcher_.log->launched, c.launched);
  }
}

TEST_F(ScriptRunnerTest, RefusedScriptRaisesBeforeTellingAndLaunchesNothing) {
  ASSERT_EQ(::mkdir(path_.c_str(), 0755), 0);
  bool told = false;
  EXPECT_THROW(script_.Start("df -h", [&] { told = true; }), runner::ScriptOpenError);
  EXPECT_THROW(script_.StartUp(), runner::ScriptOpenError);
  EXPECT_FALSE(told);
  EXPECT_TRUE(launcher_.log->asked.empty());
}

TEST_F(ScriptRunnerTest, FailedLaunchRaisesAfterTheScriptWasWrittenAndTold) {
  launcher_.log->fail_with = "Executable not found: \"xterm\"";
  bool told = false;
  try {
    script_.Start("df -h", [&] { told = true; });
    ADD_FAILURE() << "the failed launch raised nothing";
  } catch (const runner::Error& e) {
    EXPECT_STREQ(e.what(), "Executable not found: \"xterm\"");
  }
  EXPECT_TRUE(told);
  EXPECT_EQ(ReadFile(path_), PlainCommandForm("df -h"));
}

TEST_F(ScriptRunnerTest, AbortEndsTheRunningChildOnly) {
  script_.Abort();
  EXPECT_EQ(launcher_.log->terminated, 0);
  script_.Start("df -h", [] {});
  script_.Abort();
  EXPECT_EQ(launcher_.log->terminated, 1);
  EXPECT_FALSE(launcher_.log->running);
}

// The runner knows its path from the start: a command form written before any start-up goes
// there, and nothing into the current folder.
TEST_F(ScriptRunnerTest, CommandFormBeforeAnyStartUpGoesToTheScriptPath) {
  TempDir cwd;
  char saved[4096];
  ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(::chdir(cwd.Path().c_str()), 0);
  script_.WriteCommandScript("df -h");
  ASSERT_EQ(::chdir(saved), 0);
  EXPECT_EQ(ReadFile(path_), PlainCommandForm("df -h"));
  DIR* d = ::opendir(cwd.Path().c_str());
  ASSERT_NE(d, nullptr);
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(d))
    if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) names.push_back(e->d_name);
  ::closedir(d);
  EXPECT_EQ(names, std::vector<std::string>{}) << "the writer wrote into the current folder";
}

// Runs `body` in a child in a mount namespace of its own, with a tmpfs of `options` mounted on
// `folder`; "" when all held, "skip: ..." where no namespace can be had, else what went wrong.
// Makes the mount that holds `folder` and all below it private to this mount namespace, so that
// nothing mounted there reaches the machine's. In a chroot "/" need not be a mount point: the
// nearest folder upwards that is one is taken.
bool MakeMountsPrivate(std::string folder) {
  for (;;) {
    if (::mount(nullptr, folder.c_str(), nullptr, MS_REC | MS_PRIVATE, nullptr) == 0) return true;
    if (errno != EINVAL || folder == "/") return false;
    const std::size_t slash = folder.find_last_of('/');
    folder = slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
  }
}

std::string InOwnTmpfs(const std::string& folder, const std::string& options,
                       const std::function<std::string()>& body) {
  return testing_support::InChild([&]() -> std::string {
    if (::unshare(CLONE_NEWNS) != 0)
      return std::string("skip: no mount namespace of the test's own: ") + std::strerror(errno);
    if (!MakeMountsPrivate(folder) ||
        ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
      return std::string("skip: no tmpfs of the test's own: ") + std::strerror(errno);
    return body();
  });
}

// Takes the last free block (a file grown until it cannot grow) or the last free inode (empty
// files until none can be made) of the file system that holds `folder`.
std::string UseUp(const std::string& folder, bool inodes) {
  if (inodes) {
    for (int n = 0;; ++n) {
      const int fd = ::open((folder + "/inode" + std::to_string(n)).c_str(),
                            O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
      if (fd >= 0) {
        ::close(fd);
        continue;
      }
      return errno == ENOSPC ? "" : std::string("filling inodes: ") + std::strerror(errno);
    }
  }
  const int fd = ::open((folder + "/blocks").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return std::string("filling blocks: ") + std::strerror(errno);
  const std::string chunk(4096, 'x');
  while (::write(fd, chunk.data(), chunk.size()) > 0) {
  }
  const int error = errno;
  ::close(fd);
  return error == ENOSPC ? "" : std::string("filling blocks: ") + std::strerror(error);
}

// A /tmp without a free block or without a free inode. With no terminal of ours running, the
// script is rewritten in place: the same file, its bits kept, the new form whole. With a
// terminal that may still read it, the old script stays untouched and the Start raises
// "Disk Full" (101), which the window reports while the program goes on.
TEST(ScriptWithoutSpace, IsRewrittenInPlaceUnlessATerminalOfOursStillRunsIt) {
  const struct {
    const char* what;
    bool inodes;
    bool terminal_runs;
  } cases[] = {
      {"0 free blocks, no terminal", false, false},
      {"0 free blocks, a terminal runs", false, true},
      {"0 free inodes, no terminal", true, false},
      {"0 free inodes, a terminal runs", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    const std::string answer = InOwnTmpfs(folder.Path(), "size=256k,nr_inodes=64", [&] {
      const std::string path = folder.Path() + "/knopfwerk.sh";
      Faked launcher;
      runner::ScriptRunner script(path, launcher.Launcher());
      script.StartUp();  // the chmod counts as a running child until it is said to have ended
      launcher.log->running = false;
      script.Start("df -h", [] {});
      launcher.log->running = c.terminal_runs;
      if (::chmod(path.c_str(), 0750) != 0) return std::string("chmod");
      struct stat before;
      if (::stat(path.c_str(), &before) != 0) return std::string("stat");
      if (const std::string filled = UseUp(folder.Path(), c.inodes); !filled.empty()) return filled;

      const std::string command = "du -sh /tmp/* | sort -h";
      std::string raised;
      try {
        script.WriteCommandScript(command);
      } catch (const runner::IoError& e) {
        raised = std::to_string(e.Code()) + " " + e.what();
      } catch (const std::exception& e) {
        raised = std::string("other: ") + e.what();
      }
      struct stat after;
      if (::stat(path.c_str(), &after) != 0) return std::string("the script is gone");
      std::string problems;
      const std::string expected_form =
          c.terminal_runs ? PlainCommandForm("df -h")
                          : testing_support::Joined(testing_support::CommandFormLines(
                                runner::EchoCommandLine(command), command));
      const std::string expected_error = c.terminal_runs ? "101 Disk Full" : "";
      if (raised != expected_error)
        problems += "raised [" + raised + "], not [" + expected_error + "]; ";
      if (ReadFile(path) != expected_form) problems += "content [" + ReadFile(path) + "]; ";
      if (after.st_ino != before.st_ino) problems += "not the same file; ";
      if ((after.st_mode & 0777) != 0750) problems += "mode changed; ";
      if (!LeftoverScriptFiles(path).empty()) problems += "a new file was left beside it; ";
      if (testing_support::DescriptorsOnFileAt(path) != 0) problems += "left open; ";
      return problems;
    });
    if (answer.rfind("skip: ", 0) == 0) GTEST_SKIP() << answer.substr(6);
    EXPECT_EQ(answer, "");
  }
}

// Where nothing stands at the path and no inode is free, there is nothing to rewrite: the
// start-up raises the lack of space, which the window, not yet shown, answers with its refusal.
TEST(ScriptWithoutSpace, NothingToRewriteWithoutAnInodeRaisesDiskFull) {
  TempDir folder;
  const std::string answer = InOwnTmpfs(folder.Path(), "size=256k,nr_inodes=64", [&] {
    if (const std::string filled = UseUp(folder.Path(), true); !filled.empty()) return filled;
    Faked launcher;
    runner::ScriptRunner script(folder.Path() + "/knopfwerk.sh", launcher.Launcher());
    try {
      script.StartUp();
    } catch (const runner::ScriptNoSpaceError&) {
      return launcher.log->asked.empty() ? std::string() : std::string("chmod was launched");
    } catch (const std::exception& e) {
      return std::string("raised another error: ") + e.what();
    }
    return std::string("raised nothing");
  });
  if (answer.rfind("skip: ", 0) == 0) GTEST_SKIP() << answer.substr(6);
  EXPECT_EQ(answer, "");
}

// The writer's files in `folder` that the process `pid` has open, by their size.
off_t LargestOpenFileIn(pid_t pid, const std::string& folder) {
  off_t largest = -1;
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  DIR* d = ::opendir(fds.c_str());
  if (!d) return largest;
  while (const dirent* e = ::readdir(d)) {
    char target[4096];
    const std::string entry = fds + "/" + e->d_name;
    const ssize_t n = ::readlink(entry.c_str(), target, sizeof target);
    struct stat st;
    if (n <= 0 || std::string(target, n).rfind(folder + "/", 0) != 0) continue;
    if (::stat(entry.c_str(), &st) == 0 && st.st_size > largest) largest = st.st_size;
  }
  ::closedir(d);
  return largest;
}

// The program ended by SIGTERM while it writes a long script: nothing of the new script is left
// beside the path, and the path holds the old script whole (or, where the signal had to wait for
// the rename, the new one whole).
TEST(ScriptWrittenWhenEnded, LeavesNoPartialFile) {
  TempDir folder;
  const std::string path = folder.File("knopfwerk.sh");
  testing_support::WriteFile(path, PlainCommandForm("df -h"), 0700);
  // 2 x 4 MB in 256-byte pieces: the writer is seen at work long before it is done.
  const std::string command(4 << 20, 'x');
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    Faked launcher;
    runner::ScriptRunner script(path, launcher.Launcher());
    script.WriteCommandScript(command);
    ::_exit(3);
  }
  const bool at_work =
      testing_support::WaitFor([&] { return LargestOpenFileIn(pid, folder.Path()) > (256 << 10); },
                               std::chrono::seconds(20));
  ::kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(at_work) << "the writer was not seen writing";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
      << "the writer did not end by the signal (status " << status << ")";
  EXPECT_EQ(LeftoverScriptFiles(path), std::vector<std::string>{})
      << "a partial new script was left behind";
  const std::string now = ReadFile(path);
  EXPECT_TRUE(now == PlainCommandForm("df -h") || now == PlainCommandForm(command))
      << "the script at the path is neither the old one nor the new one whole";
}

}  // namespace
