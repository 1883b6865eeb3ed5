#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runner/script_file.h"
#include "support/expected_texts.h"
#include "support/in_child.h"
#include "support/process_probe.h"
#include "support/script_guard.h"
#include "support/temp_dir.h"

namespace {

using testing_support::FileMode;
using testing_support::LeftoverScriptFiles;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

using testing_support::kNobody;
using testing_support::kNogroup;

const std::string kOldContent = "#!/bin/bash\necho keep me\n";

struct Entry {
  bool exists;
  mode_t type_and_mode;
  uid_t uid;
  ino_t inode;
};

Entry Inspect(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return {false, 0, 0, 0};
  return {true, st.st_mode, st.st_uid, st.st_ino};
}

void ExpectSameEntry(const Entry& before, const Entry& after) {
  EXPECT_EQ(after.exists, before.exists);
  EXPECT_EQ(after.type_and_mode, before.type_and_mode) << "the kind or mode of the entry changed";
  EXPECT_EQ(after.uid, before.uid) << "the owner of the entry changed";
  EXPECT_EQ(after.inode, before.inode) << "the entry at the path was replaced";
}

// Opens `path` for a rewrite (`in_place`: for the rewrite in place, where there is no space for a
// new file), expects the refusal, and writes a script anyway if none came, so that a missing
// refusal also shows as a changed file.
void ExpectRefused(const std::string& path, bool in_place = false) {
  runner::TScriptFile file;
  file.Bind(path);
  bool refused = false;
  try {
    if (in_place)
      file.RewriteInPlace();
    else
      file.Rewrite();
  } catch (const runner::ScriptOpenError&) {
    refused = true;
  }
  EXPECT_TRUE(refused) << "Rewrite of " << path << " raised no ScriptOpenError";
  if (!refused && file.IsOpen()) {
    file.WriteLine("#!/bin/bash");
    file.Close();
  }
  EXPECT_FALSE(file.IsOpen());
  EXPECT_TRUE(LeftoverScriptFiles(path).empty()) << "a new file was left beside " << path;
}

class ScriptRefusalTest : public ::testing::Test {
 protected:
  ScriptRefusalTest() : path_(dir_.File("knopfwerk.sh")) {}

  TempDir dir_;
  std::string path_;
};

// A symbolic link at the path is neither followed nor replaced: a write through it would change
// its target, an open that creates would make the missing target, a rename would replace the
// link. What the user then sees, the refusal box and the end, is checked with the real binary.
TEST_F(ScriptRefusalTest, SymbolicLinkAtThePathIsRefusedAndNeitherLinkNorTargetChanges) {
  const struct {
    const char* name;
    bool target_exists;
    bool in_place;
  } cases[] = {
      {"link to a script", true, false},
      {"link to nothing", false, false},
      {"link to a script, rewritten in place", true, true},
      {"link to nothing, rewritten in place", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = dir_.File("target.sh");
    ::unlink(target.c_str());
    ::unlink(path_.c_str());
    if (c.target_exists) WriteFile(target, kOldContent, 0700);
    ASSERT_EQ(::symlink(target.c_str(), path_.c_str()), 0);
    const Entry target_before = Inspect(target);

    ExpectRefused(path_, c.in_place);

    char seen[4096];
    const ssize_t n = ::readlink(path_.c_str(), seen, sizeof seen);
    EXPECT_GT(n, 0) << "the link at the path is gone or no longer a link";
    EXPECT_EQ(std::string(seen, n > 0 ? static_cast<std::size_t>(n) : 0), target);
    ExpectSameEntry(target_before, Inspect(target));
    if (c.target_exists) {
      EXPECT_EQ(ReadFile(target), kOldContent) << "the link's target was written";
    }
  }
}

TEST_F(ScriptRefusalTest, AnotherUsersFileIsRefusedAndStaysUntouched) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  WriteFile(path_, kOldContent, 0666);  // writable for everybody: only the owner refuses it
  ASSERT_EQ(::chown(path_.c_str(), kNobody, kNogroup), 0);
  const Entry before = Inspect(path_);

  ExpectRefused(path_);

  ExpectSameEntry(before, Inspect(path_));
  EXPECT_EQ(ReadFile(path_), kOldContent) << "another user's file was written";
}

TEST_F(ScriptRefusalTest, WhatComesToAnEmptyPathWhileTheScriptIsWrittenIsLeftAlone) {
  // Between the open and the close somebody puts a file or a link where nothing stood.
  const std::string target = dir_.File("target.sh");
  WriteFile(target, kOldContent, 0700);
  for (const bool as_link : {false, true}) {
    SCOPED_TRACE(as_link ? "a link" : "a file");
    ::unlink(path_.c_str());
    runner::TScriptFile file;
    file.Bind(path_);
    file.Rewrite();
    file.WriteLine("#!/bin/bash");
    if (as_link) {
      ASSERT_EQ(::symlink(target.c_str(), path_.c_str()), 0);
    } else {
      WriteFile(path_, "theirs\n", 0644);
      if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path_.c_str(), kNobody, kNogroup), 0);
      }
    }
    const Entry before = Inspect(path_);
    EXPECT_THROW(file.Close(), runner::ScriptOpenError);
    ExpectSameEntry(before, Inspect(path_));
    if (!as_link) {
      EXPECT_EQ(ReadFile(path_), "theirs\n");
    }
    EXPECT_EQ(ReadFile(target), kOldContent);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(LeftoverScriptFiles(path_).empty()) << "the new file was left beside the path";
  }
}

TEST_F(ScriptRefusalTest, DirectoryAtThePathIsRefusedAndKeepsItsEntries) {
  ASSERT_EQ(::mkdir(path_.c_str(), 0755), 0);
  WriteFile(path_ + "/inside", "x", 0644);
  const Entry before = Inspect(path_);

  ExpectRefused(path_);

  ExpectSameEntry(before, Inspect(path_));
  EXPECT_EQ(ReadFile(path_ + "/inside"), "x");
}

// A reader holds the FIFO open, so that a writer which opened it would neither hang nor go
// unnoticed: whatever it wrote would wait in the FIFO.
TEST_F(ScriptRefusalTest, FifoAtThePathIsRefusedAndNothingIsWrittenIntoIt) {
  ASSERT_EQ(::mkfifo(path_.c_str(), 0666), 0);
  const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const Entry before = Inspect(path_);

  ExpectRefused(path_);

  char byte;
  const ssize_t n = ::read(reader, &byte, 1);
  const int error = errno;
  ::close(reader);
  EXPECT_TRUE(n == 0 || (n < 0 && error == EAGAIN)) << "the script went into the FIFO";
  ExpectSameEntry(before, Inspect(path_));
}

TEST_F(ScriptRefusalTest, MissingFolderIsRefused) {
  ExpectRefused(dir_.File("no-such-folder/knopfwerk.sh"));
  EXPECT_FALSE(testing_support::Exists(dir_.File("no-such-folder")));
}

// Root may write any file, so the refusal of a read-only file of one's own is tried by a user
// who owns the file and the folder it lies in, in a child that gives up root first.
TEST_F(ScriptRefusalTest, ReadOnlyFileOfOnesOwnIsRefusedAndStaysUntouched) {
  std::string path = path_;
  uid_t owner = ::geteuid();
  if (owner == 0) {
    const std::string folder = dir_.File("nobody");
    ASSERT_EQ(::chmod(dir_.Path().c_str(), 0711), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNogroup), 0);
    path = folder + "/knopfwerk.sh";
    owner = kNobody;
  }
  WriteFile(path, kOldContent, 0444);
  ASSERT_EQ(::chown(path.c_str(), owner, owner == kNobody ? kNogroup : ::getegid()), 0);
  const Entry before = Inspect(path);

  if (owner == kNobody) {
    const std::string answer = testing_support::InChild([&]() -> std::string {
      if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0 ||
          ::geteuid() != kNobody)
        return "skip: could not switch to uid 65534 in a child";
      runner::TScriptFile file;
      file.Bind(path);
      try {
        file.Rewrite();
      } catch (const runner::ScriptOpenError&) {
        return "";
      } catch (...) {
        return "the refusal was not a ScriptOpenError";
      }
      file.WriteLine("#!/bin/bash");
      file.Close();
      return "a read-only file was opened and replaced";
    });
    if (answer.rfind("skip: ", 0) == 0) GTEST_SKIP() << answer.substr(6);
    EXPECT_EQ(answer, "");
    EXPECT_TRUE(LeftoverScriptFiles(path).empty()) << "a new file was left beside " << path;
  } else {
    ExpectRefused(path);
  }

  ExpectSameEntry(before, Inspect(path));
  EXPECT_EQ(ReadFile(path), kOldContent) << "the read-only file was written";
}

}  // namespace
