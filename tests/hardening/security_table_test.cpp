// Hostile entries at /tmp/knopfwerk.sh, each met by the real binary as a user starts it: either
// the refusal box (then exit status 0, nothing run) or a new script file of the program's own in
// place of the entry. In every row no byte, mode, owner or inode of any other file changes.
#include <dirent.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "runner/script_file.h"
#include "runner/script_path.h"
#include "support/expected_texts.h"
#include "support/other_user.h"
#include "support/process_probe.h"
#include "support/program.h"
#include "support/scoped_environment.h"
#include "support/script_guard.h"
#include "support/stand_in_terminal.h"
#include "support/temp_dir.h"
#include "support/x_session.h"

namespace {

using namespace std::chrono_literals;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

using testing_support::kNobody;
using testing_support::kNogroup;
using testing_support::kWindowCaption;
const std::string kRefusal = testing_support::LoggedBox("", testing_support::kScriptRefusal);
const std::string kOwnContent = "#!/bin/bash\necho a script of the user's own\n";

// Everything about one entry that a write through it could change.
struct EntryState {
  bool exists = false;
  mode_t mode = 0;
  uid_t uid = 0;
  ino_t inode = 0;
  nlink_t links = 0;
  std::int64_t mtime_ns = 0;
  std::string content;  // a file's bytes, a link's target, a folder's names
  bool operator==(const EntryState& o) const {
    // The link count is left out: a hard link replaced at the script path lowers the other
    // name's count, and that is all it may do to it.
    return exists == o.exists && mode == o.mode && uid == o.uid && inode == o.inode &&
           mtime_ns == o.mtime_ns && content == o.content;
  }
};

EntryState Inspect(const std::string& path) {
  EntryState s;
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return s;
  s = {true,      st.st_mode,  st.st_uid,
       st.st_ino, st.st_nlink, std::int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec,
       ""};
  if (S_ISREG(st.st_mode)) {
    s.content = ReadFile(path);
  } else if (S_ISLNK(st.st_mode)) {
    char target[4096];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    s.content.assign(target, n > 0 ? static_cast<std::size_t>(n) : 0);
  } else if (S_ISDIR(st.st_mode)) {
    if (DIR* d = ::opendir(path.c_str())) {
      while (dirent* e = ::readdir(d)) s.content += std::string(e->d_name) + "/";
      ::closedir(d);
    }
  }
  return s;
}

// Every entry below `folder`, by path, without following links.
std::map<std::string, EntryState> Snapshot(const std::string& folder) {
  std::map<std::string, EntryState> all{{folder, Inspect(folder)}};
  if (DIR* d = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name == "." || name == "..") continue;
      const std::string path = folder + "/" + name;
      all[path] = Inspect(path);
      if (S_ISDIR(all[path].mode))
        for (const auto& inner : Snapshot(path)) all.insert(inner);
    }
    ::closedir(d);
  }
  return all;
}

std::vector<std::string> Differences(const std::map<std::string, EntryState>& before,
                                     const std::map<std::string, EntryState>& after) {
  std::vector<std::string> changed;
  for (const auto& [path, state] : before) {
    const auto found = after.find(path);
    if (found == after.end() || !(found->second == state)) changed.push_back(path);
  }
  for (const auto& [path, state] : after)
    if (!before.count(path)) changed.push_back(path + " (new)");
  return changed;
}

// The real binary (a copy that uid 65534 can run), started with a PATH of stand-ins that log and
// then do the real work, as root or as uid 65534, in a folder that both may enter.
std::function<bool()> InRootFolder(bool as_nobody) {
  return [as_nobody] {
    if (::chdir("/") != 0) return false;
    return !as_nobody ||
           (::setgroups(0, nullptr) == 0 && ::setgid(kNogroup) == 0 && ::setuid(kNobody) == 0);
  };
}

enum class Outcome { Refused, Replaced };

struct Row {
  const char* situation;
  Outcome outcome;
  bool as_nobody;  // run the program as uid 65534 (root may write every file)
  // Makes the entry at the script path; `others` is a folder of the user's files.
  std::function<void(const std::string& path, const std::string& others)> make;
};

class HostileScriptPath : public ::testing::Test {
 protected:
  void SetUp() override {
    // Everything here must be reachable for uid 65534 too.
    ASSERT_EQ(::chmod(bin_.Path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(logs_.Path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(others_.Path().c_str(), 0755), 0);
    testing_support::StandInProgram(
        bin_.Path(), "chmod",
        "echo \"$*\" >> '" + logs_.File("chmod") + "'\nexec /bin/chmod \"$@\"");
    // The stand-in terminal must not open a real one: it only logs and waits.
    testing_support::StandInTerminal(bin_.Path(), testing_support::StandInTerminal::kStaysOpen,
                                     logs_.File("xterm"));
    // Copies of the program and the module, the X server's cookie and the leak checker's
    // suppressions, where uid 65534 reaches them wherever the build folder stands.
    binary_ = testing_support::CopyForOtherUsers(KNOPFWERK_BINARY, bin_.Path(), "knopfwerk");
    const std::string module = testing_support::CopyForOtherUsers(
        KNOPFWERK_DIALOG_LOG_MODULE, bin_.Path(), "dialog_log_module.so");
    environment_.Set("GTK_MODULES", module).Set("KNOPFWERK_DIALOG_LOG", logs_.File("boxes"));
    ASSERT_EQ(::chmod(shared_.Path().c_str(), 0755), 0);
    for_other_users_.emplace(shared_.Path());
  }

  std::string PathVariable() { return bin_.Path() + ":/usr/bin:/bin"; }
  std::string Log(const char* name) { return ReadFile(logs_.File(name)); }
  void ClearLogs() {
    for (const char* name : {"chmod", "xterm", "boxes"}) ::unlink(logs_.File(name).c_str());
    // Writable for the program whoever it runs as.
    WriteFile(logs_.File("boxes"), "", 0666);
    WriteFile(logs_.File("chmod"), "", 0666);
    WriteFile(logs_.File("xterm"), "", 0666);
  }

  testing_support::ScriptPathGuard guard_;
  TempDir bin_, logs_, others_, shared_;
  std::string binary_;
  testing_support::ScopedEnvironment environment_;
  std::optional<testing_support::EnvironmentForOtherUsers> for_other_users_;
  e2e::XSession x_;
};

std::vector<std::string> LeftoversInTmp() {
  return testing_support::LeftoverScriptFiles(runner::kScriptPath);
}

TEST_F(HostileScriptPath, EachEntryIsRefusedOrReplacedAndNoOtherFileChanges) {
  const char* path = runner::kScriptPath;
  // Each kind of entry once; the kinds of symbolic link are the script file's own cases.
  const Row rows[] = {
      {"a symbolic link to a file of the user's", Outcome::Refused, false,
       [](const std::string& p, const std::string& others) {
         WriteFile(others + "/own.sh", kOwnContent, 0700);
         ASSERT_EQ(::symlink((others + "/own.sh").c_str(), p.c_str()), 0);
       }},
      {"another user's regular file, writable for all", Outcome::Refused, false,
       [](const std::string& p, const std::string&) {
         WriteFile(p, kOwnContent, 0666);
         ASSERT_EQ(::chown(p.c_str(), kNobody, kNogroup), 0);
         ASSERT_EQ(::chmod(p.c_str(), 0666), 0);
       }},
      {"a FIFO", Outcome::Refused, false,
       [](const std::string& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); }},
      {"a directory with a file in it", Outcome::Refused, false,
       [](const std::string& p, const std::string&) {
         ASSERT_EQ(::mkdir(p.c_str(), 0755), 0);
         WriteFile(p + "/inside", kOwnContent, 0644);
       }},
      {"a file of the user's without write permission", Outcome::Refused, true,
       [](const std::string& p, const std::string&) {
         WriteFile(p, kOwnContent, 0444);
         ASSERT_EQ(::chown(p.c_str(), kNobody, kNogroup), 0);
         ASSERT_EQ(::chmod(p.c_str(), 0444), 0);
       }},
      // Root may write a read-only file, so for root the file is the program's to replace.
      {"a read-only file of root's, the program run by root", Outcome::Replaced, false,
       [](const std::string& p, const std::string&) { WriteFile(p, kOwnContent, 0444); }},
      {"a hard link to a file of the user's", Outcome::Replaced, false,
       [](const std::string& p, const std::string& others) {
         WriteFile(others + "/own.sh", kOwnContent, 0700);
         ASSERT_EQ(::link((others + "/own.sh").c_str(), p.c_str()), 0);
       }},
  };

  int refused = 0, replaced = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.situation);
    if (::geteuid() != 0) GTEST_SKIP() << "the table needs root (other users' files)";
    testing_support::RemovePath(path);
    testing_support::RemoveTree(others_.Path());
    ASSERT_EQ(::mkdir(others_.Path().c_str(), 0755), 0);
    ClearLogs();
    row.make(path, others_.Path());
    if (HasFatalFailure()) return;
    const auto others_before = Snapshot(others_.Path());
    const EntryState entry_before = Inspect(path);

    e2e::Program program(binary_, PathVariable(), InRootFolder(row.as_nobody));
    if (row.outcome == Outcome::Refused) {
      const auto box = x_.WaitForWindow(
          [&](const e2e::TopLevel& w) {
            return w.pid == program.Pid() && w.name != kWindowCaption;
          },
          10s);
      ASSERT_TRUE(box) << "no message box appeared (a hang or no refusal)";
      for (const e2e::TopLevel& w : x_.MappedWindows())
        EXPECT_FALSE(w.pid == program.Pid() && w.name == kWindowCaption)
            << "the main window opened";
      e2e::PressInBox(*box, "Return");
      EXPECT_EQ(program.WaitForExit(10s), std::optional<int>(0)) << "no exit with status 0";
      EXPECT_EQ(Log("boxes"), kRefusal);
      EXPECT_EQ(Log("chmod"), "") << "chmod ran although the script was refused";
      EXPECT_TRUE(Inspect(path) == entry_before) << "the entry at the script path changed";
      ++refused;
    } else {
      const auto window = x_.WaitForWindow(
          [&](const e2e::TopLevel& w) {
            return w.pid == program.Pid() && w.name == kWindowCaption;
          },
          10s);
      ASSERT_TRUE(window) << "the main window never appeared";
      const auto end = std::chrono::steady_clock::now() + 10s;
      while (testing_support::FileMode(path) != 0700 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(20ms);
      const EntryState now = Inspect(path);
      EXPECT_TRUE(S_ISREG(now.mode));
      EXPECT_EQ(now.mode & 07777, 0700u);
      EXPECT_NE(now.inode, entry_before.inode) << "the old file was written in place";
      EXPECT_EQ(now.links, 1u);
      EXPECT_EQ(now.uid, ::geteuid());
      EXPECT_EQ(now.content, "#!/bin/bash\n");
      EXPECT_EQ(Log("chmod"), "700 /tmp/knopfwerk.sh\n");
      EXPECT_EQ(Log("boxes"), "") << "a message box was shown";
      x_.Close(window->id);
      EXPECT_EQ(program.WaitForExit(10s), std::optional<int>(0));
      ++replaced;
    }
    EXPECT_EQ(Log("xterm"), "") << "a terminal was opened";
    EXPECT_EQ(Differences(others_before, Snapshot(others_.Path())), std::vector<std::string>{})
        << "another file changed";
    EXPECT_EQ(LeftoversInTmp(), std::vector<std::string>{}) << "a new file was left in /tmp";
  }
  std::printf("%d hostile entries refused, %d replaced by a file of the program's own\n", refused,
              replaced);
}

}  // namespace
