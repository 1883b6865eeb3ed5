// The real binary's own options, --help and --version: their text on standard output and status 0,
// without a window, without an X display and without touching the script file; and its start
// without a display.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "catalogue/command_catalogue.h"
#include "runner/script_file.h"
#include "runner/script_path.h"
#include "support/expected_texts.h"
#include "support/program.h"
#include "support/script_guard.h"
#include "support/temp_dir.h"
#include "support/toolkit_probe.h"
#include "support/x_session.h"

namespace {

using namespace std::chrono_literals;
using testing_support::ReadFile;
using testing_support::RunAndRead;
using testing_support::TempDir;
using testing_support::WriteFile;

// The number of buttons is the catalogue's.
const std::string kHelp =
    "Aufruf: knopfwerk [GTK-Optionen]\n"
    "        knopfwerk --help | --version\n"
    "\n"
    "Öffnet ein Fenster mit " +
    std::to_string(catalogue::CommandButtons().size()) +
    " Knöpfen für häufige System-, Festplatten- und\n"
    "Netzwerkbefehle. Start Befehl schreibt den Befehl in /tmp/knopfwerk.sh und\n"
    "führt ihn in einem xterm aus.\n"
    "\n"
    "  --help     zeigt diese Hilfe und endet\n"
    "  --version  zeigt Name und Version und endet\n"
    "\n"
    "Die allgemeinen Optionen des GTK-Toolkits, etwa --display=ANZEIGE, wertet GTK aus.\n";

struct Seen {
  std::string out, err, status;
};

// Runs the binary with `arguments` (already quoted for sh) and at most 10 s, standard output to
// `output`, and gives what it printed and its exit status.
Seen RunProgram(const std::string& environment, const std::string& arguments,
                const std::string& output = "") {
  TempDir dir;
  const std::string out = output.empty() ? dir.File("out") : output;
  const std::string command = environment + " timeout 10 '" + e2e::BinaryUnderTest() + "' " + arguments +
                              " >'" + out + "' 2>'" + dir.File("err") + "'; echo $?";
  Seen seen;
  seen.status = RunAndRead(command);
  if (output.empty()) seen.out = ReadFile(out);
  seen.err = ReadFile(dir.File("err"));
  return seen;
}

struct ScriptState {
  bool exists;
  ino_t inode;
  std::int64_t mtime_ns;
  std::string content;
  bool operator==(const ScriptState& o) const {
    return exists == o.exists && inode == o.inode && mtime_ns == o.mtime_ns && content == o.content;
  }
};

ScriptState Script() {
  struct stat st;
  if (::lstat(runner::kScriptPath, &st) != 0) return {false, 0, 0, ""};
  return {true, st.st_ino, std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec,
          ReadFile(runner::kScriptPath)};
}

TEST(OwnOptions, HelpAndVersionPrintTheirTextAndEndWithZeroWithoutDisplayOrScript) {
  testing_support::ScriptPathGuard guard;
  const struct {
    const char* environment;
    const char* arguments;
    const char* printed;
  } cases[] = {
      {"env -u DISPLAY", "--version", "knopfwerk 4.2\n"},
      {"env -u DISPLAY", "--help", kHelp.c_str()},
      // With a display too: the option is answered and no window opens.
      {"env", "--version", "knopfwerk 4.2\n"},
      {"env", "--help", kHelp.c_str()},
      // Behind a GTK option and a word the program ignores.
      {"env -u DISPLAY", "--sync irgendwas --version", "knopfwerk 4.2\n"},
      {"env -u DISPLAY", "--help --version", kHelp.c_str()},
  };
  for (const bool script_there : {false, true}) {
    if (script_there) WriteFile(runner::kScriptPath, "#!/bin/bash\necho the user's\n", 0700);
    const ScriptState before = Script();
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.environment) + " knopfwerk " + c.arguments +
                   (script_there ? ", a script at the path" : ", no script at the path"));
      const Seen seen = RunProgram(c.environment, c.arguments);
      EXPECT_EQ(seen.status, "0\n") << "standard error:\n" << seen.err;
      EXPECT_EQ(seen.out, c.printed);
      EXPECT_EQ(seen.err, "");
      EXPECT_TRUE(Script() == before) << "the script file was touched";
    }
  }
}

// A text that cannot be written is no success.
TEST(OwnOptions, OutputThatCannotBeWrittenEndsWithOne) {
  testing_support::ScriptPathGuard guard;
  for (const char* option : {"--version", "--help"}) {
    SCOPED_TRACE(option);
    EXPECT_EQ(RunProgram("env -u DISPLAY", option, "/dev/full").status, "1\n");
    EXPECT_FALSE(Script().exists);
  }
}

// Any other argument is left to GTK and otherwise ignored: the window opens.
TEST(OwnOptions, OtherArgumentsStillOpenTheWindow) {
  testing_support::ScriptPathGuard guard;
  e2e::XSession x;
  e2e::Program program(e2e::DefaultPath(), false, {"--irgendwas", "-h", "--sync"});
  const auto window = x.WaitForWindow(
      [&](const e2e::TopLevel& w) { return w.pid == program.Pid() && w.klass != "XTerm"; }, 10s);
  ASSERT_TRUE(window) << "the main window never appeared";
  EXPECT_EQ(window->name, testing_support::kWindowCaption);
  x.Close(window->id);
  EXPECT_EQ(program.WaitForExit(5s), std::optional<int>(0));
}

// Without a display the program ends as GTK ends it: a warning and status 1, before the script is
// written.
TEST(NoDisplay, EndsWithGtksWarningAndOneEveryTimeWithoutTouchingTheScript) {
  testing_support::ScriptPathGuard guard;
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const Seen seen = RunProgram("env -u DISPLAY", "");
    EXPECT_EQ(seen.status, "1\n") << "standard error:\n" << seen.err;
    EXPECT_NE(seen.err.find("cannot open display"), std::string::npos) << seen.err;
    EXPECT_EQ(seen.out, "");
    EXPECT_FALSE(Script().exists);
  }
}

// GTK sets the locale from the environment as it starts; a locale the system lacks is warned of
// in GTK's words.
TEST(NoDisplay, ALocaleTheSystemLacksIsWarnedOfAsGtkWarnsOfIt) {
  testing_support::ScriptPathGuard guard;
  const Seen seen = RunProgram("env -u DISPLAY -u LANG LC_ALL=xx_YY.UTF-8", "");
  EXPECT_EQ(seen.status, "1\n") << "standard error:\n" << seen.err;
  const std::string warning =
      "Locale not supported by C library.\n\tUsing the fallback 'C' locale.";
  const std::size_t at = seen.err.find(warning);
  ASSERT_NE(at, std::string::npos) << seen.err;
  // Its line begins as GTK's own warnings begin: "(process:PID): Gtk-WARNING **: TIME: ".
  const std::size_t newline = seen.err.rfind('\n', at);
  const std::size_t start = newline == std::string::npos ? 0 : newline + 1;
  const std::string head = seen.err.substr(start, at - start);
  EXPECT_NE(head.find("Gtk-WARNING **: "), std::string::npos) << seen.err;
  EXPECT_NE(seen.err.find("cannot open display"), std::string::npos) << seen.err;
}

}  // namespace

namespace {

// The section EXIT STATUS ("EXIT-STATUS") of the manual page's source, up to the next section.
std::string ExitStatusSection() {
  const std::string page = ReadFile(KNOPFWERK_MANUAL_PAGE);
  const std::size_t start = page.find(".SH EXIT-STATUS");
  if (start == std::string::npos) return "";
  return page.substr(start, page.find(".SH ", start + 1) - start);
}

// When the X server goes while the window is open, GTK ends the program with status 1 (GTK 2
// with its "Fatal IO error"); the manual page says so, and says that --help or --version that
// cannot be written end with 1 (OutputThatCannotBeWrittenEndsWithOne).
TEST(LostDisplay, EndsWithOneAsTheManualPageSays) {
  testing_support::ScriptPathGuard guard;
  TempDir dir;
  const std::string command =
      // -displayfd: the server takes a free display itself and writes its number once it is up.
      "Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>'" + dir.File("display") +
      "' >/dev/null 2>&1 & x=$!; "
      "for i in $(seq 100); do [ -s '" + dir.File("display") + "' ] && break; sleep 0.05; done; "
      "DISPLAY=:$(cat '" + dir.File("display") + "') timeout 20 '" + e2e::BinaryUnderTest() +
      "' 2>'" + dir.File("err") + "' & p=$!; "
      "for i in $(seq 200); do [ -s /tmp/knopfwerk.sh ] && break; sleep 0.05; done; sleep 0.5; "
      "kill $x; wait $x; wait $p; echo $?";
  EXPECT_EQ(RunAndRead(command), "1\n") << ReadFile(dir.File("err"));
  const std::string report = testing_support::LostDisplayReport();
  if (!report.empty()) {
    EXPECT_NE(ReadFile(dir.File("err")).find(report), std::string::npos)
        << ReadFile(dir.File("err"));
  }

  const std::string section = ExitStatusSection();
  ASSERT_FALSE(section.empty()) << "the manual page has no EXIT STATUS";
  const std::size_t one = section.find(".B 1\n");
  ASSERT_NE(one, std::string::npos) << section;
  for (const char* stated : {"Fatal IO error", "\\-\\-help", "\\-\\-version"})
    EXPECT_NE(section.find(stated, one), std::string::npos)
        << "status 1 does not name " << stated << ":\n"
        << section;
}

}  // namespace
