/*
 * Hands awkward texts to the EchoLineInBash parameterized fixture and expects each to be printed
 * unchanged. The tests split them by kind: shell syntax and UTF-8, blanks, then line breaks and
 * control characters. Each test loops over a table under a trace that tells which text failed, and
 * the last one also checks the line that runner::EchoCommandLine builds.
 */
#include <gtest/gtest.h>

#include "runner/echo_command_line.h"
#include "support/echo_line_in_bash.h"

namespace {

using testing_support::EchoLineInBash;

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
  // The adjacent literals from "del" to "esc" are one text of 16 bytes. They are split because a
  // hex escape takes in every hex digit after it: in "\x7fbell" the b and e would belong to the
  // escape.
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
    // The trace gives only the size, as the raw bytes would break up the report.
    SCOPED_TRACE("command with control characters, " + std::to_string(text.size()) + " bytes");
    EXPECT_EQ(runner::EchoCommandLine(text).find('\n'), std::string::npos)
        << "line 4 was broken into several lines";
    ExpectPrintedExactly(text);
  }
}

// TEST_P bodies run only for instantiated parameters.
KNOPFWERK_INSTANTIATE_ECHO_LINE_IN_BASH();

}  // namespace
