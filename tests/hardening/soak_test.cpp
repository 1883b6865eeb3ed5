// 2,000 rounds of what a user does most: press a command button, Start, "Ende / Abbruch", with
// the window in this process and a stand-in terminal. Descriptors, children and memory are
// counted before and after: none of them may grow.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "catalogue/command_catalogue.h"
#include "runner/echo_command_line.h"
#include "runner/script_file.h"
#include "runner/script_path.h"
#include "support/expected_texts.h"
#include "support/process_probe.h"
#include "support/temp_dir.h"
#include "support/window_fixture.h"

namespace {

using testing_support::OpenDescriptors;

using testing_support::ReadFile;

long ResidentKiB() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, 6, "VmRSS:") == 0) return std::stol(line.substr(6));
  return -1;
}

struct Figures {
  int descriptors;
  std::size_t children;
  long rss_kib;
};

Figures Measure() {
  return {OpenDescriptors(), testing_support::ChildrenOf(::getpid()).size(), ResidentKiB()};
}

class Soak : public testing_support::WindowTest {
 protected:
  // One round with the button `index` of the catalogue; false (with a failure) when it broke.
  bool Round(std::size_t index) {
    const catalogue::CommandButton& button = catalogue::CommandButtons()[index];
    Click(button.identifier);
    if (CommandLine() != button.Command()) {
      ADD_FAILURE() << button.identifier << " did not select its command";
      return false;
    }
    Click("BitBtnStart");
    const pid_t terminal = Form().Process().ChildPid();
    if (!Form().Process().ProcessRunning() || terminal == last_terminal_) {
      ADD_FAILURE() << "Start with " << button.identifier << " opened no new terminal";
      return false;
    }
    last_terminal_ = terminal;
    const std::string command = button.Command();
    const std::string script = ReadFile(runner::kScriptPath);
    if (script != testing_support::Joined(testing_support::CommandFormLines(
                      runner::EchoCommandLine(command), command))) {
      ADD_FAILURE() << "the script of " << button.identifier << " is not its command form:\n"
                    << script;
      return false;
    }
    Click("ButtonAbbruch");
    int status;
    if (::waitpid(terminal, &status, WNOHANG) != -1 || Form().Process().ProcessRunning()) {
      ADD_FAILURE() << "abort after " << button.identifier << " left the terminal";
      return false;
    }
    return true;
  }

  pid_t last_terminal_ = 0;
};

TEST_F(Soak, TwoThousandRoundsOfSelectStartAndAbortLeaveNothingBehind) {
  OpenWindow();
  WaitForStartupChild();
  const std::size_t buttons = catalogue::CommandButtons().size();
  // One round per button first, so that the toolkit's caches (glyphs of every caption and status
  // text, the status bar's layouts) hold what they will hold.
  for (std::size_t i = 0; i < buttons; ++i) ASSERT_TRUE(Round(i));
  testing_support::PumpPending();

  const auto start = std::chrono::steady_clock::now();
  const Figures before = Measure();
  Figures half{};
  constexpr int kRounds = 2000;
  for (int i = 0; i < kRounds; ++i) {
    ASSERT_TRUE(Round(static_cast<std::size_t>(i) % buttons)) << "round " << i;
    if (i % 50 == 0) testing_support::PumpPending();
    if (i == kRounds / 2 - 1) half = Measure();
  }
  testing_support::PumpPending();
  const Figures after = Measure();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf(
      "%d rounds in %.1f s; descriptors %d -> %d -> %d; children %zu -> %zu -> %zu; "
      "VmRSS %ld -> %ld -> %ld KiB\n",
      kRounds, seconds, before.descriptors, half.descriptors, after.descriptors, before.children,
      half.children, after.children, before.rss_kib, half.rss_kib, after.rss_kib);

  EXPECT_EQ(after.descriptors, before.descriptors) << "descriptors leaked";
  EXPECT_EQ(after.children, 0u) << "children (zombies or running) were left";
  EXPECT_EQ(before.children, 0u);
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer keeps freed blocks in its quarantine (up to 256 MiB) instead of reusing
  // them, so the resident size grows with every allocation; LeakSanitizer judges this build.
  std::printf("resident memory not judged under AddressSanitizer\n");
#else
  // 2,000 rounds: a leak of 64 bytes a round is 125 KiB. The allowance covers what the heap's
  // fragmentation and the toolkit's lazily grown tables add, measured at 30 to 40 KiB over the
  // 2,000 rounds (and 12 to 20 KiB over the second half) in five runs; the second half must stay
  // within it, the whole within twice it.
  constexpr long kAllowanceKiB = 128;
  EXPECT_LE(after.rss_kib - half.rss_kib, kAllowanceKiB) << "memory grows round by round";
  EXPECT_LE(after.rss_kib - before.rss_kib, 2 * kAllowanceKiB) << "memory grew";
#endif
}

}  // namespace

namespace {

// The terminal gets the standard descriptors and nothing of the program's: not the X
// connection, not the toolkit's wake-up descriptors, not the script file, not the launch's report
// pipe. What this test process itself inherited without close-on-exec from whoever started it
// (a pipe of the test runner, say) passes on, as for any program; a socket, an event descriptor
// or the script never may.
class Inheritance : public testing_support::WindowTest {};

std::map<int, std::string> InheritableDescriptors() {
  std::map<int, std::string> found;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    const int own = ::dirfd(d);
    while (dirent* e = ::readdir(d)) {
      if (e->d_name[0] == '.') continue;
      const int fd = std::atoi(e->d_name);
      const int flags = ::fcntl(fd, F_GETFD);
      char target[4096];
      const ssize_t n = ::readlinkat(own, e->d_name, target, sizeof target);
      if (fd > 2 && fd != own && flags >= 0 && !(flags & FD_CLOEXEC) && n > 0)
        found[fd] = std::string(target, static_cast<std::size_t>(n));
    }
    ::closedir(d);
  }
  return found;
}

bool NeverInherited(const std::string& target) {
  return target.rfind("socket:", 0) == 0 || target.rfind("anon_inode:", 0) == 0 ||
         target.find("knopfwerk.sh") != std::string::npos;
}

TEST_F(Inheritance, TheTerminalInheritsOnlyTheStandardDescriptors) {
  const std::map<int, std::string> from_outside = InheritableDescriptors();
  std::set<std::string> standard;
  for (const char* fd : {"/proc/self/fd/0", "/proc/self/fd/1", "/proc/self/fd/2"}) {
    char target[4096];
    const ssize_t n = ::readlink(fd, target, sizeof target);
    if (n > 0) standard.insert(std::string(target, static_cast<std::size_t>(n)));
  }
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
    const int fd = std::atoi(line.substr(line.rfind(' ', arrow - 1) + 1).c_str());
    if (fd <= 2) continue;
    // The shell that runs the stand-in holds the stand-in script itself, and copies of the
    // standard descriptors that it saves around a redirection.
    if (target == bin_.File("xterm") || standard.count(target)) continue;
    const auto outside = from_outside.find(fd);
    if (NeverInherited(target) || outside == from_outside.end() || outside->second != target)
      foreign += line + "\n";
  }
  EXPECT_EQ(foreign, "") << "descriptors of the program that the terminal inherited:\n" << seen;
  Click("ButtonAbbruch");
}

}  // namespace
