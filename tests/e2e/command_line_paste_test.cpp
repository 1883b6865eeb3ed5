#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "runner/script_path.h"
#include "support/expected_texts.h"
#include "support/panel_spots.h"
#include "support/program.h"
#include "support/scoped_environment.h"
#include "support/script_guard.h"
#include "support/stand_in_terminal.h"
#include "support/temp_dir.h"
#include "support/wait.h"
#include "support/x_session.h"

// A command pasted into the real program's command line with Ctrl+V from another program's
// clipboard, then started: what runs is what was pasted, or, where the command line refuses the
// paste, what it held before. Never a part of the paste.
namespace {

using namespace std::chrono_literals;
using e2e::Program;
using e2e::TopLevel;
using testing_support::MiddleOf;
using testing_support::ReadFile;
using testing_support::WaitFor;

// Another program that owns the clipboard with a text, until one client has taken all of it.
class ClipboardOwner {
 public:
  explicit ClipboardOwner(const std::string& file) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::execl(KNOPFWERK_CLIPBOARD_OWNER, "clipboard_owner", file.c_str(), nullptr);
      ::_exit(127);
    }
    ::close(out[1]);
    char ready[6] = {};
    ready_ = ::read(out[0], ready, 5) == 5 && std::string(ready) == "ready";
    ::close(out[0]);
  }
  ~ClipboardOwner() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  bool Ready() const { return ready_; }
  // Whether the whole text was taken (the owner then ends with 0).
  bool WaitUntilTaken() {
    int status = 0;
    ended_ = WaitFor([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, 60s);
    return ended_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t pid_ = -1;
  bool ready_ = false;
  bool ended_ = false;
};

// Equal texts, or where they part: a megabyte in a failure message would hide the point.
::testing::AssertionResult SameText(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  const std::size_t from = at < 40 ? 0 : at - 40;
  return ::testing::AssertionFailure()
         << actual.size() << " bytes where " << expected.size() << " were expected; from byte "
         << at << " on:\n  \"" << actual.substr(from, 80) << "\"\n  expected \""
         << expected.substr(from, 80) << "\"";
}

class PastedCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // Under LeakSanitizer, the slow unwinder: GTK's own one byte per large paste is known by a
    // frame below GLib (tests/hardening/lsan.supp).
    if (const char* options = std::getenv("LSAN_OPTIONS"))
      environment_.Set("LSAN_OPTIONS", std::string(options) + ":fast_unwind_on_malloc=0");
    // chmod is the real one.
    ASSERT_EQ(::symlink("/bin/chmod", dir_.File("chmod").c_str()), 0);
  }

  TopLevel OpenWindow(Program& program) {
    auto window = x_.WaitForWindow(
        [&](const TopLevel& w) {
          return w.name == testing_support::kWindowCaption && w.pid == program.Pid();
        },
        10s);
    if (!window) ADD_FAILURE() << "the main window never appeared";
    return window.value_or(TopLevel{});
  }
  void ClickOn(const TopLevel& window, const char* control) {
    const testing_support::Spot spot = MiddleOf(control);
    e2e::ClickAt(window.x + spot.x, window.y + spot.y);
  }
  // Pastes `text` from another program's clipboard into the command line, in place of `keys`'
  // selection, and waits until the program has taken all of it.
  void Paste(const TopLevel& window, const std::string& text, const std::string& keys) {
    testing_support::WriteFile(dir_.File("clipboard"), text);
    ClipboardOwner owner(dir_.File("clipboard"));
    ASSERT_TRUE(owner.Ready()) << "the clipboard owner did not start";
    ClickOn(window, "EditBefehl");
    if (!keys.empty()) e2e::PressKeys(keys);
    e2e::PressKeys("ctrl+v");
    ASSERT_TRUE(owner.WaitUntilTaken()) << "the program did not take the clipboard's text";
  }
  // Presses Start and gives the script it wrote once the terminal was started.
  std::string StartAndReadScript(const TopLevel& window) {
    const int before = terminal_.Starts();
    ClickOn(window, "BitBtnStart");
    EXPECT_TRUE(WaitFor([&] { return terminal_.Starts() > before; }, 30s))
        << "Start opened no terminal";
    return ReadFile(runner::kScriptPath);
  }

  testing_support::ScopedEnvironment environment_;
  testing_support::ScriptPathGuard guard_;
  testing_support::TempDir dir_;
  testing_support::StandInTerminal terminal_{dir_.Path(),
                                             testing_support::StandInTerminal::kClosesAtOnce};
  e2e::XSession x_;
};

TEST_F(PastedCommand, RunsWholeByteForByte) {
  // Just over what GTK's own entry keeps, and 1 MiB; each ends in a piece that a cut would lose.
  for (const std::size_t size : {std::size_t{65'540}, std::size_t{1} << 20}) {
    SCOPED_TRACE(size);
    Program program(dir_.Path());
    const TopLevel window = OpenWindow(program);
    const std::string command = testing_support::NumberedCommand(size);
    Paste(window, command, "ctrl+a");
    EXPECT_TRUE(SameText(StartAndReadScript(window), testing_support::PlainCommandForm(command)));
    x_.Close(window.id);
    EXPECT_EQ(program.WaitForExit(10s), std::optional<int>(0));
  }
}

TEST_F(PastedCommand, TooLongIsRefusedWholeAndTheCommandLineKeepsItsCommand) {
  Program program(dir_.Path());
  const TopLevel window = OpenWindow(program);
  ClickOn(window, "EditBefehl");
  e2e::PressKeys("ctrl+a BackSpace");
  e2e::TypeText("echo kept");
  // 3 MiB, with the command line's text selected: neither added nor put in its place.
  Paste(window, testing_support::NumberedCommand(std::size_t{3} << 20), "ctrl+a");
  EXPECT_TRUE(SameText(StartAndReadScript(window), testing_support::PlainCommandForm("echo kept")));
  x_.Close(window.id);
  EXPECT_EQ(program.WaitForExit(10s), std::optional<int>(0));
}

}  // namespace
