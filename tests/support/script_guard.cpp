/*
 * Keeps the script path clear for a test and looks for traces left by script writers. The guard's
 * constructor notes the entry's kind, mode, owner and content and then removes it; the destructor
 * removes what the test left and rebuilds the entry from those notes. Two separate probes look for
 * descriptors still open on a file and for files left beside the script.
 */
#include "support/script_guard.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runner/script_file.h"
#include "runner/script_path.h"
#include "support/temp_dir.h"

namespace testing_support {

void RemovePath(const std::string& path) {
  struct stat st;
  // lstat sees a link itself, so a link to a folder is unlinked and the folder stays.
  if (::lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    RemoveTree(path);
  } else {
    ::unlink(path.c_str());
  }
}

ScriptPathGuard::ScriptPathGuard() {
  const char* path = runner::kScriptPath;
  struct stat st;
  if (::lstat(path, &st) == 0) {
    mode_ = st.st_mode & 07777;
    uid_ = st.st_uid;
    gid_ = st.st_gid;
    if (S_ISREG(st.st_mode)) {
      kind_ = Kind::File;
      content_ = ReadFile(path);
    } else if (S_ISLNK(st.st_mode)) {
      kind_ = Kind::Link;
      char target[4096];
      const ssize_t n = ::readlink(path, target, sizeof target);
      // readlink adds no closing zero, so the length comes from n; a failure gives an empty
      // target.
      link_target_.assign(target, n > 0 ? n : 0);
    } else {
      kind_ = Kind::Other;  // left alone: the test must not run over it
      return;
    }
  }
  RemovePath(path);
}

ScriptPathGuard::~ScriptPathGuard() {
  const char* path = runner::kScriptPath;
  // The constructor removed nothing in this case, so nothing may be removed here either.
  if (kind_ == Kind::Other) return;
  RemovePath(path);
  if (kind_ == Kind::File) {
    WriteFile(path, content_, mode_);
    [[maybe_unused]] int ignored = ::chown(path, uid_, gid_);
  } else if (kind_ == Kind::Link) {
    [[maybe_unused]] int ignored = ::symlink(link_target_.c_str(), path);
  }
}

int DescriptorsOnFileAt(const std::string& path) {
  struct stat file;
  // stat follows links, here and for the descriptors below, so files are matched by device and
  // inode, whatever name they were opened by.
  if (::stat(path.c_str(), &file) != 0) return 0;
  int count = 0;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    while (const dirent* e = ::readdir(d)) {
      struct stat open;
      const std::string entry = std::string("/proc/self/fd/") + e->d_name;
      if (e->d_name[0] != '.' && ::stat(entry.c_str(), &open) == 0 && open.st_dev == file.st_dev &&
          open.st_ino == file.st_ino)
        ++count;
    }
    ::closedir(d);
  }
  return count;
}

std::vector<std::string> LeftoverScriptFiles(const std::string& script_path) {
  const std::string dir = script_path.substr(0, script_path.rfind('/'));
  // For /tmp/knopfwerk.sh the prefix is "knopfwerk.sh.", which matches knopfwerk.sh.a1 but not the
  // script itself.
  const std::string prefix = script_path.substr(script_path.rfind('/') + 1) + ".";
  std::vector<std::string> found;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      const std::string name = e->d_name;
      if (name.compare(0, prefix.size(), prefix) == 0) found.push_back(dir + "/" + name);
    }
    ::closedir(d);
  }
  return found;
}

}  // namespace testing_support
