#include <gtest/gtest.h>

#include "catalogue/command_catalogue.h"
#include "runner/script_file.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunAndRead;
using testing_support::TempDir;
using testing_support::WriteFile;

// echo joins its words with one blank: runs of blanks and tabs count as one, and blanks at the
// ends of lines go.
std::string Collapsed(const std::string& text) {
  std::string out;
  bool blank = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t') {
      blank = true;
      continue;
    }
    if (blank && !out.empty() && out.back() != '\n' && c != '\n') out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// Runs line 4 for `command` with the real bash in a working folder that holds a file and a
// folder, and gives what bash printed on standard output and error together.
class EchoLineInBash : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(work_.File("canary"), "alive", 0644);
    ASSERT_EQ(RunAndRead("mkdir '" + work_.File("x") + "' && echo done"), "done\n");
    WriteFile(work_.File("x/inner"), "alive", 0644);
    before_ = Listing();
  }

  std::string Run(const std::string& command) {
    const std::string script = scripts_.File("line4.sh");
    WriteFile(script, "#!/bin/bash\n" + runner::EchoCommandLine(command) + "\n", 0700);
    return RunAndRead("cd '" + work_.Path() + "' && timeout 10 /bin/bash '" + script + "' 2>&1");
  }

  std::string Listing() { return RunAndRead("cd '" + work_.Path() + "' && find . | sort"); }

  void ExpectNothingRan() {
    EXPECT_EQ(Listing(), before_) << "the working folder changed: part of the command ran";
    EXPECT_EQ(ReadFile(work_.File("canary")), "alive");
  }

  TempDir work_;
  TempDir scripts_;
  std::string before_;
};

TEST_F(EchoLineInBash, HostileTextIsPrintedLiterallyAndNothingOfItRuns) {
  const std::string texts[] = {
      "cd x && rm -rf *",
      "$(touch MARK)",
      "`touch MARK`",
      "; touch MARK",
      "a | b",
      "\"quoted\"",
      "'single'",
      "it's",
      "{a,b}",
      "~",
      "~/x",
      "#comment",
      "df #not a comment",
      "*",
      "ls [a-z]* ?anary",
      "\\",
      "a\\nb",
      "-e a\\tb",
      "sync & watch -n 1 grep -e Dirty: /proc/meminfo",
      "> file",
      "< canary",
      "2>&1 >> log",
      "$HOME ${PATH} $0 $$ $? $1",
      "$'\\x41'",
      "(subshell) && {group; }",
      "!! !-1",
      "a=b; export c=d",
      "echo 100% ^foo^bar @all:, +=-_./",
      "sudo fdisk -l | grep -i 'Disk /dev' ; lsblk",
      "Größe äöü € ß",
      "  lead  and   trail  ",
      "tab\there",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE("command: " + text);
    const std::string printed = Run(text);
    EXPECT_EQ(Collapsed(printed), Collapsed("Befehl: " + text + "\n")) << "bash printed:\n"
                                                                       << printed;
    ExpectNothingRan();
  }
}

TEST_F(EchoLineInBash, LineBreaksAndControlCharactersArePrintedExactly) {
  const std::string texts[] = {
      "first line\nsecond line",
      "a\nb\tc",
      "ends with a break\n",
      "\nstarts with a break",
      "cr\rand\ttab",
      "del\x7f"
      "bell\x07"
      "esc\x1b[0m",
      "x\n; touch MARK\n$(touch MARK2)",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE("command with control characters, " + std::to_string(text.size()) + " bytes");
    const std::string line = runner::EchoCommandLine(text);
    EXPECT_EQ(line.find('\n'), std::string::npos) << "line 4 was broken into several lines";
    EXPECT_EQ(Run(text), "Befehl: " + text + "\n");
    ExpectNothingRan();
  }
}

TEST_F(EchoLineInBash, EveryCatalogueCommandIsPrintedLiterally) {
  const auto& buttons = catalogue::CommandButtons();
  ASSERT_FALSE(buttons.empty());
  for (const catalogue::CommandButton& button : buttons) {
    const std::string command = button.Command();
    SCOPED_TRACE(std::string(button.identifier) + ": " + command);
    const std::string printed = Run(command);
    EXPECT_EQ(Collapsed(printed), Collapsed("Befehl: " + command + "\n")) << "bash printed:\n"
                                                                          << printed;
    ExpectNothingRan();
  }
}

}  // namespace
