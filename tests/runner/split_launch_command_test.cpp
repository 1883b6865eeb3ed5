#include "runner/split_launch_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "runner/launch_command.h"
#include "support/temp_dir.h"

namespace {

using Words = std::vector<std::string>;

TEST(SplitLaunchCommand, CutsTextIntoWords) {
  const struct {
    std::string text;
    Words words;
  } cases[] = {
      {"a 'b c' d", {"a", "b c", "d"}},
      {"x'y z'", {"x'y z'"}},
      {"'unterminated text", {"'unterminated text"}},
      {"''", {}},
      {"\"\"", {}},
      {"", {}},
      {" \t\r\n ", {}},
      {"chmod 700 /tmp/knopfwerk.sh", {"chmod", "700", "/tmp/knopfwerk.sh"}},
      {"xterm -hold -sb -right -geometry 180x50 -e /tmp/./knopfwerk.sh",
       {"xterm", "-hold", "-sb", "-right", "-geometry", "180x50", "-e", "/tmp/./knopfwerk.sh"}},
      // Every kind of white space separates, and runs of it count as one.
      {"\t a \r\nb\n\n  c\r", {"a", "b", "c"}},
      // White space inside a stretch belongs to the word, whatever its kind.
      {"'a\tb\nc'", {"a\tb\nc"}},
      // Inside a stretch the other quote character is an ordinary one.
      {"\"it's\" 'say \"hi\"'", {"it's", "say \"hi\""}},
      {"'\"' \"'\"", {"\"", "'"}},
      // A stretch in the middle of a word keeps its quotes.
      {"a\"b c\"d e", {"a\"b c\"d", "e"}},
      // Only the first and the last character go, and only when they are the same quote.
      {"'a'b'", {"a'b"}},
      {"'a\" b", {"'a\" b"}},
      {"\"a b\"c", {"\"a b\"c"}},
      // A lone quote character is a word that becomes empty and is dropped.
      {"a ' ", {"a", "' "}},
      {"a '", {"a"}},
      {"\" a", {"\" a"}},
      {"a \"", {"a"}},
      // There is no escape character.
      {"a\\ b", {"a\\", "b"}},
      {"'a\\' b", {"a\\", "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text: [" + c.text + "]");
    EXPECT_EQ(runner::SplitLaunchCommand(c.text), c.words);
  }
}

// The two launch commands, made from the script's path.
TEST(LaunchCommands, AreMadeFromTheScriptPath) {
  const struct {
    std::string path, make_executable, open_terminal;
  } cases[] = {
      {"/tmp/knopfwerk.sh", "chmod 700 /tmp/knopfwerk.sh",
       "xterm -hold -sb -right -geometry 180x50 -e /tmp/./knopfwerk.sh"},
      {"/tmp/kw-test.ab12/knopfwerk.sh", "chmod 700 /tmp/kw-test.ab12/knopfwerk.sh",
       "xterm -hold -sb -right -geometry 180x50 -e /tmp/kw-test.ab12/./knopfwerk.sh"},
      {"/knopfwerk.sh", "chmod 700 /knopfwerk.sh",
       "xterm -hold -sb -right -geometry 180x50 -e /./knopfwerk.sh"},
  };
  // xterm is the terminal whether the PATH has it or not: where it is missing, its launch says
  // so.
  const testing_support::TempDir bin;
  testing_support::WriteFile(bin.File("xterm"), "#!/bin/sh\n", 0755);
  const std::string with_xterm = "/nonexistent:" + bin.Path();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(runner::MakeExecutableCommand(c.path), c.make_executable);
    for (const char* path_list :
         {with_xterm.c_str(), "/nonexistent", "", static_cast<const char*>(nullptr)}) {
      SCOPED_TRACE(path_list ? path_list : "no PATH");
      EXPECT_EQ(runner::OpenTerminalCommand(c.path, path_list), c.open_terminal);
    }
  }
}

// Of several terminals, the first one the PATH has is opened; with none there, the first.
TEST(LaunchCommands, OpenTheFirstTerminalOnThePath) {
  const testing_support::TempDir root;
  for (const char* folder : {"one", "two"})
    ASSERT_EQ(::mkdir(root.File(folder).c_str(), 0755), 0) << folder;
  testing_support::WriteFile(root.File("one/second-term"), "#!/bin/sh\n", 0755);
  testing_support::WriteFile(root.File("two/first-term"), "#!/bin/sh\n", 0755);
  const std::vector<runner::Terminal> terminals = {
      {"first-term", "--keep -x"}, {"second-term", "-e"}, {"third-term", "--run"}};
  const struct {
    std::string path_list, open_terminal;
  } cases[] = {
      {root.File("one") + ":" + root.File("two"), "first-term --keep -x /tmp/./knopfwerk.sh"},
      {root.File("one"), "second-term -e /tmp/./knopfwerk.sh"},
      {"/nonexistent", "first-term --keep -x /tmp/./knopfwerk.sh"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path_list);
    EXPECT_EQ(runner::OpenTerminalCommand("/tmp/knopfwerk.sh", c.path_list.c_str(), terminals),
              c.open_terminal);
  }
}

}  // namespace
