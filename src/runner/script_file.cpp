#include "runner/script_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <stdlib.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace runner {
namespace {

constexpr int kDiskFull = 101;
constexpr mode_t kNewScriptMode = 0700;
constexpr const char* kDiskFullText = "Disk Full";

bool NoSpace(int error) { return error == ENOSPC || error == EDQUOT; }

// The I/O error that a failed close (or the rename that completes it) stands for.
IoError CloseError(int error) {
  switch (error) {
    case EIO:
    case ENOSPC:
      return {kDiskFull, kDiskFullText};
    case EBADF:
      return {6, "Invalid file handle"};
    default: {
      char text[64];
      std::snprintf(text, sizeof text, "Unknown Run-Time error : %3.3d", error);
      return {error, text};
    }
  }
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A name beside `path` that nobody can guess: "knopfwerk.sh." and six letters or digits.
std::string NameBeside(const std::string& path) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char random[6] = {};
  if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
    for (unsigned char& byte : random) byte = static_cast<unsigned char>(::rand());
  std::string name = path + ".";
  for (const unsigned char byte : random) name += kLetters[byte % (sizeof kLetters - 1)];
  return name;
}

// A file without a name is given one through its descriptor's entry in /proc; where /proc is not
// there, by the descriptor itself, which some kernels allow only to privileged programs.
int LinkUnnamed(int fd, const std::string& name) {
  const std::string entry = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, entry.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  if (errno != ENOENT) return errno;
  return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
}

// Puts the new file at the path; over the old one only where the old one was ours at the open.
int PutInPlace(const std::string& new_path, const std::string& path, bool replace) {
  if (replace) return ::rename(new_path.c_str(), path.c_str()) == 0 ? 0 : errno;
  int result = ::renameat2(AT_FDCWD, new_path.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
  // A file system without the flag: the plain rename.
  if (result != 0 && errno == EINVAL) result = ::rename(new_path.c_str(), path.c_str());
  return result == 0 ? 0 : errno;
}

}  // namespace

void TerminatingSignalsHeld::Hold() {
  if (held_) return;
  sigset_t set;
  sigfillset(&set);
  // A fault's signal is the program's own doing and cannot wait.
  for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT})
    sigdelset(&set, fault);
  held_ = ::pthread_sigmask(SIG_BLOCK, &set, &before_) == 0;
}

void TerminatingSignalsHeld::Release() {
  if (!held_) return;
  held_ = false;
  ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

void TScriptFile::Drop() {
  if (fd_.IsOpen()) fd_.Close();
  if (!new_path_.empty()) ::unlink(new_path_.c_str());
  new_path_.clear();
  held_.Release();
  ReleaseReplaced();
  count_ = 0;
}

// Only a regular file of the user's own, which the user may write, is ever replaced.
void TScriptFile::CheckWhatStandsThere() {
  struct stat existing;
  exists_ = ::lstat(path_.c_str(), &existing) == 0;
  if (!exists_ && errno != ENOENT) throw ScriptOpenError(std::strerror(errno));
  if (!exists_) return;
  if (S_ISLNK(existing.st_mode)) throw ScriptOpenError("symbolic link at the script path");
  if (!S_ISREG(existing.st_mode)) throw ScriptOpenError("not a regular file");
  if (existing.st_uid != ::geteuid()) throw ScriptOpenError("file of another user");
  if (::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0)
    throw ScriptOpenError(std::strerror(errno));
  mode_ = existing.st_mode & 0777;
}

// Without a name until it is complete, so that a program ended while it writes leaves nothing.
int TScriptFile::OpenUnnamed(mode_t mode) {
  target_ = Target::kUnnamed;
  const int fd = ::open(FolderOf(path_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (fd >= 0) return fd;
  const int error = errno;
  if (NoSpace(error)) throw ScriptNoSpaceError();
  if (error != EOPNOTSUPP && error != EISDIR && error != EINVAL)
    throw ScriptOpenError(std::strerror(error));
  return -1;
}

// A file system without unnamed files: a named one of our own beside the old one, O_EXCL, so
// nothing that stands there is opened; and no ending signal while it stands there.
int TScriptFile::OpenNamed() {
  held_.Hold();
  std::string name = path_ + ".XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    held_.Release();
    if (NoSpace(error)) throw ScriptNoSpaceError();
    throw ScriptOpenError(std::strerror(error));
  }
  new_path_ = std::move(name);
  target_ = Target::kNamed;
  return fd;
}

void TScriptFile::OpenNew(mode_t mode) {
  int fd = OpenUnnamed(mode);
  if (fd < 0) fd = OpenNamed();
  fd_ = Fd(fd);
  if (::fchmod(fd, mode) != 0) {
    const int error = errno;
    Drop();
    throw ScriptOpenError(std::strerror(error));
  }
}

void TScriptFile::Rewrite() {
  Drop();
  CheckWhatStandsThere();
  // A script once made executable stays so through every rewrite. A new one, where /tmp was
  // cleaned since the start-up, is made what the start-up's chmod makes: whatever the umask, the
  // terminal must be able to run it.
  OpenNew(exists_ ? mode_ : kNewScriptMode);
  // The old file is held through the rename, so that the rename only unlinks it; without a
  // descriptor to spare it is not held, and freed in the rename. O_PATH opens nothing: no data
  // is read, no device or pipe is opened and no link is followed.
  if (exists_) replaced_ = Fd(::open(path_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
}

void TScriptFile::RewriteInPlace() {
  Drop();
  CheckWhatStandsThere();
  // O_NOFOLLOW: a link put there since is refused; O_NONBLOCK: a pipe put there does not hold
  // the program up. What was opened is tested before it is cut.
  const int fd = RetryOnInterrupt([&] {
    return ::open(path_.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                  kNewScriptMode);
  });
  if (fd < 0) {
    const int error = errno;
    if (NoSpace(error)) throw ScriptNoSpaceError();
    throw ScriptOpenError(std::strerror(error));
  }
  fd_ = Fd(fd);
  target_ = Target::kInPlace;
  struct stat opened;
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid()) {
    Drop();
    throw ScriptOpenError("the script path changed while it was opened");
  }
  if ((!exists_ && ::fchmod(fd, kNewScriptMode) != 0) || ::ftruncate(fd, 0) != 0) {
    const int error = errno;
    Drop();
    throw ScriptOpenError(std::strerror(error));
  }
}

void TScriptFile::WriteLine(const std::string& line) {
  Append(line.data(), line.size());
  Append("\n", 1);
}

void TScriptFile::Append(const char* data, std::size_t size) {
  while (size > 0) {
    if (count_ == kBufferSize) Flush();
    const std::size_t n = std::min(size, kBufferSize - count_);
    std::memcpy(buffer_.data() + count_, data, n);
    count_ += n;
    data += n;
    size -= n;
  }
}

int TScriptFile::WriteOut() {
  std::size_t done = 0;
  while (done < count_) {
    const ssize_t written =
        RetryOnInterrupt([&] { return ::write(fd_.Get(), buffer_.data() + done, count_ - done); });
    // A write cut short is asked for the rest, which tells why: no space, or a size limit.
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;
    done += static_cast<std::size_t>(written);
  }
  count_ = 0;
  return 0;
}

void TScriptFile::Flush() {
  if (const int error = WriteOut()) GiveUpAfterFailedWrite(error);
}

void TScriptFile::GiveUpAfterFailedWrite(int error) {
  const bool new_file = target_ != Target::kInPlace;
  Drop();
  if (new_file && NoSpace(error)) throw ScriptNoSpaceError();
  throw IoError(kDiskFull, kDiskFullText);
}

void TScriptFile::GiveUpNewFile(int error) {
  Drop();
  if (NoSpace(error)) throw ScriptNoSpaceError();
  throw CloseError(error);
}

void TScriptFile::Close() {
  const int write_error = count_ > 0 ? WriteOut() : 0;
  switch (target_) {
    case Target::kInPlace:
      CloseInPlace(write_error);
      break;
    case Target::kNamed:
      CloseNamed(write_error);
      break;
    case Target::kUnnamed:
      CloseUnnamed(write_error);
      break;
  }
}

// The descriptor is released even when the last write failed.
void TScriptFile::CloseInPlace(int write_error) {
  const int close_error = fd_.Close();
  if (write_error != 0) GiveUpAfterFailedWrite(write_error);
  if (close_error != 0) throw CloseError(close_error);
}

void TScriptFile::CloseNamed(int write_error) {
  if (write_error != 0) GiveUpAfterFailedWrite(write_error);
  if (const int close_error = fd_.Close()) GiveUpNewFile(close_error);
  PutNewFileAtPath();
}

// The descriptor is what names the file, so it is released only once the file stands at the
// path.
void TScriptFile::CloseUnnamed(int write_error) {
  if (write_error != 0) GiveUpAfterFailedWrite(write_error);
  held_.Hold();  // from the link under a name of its own until the rename
  NameUnnamedFile();
  PutNewFileAtPath();
  if (const int close_error = fd_.Close()) throw CloseError(close_error);
}

// A name drawn that somebody else's file already has is drawn again, a few times.
void TScriptFile::NameUnnamedFile() {
  constexpr int kNamesTaken = 16;
  for (int taken = 0;; ++taken) {
    std::string name = NameBeside(path_);
    const int error = LinkUnnamed(fd_.Get(), name);
    if (error == 0) {
      new_path_ = std::move(name);
      return;
    }
    if (error != EEXIST || taken == kNamesTaken) GiveUpNewFile(error);
  }
}

void TScriptFile::PutNewFileAtPath() {
  const int error = PutInPlace(new_path_, path_, exists_);
  if (error == EEXIST) {
    Drop();
    throw ScriptOpenError("the script path was taken while writing");
  }
  if (error != 0) GiveUpNewFile(error);
  new_path_.clear();
  held_.Release();
}

}  // namespace runner
