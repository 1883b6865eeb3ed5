/*
 * Checks which path runner::FindProgram returns for a program name and a PATH list. The fixture
 * builds a small tree of folders, files and links and moves the process into its "cwd" folder, so
 * that a lookup that wrongly used the current folder would hit something there. One test passes
 * the list as an argument, row by row from a table; the other leaves it out and changes the PATH
 * variable instead.
 */
#include "runner/find_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "support/scoped_environment.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

// bin1: "prog" is a folder, "linked" a link to bin3/prog, "dangling" a link to nothing.
// bin2: "prog" is a file without execute permission.
// bin3: "prog" and "dangling" are executable files.
// cwd:  "local" is an executable file, "sub/prog" another; the test runs in this folder.
class FindProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Parents come before their subfolders, since mkdir makes one level only: "cwd" before
    // "cwd/sub", "bin1" before "bin1/prog".
    for (const char* folder : {"bin1", "bin2", "bin3", "cwd", "cwd/sub", "bin1/prog"})
      ASSERT_EQ(::mkdir(Dir(folder).c_str(), 0755), 0) << folder;
    WriteFile(Dir("bin2/prog"), "#!/bin/sh\n", 0644);
    WriteFile(Dir("bin3/prog"), "#!/bin/sh\n", 0755);
    WriteFile(Dir("bin3/dangling"), "#!/bin/sh\n", 0755);
    WriteFile(Dir("cwd/local"), "#!/bin/sh\n", 0755);
    WriteFile(Dir("cwd/sub/prog"), "#!/bin/sh\n", 0755);
    // Both link targets are built with Dir, like every other path here. Nothing creates "nowhere",
    // so the second link leads to no file although the link itself exists.
    ASSERT_EQ(::symlink(Dir("bin3/prog").c_str(), Dir("bin1/linked").c_str()), 0);
    ASSERT_EQ(::symlink(Dir("nowhere/prog").c_str(), Dir("bin1/dangling").c_str()), 0);

    // The old folder must be noted before the chdir, as TearDown goes back to it.
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    saved_cwd_ = cwd;
    ASSERT_EQ(::chdir(Dir("cwd").c_str()), 0);
  }
  // The working folder belongs to the whole process, so it is restored for the tests that follow.
  // This happens before root_ is destroyed, because the fixture's members outlive TearDown.
  void TearDown() override { [[maybe_unused]] int ignored = ::chdir(saved_cwd_.c_str()); }

  std::string Dir(const std::string& name) const { return root_.File(name); }

  TempDir root_;
  std::string saved_cwd_;
};

TEST_F(FindProgramTest, LooksAlongThePathListOnly) {
  const std::string b1 = Dir("bin1"), b2 = Dir("bin2"), b3 = Dir("bin3");
  // Many rows place a file where a wrong lookup would find it, so that an empty result means
  // something. From "cwd", the piece "../bin3" does lead to a "prog", yet the row expects nothing
  // because the piece is relative. In the first row bin1/prog is a folder and is passed over, then
  // bin2/prog is taken despite its mode 0644, and the executable in bin3 is not reached. A hit is
  // expected as piece, slash and name, while a name with a slash comes back as written, such as
  // "./local".
  const struct {
    const char* what;
    std::string name;
    std::optional<std::string> path_list;  // nullopt: no PATH at all
    std::string found;
  } cases[] = {
      {"a folder is skipped, a file without execute permission is taken", "prog",
       b1 + ":" + b2 + ":" + b3, b2 + "/prog"},
      {"the first hit wins", "prog", b3 + ":" + b2, b3 + "/prog"},
      {"empty pieces are skipped", "prog", "::" + b1 + "::" + b3 + ":", b3 + "/prog"},
      {"a piece ending in a slash gets no second one", "prog", b3 + "/", b3 + "/prog"},
      {"a link to a file counts", "linked", b1, b1 + "/linked"},
      {"a dangling link does not count", "dangling", b1 + ":" + b3, b3 + "/dangling"},
      {"a dangling link alone finds nothing", "dangling", b1, ""},
      {"a folder alone finds nothing", "prog", b1, ""},
      {"a file as a piece finds nothing", "prog", b2 + "/prog", ""},
      {"nothing of that name", "nosuchprogram", b1 + ":" + b2 + ":" + b3, ""},
      {"a name is not matched by its beginning", "pro", b3, ""},
      {"no PATH finds nothing", "prog", std::nullopt, ""},
      {"an empty PATH finds nothing", "prog", "", ""},
      {"a PATH of empty pieces finds nothing", "prog", ":::", ""},
      {"an empty PATH piece does not mean the current folder", "local", ":" + b1 + ":", ""},
      {"the current folder is not searched", "local", b1 + ":" + b3, ""},
      {"an empty name finds nothing", "", b1 + ":" + b2 + ":" + b3, ""},
      // Only absolute pieces: any other counts from the current folder.
      {"\".\" is not the current folder", "local", ".:" + b1, ""},
      {"\"./\" is not the current folder", "local", "./", ""},
      {"a path up from the current folder is skipped", "prog", "../bin3", ""},
      {"a folder name is skipped", "prog", "sub", ""},
      {"a relative path is skipped", "prog", "./sub:../bin3", ""},
      {"a relative piece before an absolute one", "prog", "sub:" + b3, b3 + "/prog"},
      {"a relative piece after an absolute one", "local", b1 + ":.:" + b3, ""},
      {"a name with a slash is a path", b3 + "/prog", b1, b3 + "/prog"},
      {"a path needs no PATH", b2 + "/prog", std::nullopt, b2 + "/prog"},
      {"a relative path counts from the current folder", "./local", b1, "./local"},
      {"a relative path is not looked up along PATH", "bin3/prog", root_.Path(), ""},
      {"a path to a folder finds nothing", b1 + "/prog", b3, ""},
      {"a path through a link to a file", b1 + "/linked", std::nullopt, b1 + "/linked"},
      {"a path to a dangling link finds nothing", b1 + "/dangling", b3, ""},
      {"a path to nothing finds nothing", b1 + "/nothing", b3, ""},
  };
  for (const auto& c : cases) {
    // An absent list shows as "(unset)" and an empty one as "[]", so the two cases can be told
    // apart in a failure.
    SCOPED_TRACE(std::string(c.what) + ": name [" + c.name + "], PATH [" +
                 c.path_list.value_or("(unset)") + "]");
    // A null pointer stands for no PATH, which is a different input from an empty string.
    EXPECT_EQ(runner::FindProgram(c.name, c.path_list ? c.path_list->c_str() : nullptr), c.found);
  }
}

// Without a second argument the list comes from the environment at the time of each call: the
// first skips the folder bin1/prog and finds bin3/prog, the second finds nothing once PATH is
// unset. Both results are kept as strings and compared after the last change to the environment.
TEST_F(FindProgramTest, PlainNameIsLookedUpAlongTheEnvironmentsPath) {
  testing_support::ScopedEnvironment environment;
  environment.Set("PATH", Dir("bin1") + ":" + Dir("bin3"));
  const std::string found = runner::FindProgram("prog");
  environment.Unset("PATH");
  const std::string found_without_path = runner::FindProgram("prog");

  EXPECT_EQ(found, Dir("bin3/prog"));
  EXPECT_EQ(found_without_path, "");
}

}  // namespace
