#include <gtest/gtest.h>

#include "catalogue/command_catalogue.h"
#include "runner/script_file.h"
#include "support/big5_locale.h"
#include "support/temp_dir.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunAndRead;
using testing_support::TempDir;
using testing_support::WriteFile;

// The folder with zh_TW.BIG5, made once for all tests, or why it could not be made.
struct Big5 {
  TempDir folder;
  std::string why_not = testing_support::MakeBig5Locale(folder.Path());
};
const Big5& Big5Locale() {
  static const Big5 made;
  return made;
}

// Runs line 4 for `command` with the real bash, in the locale of the test's parameter, in a
// working folder that holds a file and a folder, and gives what bash printed on standard output
// and error together. Line 4 must print "Befehl: " and the command byte for byte.
class EchoLineInBash : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const std::string locale = GetParam();
    if (locale == testing_support::kBig5Locale) {
      if (!Big5Locale().why_not.empty()) GTEST_SKIP() << Big5Locale().why_not;
      ASSERT_TRUE(testing_support::BashReadsBig5(Big5Locale().folder.Path()))
          << "bash does not use the locale made in " << Big5Locale().folder.Path();
      environment_ = testing_support::Big5Environment(Big5Locale().folder.Path());
    } else {
      environment_ = "LC_ALL=" + locale;
    }
    WriteFile(work_.File("canary"), "alive", 0644);
    ASSERT_EQ(RunAndRead("mkdir '" + work_.File("x") + "' && echo done"), "done\n");
    WriteFile(work_.File("x/inner"), "alive", 0644);
    before_ = Listing();
  }

  std::string Run(const std::string& command) {
    const std::string script = scripts_.File("line4.sh");
    WriteFile(script, "#!/bin/bash\n" + runner::EchoCommandLine(command) + "\n", 0700);
    return RunAndRead("cd '" + work_.Path() + "' && " + environment_ + " timeout 10 /bin/bash '" +
                      script + "' 2>&1");
  }

  void ExpectPrintedExactly(const std::string& command) {
    const std::string printed = Run(command);
    EXPECT_EQ(printed, "Befehl: " + command + "\n")
        << "line 4: " << runner::EchoCommandLine(command) << "\nbash printed:\n"
        << printed;
    EXPECT_EQ(Listing(), before_) << "the working folder changed: part of the command ran";
    EXPECT_EQ(ReadFile(work_.File("canary")), "alive");
  }

  std::string Listing() { return RunAndRead("cd '" + work_.Path() + "' && find . | sort"); }

  TempDir work_;
  TempDir scripts_;
  std::string environment_;
  std::string before_;
};

TEST_P(EchoLineInBash, HostileTextIsPrintedExactlyAndNothingOfItRuns) {
  const std::string texts[] = {
      "cd x && rm -rf *",
      "$(touch MARK)",
      "`touch MARK`",
      "; touch MARK",
      "a | b",
      "\"quoted\"",
      "'single'",
      "it's",
      "''",
      "{a,b}",
      "~",
      "~/x",
      "a=~",
      "#comment",
      "df #not a comment",
      "*",
      "ls [a-z]* ?anary",
      "\\",
      "a\\nb",
      "-e a\\tb",
      "-n",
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
      // A UTF-8 character before a sign that needs quoting: in Big5 its last byte and a
      // backslash after it are one character.
      "true 中;echo INJ",
      "Größe;touch MARK",
      "ü`touch MARK`",
      "中$(touch MARK)",
      "中\\",
      "中'x'中",
      "中\"a b\"",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE("command: " + text);
    ExpectPrintedExactly(text);
  }
}

TEST_P(EchoLineInBash, BlanksArePrintedAsTheyStand) {
  const std::string texts[] = {
      "echo \"a  b\"", "  lead  and   trail  ", "   ", " x", "x ", "a  b", "中  文", "tab\there",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE("command: \"" + text + "\"");
    ExpectPrintedExactly(text);
  }
}

TEST_P(EchoLineInBash, LineBreaksAndControlCharactersArePrintedExactly) {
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
      "中\n'\\",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE("command with control characters, " + std::to_string(text.size()) + " bytes");
    EXPECT_EQ(runner::EchoCommandLine(text).find('\n'), std::string::npos)
        << "line 4 was broken into several lines";
    ExpectPrintedExactly(text);
  }
}

TEST_P(EchoLineInBash, EveryCatalogueCommandIsPrintedExactly) {
  const auto& buttons = catalogue::CommandButtons();
  ASSERT_EQ(buttons.size(), 51u);
  for (const catalogue::CommandButton& button : buttons) {
    const std::string command = button.Command();
    SCOPED_TRACE(std::string(button.identifier) + ": " + command);
    ExpectPrintedExactly(command);
  }
}

// The C locale reads every byte alone, C.UTF-8 reads UTF-8, and Big5 has characters whose second
// byte is a backslash.
INSTANTIATE_TEST_SUITE_P(Locales, EchoLineInBash,
                         ::testing::Values("C", "C.UTF-8", testing_support::kBig5Locale),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
