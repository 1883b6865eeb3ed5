// 2,000 rounds of what a user does most: press a command button, Start, "Ende / Abbruch", with
// the window in this process and a stand-in terminal. Descriptors, children and memory are
// counted before and after: none of them may grow.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "catalogue/command_catalogue.h"
#include "runner/echo_command_line.h"
#include "runner/script_file.h"
#include "runner/script_path.h"
#include "support/emulator.h"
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
  // fragmentation and the toolkit's lazily grown tables add, which grow less once the first
  // rounds have filled them: the second half must stay within it, the whole within twice it.
  constexpr long kAllowanceKiB = 128;
  // Through an emulator the resident size is the emulator's, with the code it has translated.
  if (const auto emulator = testing_support::EmulatorSeenInProc()) {
    std::printf("the resident size is not judged: %s\n", emulator->c_str());
  } else {
    EXPECT_LE(after.rss_kib - half.rss_kib, kAllowanceKiB) << "memory grows round by round";
    EXPECT_LE(after.rss_kib - before.rss_kib, 2 * kAllowanceKiB) << "memory grew";
  }
#endif
}

}  // namespace
