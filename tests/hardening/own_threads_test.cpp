// The program makes no thread of its own, from its start through the main loop to its end: a
// preloaded module notes every thread the process makes and who asked for it. The toolkit's
// libraries may make threads of theirs (Pango does, for its fonts); the program's code may not.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "runner/script_path.h"
#include "support/expected_texts.h"
#include "support/panel_spots.h"
#include "support/program.h"
#include "support/script_guard.h"
#include "support/stand_in_terminal.h"
#include "support/temp_dir.h"
#include "support/wait.h"
#include "support/x_session.h"

namespace {

using namespace std::chrono_literals;
using testing_support::ReadFile;
using testing_support::WaitFor;

// What the module noted for the process `pid`: whether it was watched at all, and the maker of
// each thread it made.
struct Threads {
  bool watched = false;
  std::vector<std::string> makers;

  int Own() const {
    int own = 0;
    for (const std::string& maker : makers) own += maker == "own";
    return own;
  }
  std::string List() const {
    std::string list;
    for (const std::string& maker : makers) list += "  thread made by " + maker + "\n";
    return list.empty() ? "  (none)\n" : list;
  }
};

Threads ThreadsOf(const std::string& log, pid_t pid) {
  Threads threads;
  const std::string prefix = std::to_string(pid) + " ";
  const std::string made = "thread made by ";
  std::istringstream lines(ReadFile(log));
  for (std::string line; std::getline(lines, line);) {
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string what = line.substr(prefix.size());
    if (what == "watching") threads.watched = true;
    if (what.compare(0, made.size(), made) == 0) threads.makers.push_back(what.substr(made.size()));
  }
  return threads;
}

// `binary` with the module preloaded, its notes in `log`.
std::function<bool()> Watched(const std::string& log) {
  return [log] {
    return ::setenv("KNOPFWERK_THREAD_LOG", log.c_str(), 1) == 0 &&
           ::setenv("LD_PRELOAD", KNOPFWERK_THREAD_WATCH_MODULE, 1) == 0;
  };
}

// Without this the test below could not fail: the watch must tell a program's own threads, made
// with std::thread and with GLib, from those that libraries make.
TEST(OwnThreads, TheWatchSeesTheThreadsThatAProgramMakesItself) {
  testing_support::TempDir dir;
  const std::string log = dir.File("threads.log");
  e2e::Program maker(KNOPFWERK_THREAD_MAKER, e2e::DefaultPath(), Watched(log));
  ASSERT_EQ(maker.WaitForExit(10s), std::optional<int>(0));
  const Threads threads = ThreadsOf(log, maker.Pid());
  ASSERT_TRUE(threads.watched) << "the module was not loaded";
  EXPECT_EQ(threads.Own(), 2) << threads.List();
}

TEST(OwnThreads, TheProgramMakesNoThreadOfItsOwnFromStartToEnd) {
  testing_support::ScriptPathGuard guard;
  testing_support::TempDir dir;
  const testing_support::StandInTerminal terminal(dir.Path(),
                                                  testing_support::StandInTerminal::kStaysOpen);
  const std::string log = dir.File("threads.log");
  e2e::XSession x;
  e2e::Program program("", dir.Path() + ":" + e2e::DefaultPath(), Watched(log));
  const auto window = x.WaitForWindow(
      [&](const e2e::TopLevel& w) {
        return w.pid == program.Pid() && w.name == testing_support::kWindowCaption;
      },
      20s);
  ASSERT_TRUE(window) << "the main window never appeared";
  ASSERT_TRUE(WaitFor([] { return testing_support::FileMode(runner::kScriptPath) == 0700; }, 5s))
      << "the start-up's chmod did not run";
  // In the main loop: a command button, Start, which opens the terminal, and "Ende / Abbruch".
  const auto click = [&](const char* control) {
    const testing_support::Spot spot = testing_support::MiddleOf(control);
    e2e::ClickAt(window->x + spot.x, window->y + spot.y);
  };
  click("Button_df");
  click("BitBtnStart");
  ASSERT_TRUE(WaitFor([&] { return terminal.Starts() == 1; }, 10s)) << "Start opened no terminal";
  click("ButtonAbbruch");
  x.Close(window->id);
  EXPECT_EQ(program.WaitForExit(10s), std::optional<int>(0));

  const Threads threads = ThreadsOf(log, program.Pid());
  ASSERT_TRUE(threads.watched) << "the module was not loaded";
  EXPECT_EQ(threads.Own(), 0) << threads.List();
}

}  // namespace
