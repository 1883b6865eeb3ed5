#include "runner/script_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "runner/echo_command_line.h"

namespace runner {

TScriptFile ScriptFile;

namespace {

constexpr int kDiskFull = 101;
constexpr mode_t kNewScriptMode = 0700;
constexpr const char* kDiskFullText = "Disk Full";

// The I/O error that a failed close (or the rename that completes it) stands for.
toolkit::IoError CloseError(int error) {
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

// Whatever fails in the open, of whatever kind, is a refusal of the script path.
void OpenGuarded() {
  try {
    ScriptFile.Rewrite();
  } catch (const ScriptOpenError&) {
    throw;
  } catch (const std::exception& e) {
    throw ScriptOpenError(e.what());
  } catch (...) {
    throw ScriptOpenError("the script file could not be opened");
  }
}

// Puts the new file at the path; over the old one only where the old one was ours at the open.
int PutInPlace(const std::string& new_path, const std::string& path, bool replace) {
  if (replace) return ::rename(new_path.c_str(), path.c_str());
  const int result =
      ::renameat2(AT_FDCWD, new_path.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
  // A file system without the flag: the plain rename, as before.
  if (result != 0 && errno == EINVAL) return ::rename(new_path.c_str(), path.c_str());
  return result;
}

}  // namespace

void TScriptFile::Rewrite() {
  if (fd_.IsOpen()) {
    fd_.Close();
    ::unlink(new_path_.c_str());
  }
  ReleaseReplaced();
  count_ = 0;

  // Only a regular file of the user's own, which the user may write, is ever replaced.
  struct stat existing;
  const bool exists = ::lstat(path_.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) throw ScriptOpenError(std::strerror(errno));
  if (exists) {
    if (S_ISLNK(existing.st_mode)) throw ScriptOpenError("symbolic link at the script path");
    if (!S_ISREG(existing.st_mode)) throw ScriptOpenError("not a regular file");
    if (existing.st_uid != ::geteuid()) throw ScriptOpenError("file of another user");
    if (::faccessat(AT_FDCWD, path_.c_str(), W_OK, AT_EACCESS) != 0)
      throw ScriptOpenError(std::strerror(errno));
  }

  // A new file of our own beside the old one: O_EXCL, so nothing that stands there is opened.
  std::string name = path_ + ".XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) throw ScriptOpenError(std::strerror(errno));
  fd_ = Fd(fd);
  new_path_ = std::move(name);
  replaces_old_ = exists;
  // A script once made executable stays so through every rewrite. A new one, where /tmp was
  // cleaned since the start-up, is made what the start-up's chmod makes: whatever the umask, the
  // terminal must be able to run it.
  const mode_t mode = exists ? existing.st_mode & 0777 : kNewScriptMode;
  if (::fchmod(fd, mode) != 0) {
    const int error = errno;
    fd_.Close();
    ::unlink(new_path_.c_str());
    throw ScriptOpenError(std::strerror(error));
  }
  // The old file is held through the rename, so that the rename only unlinks it; without a
  // descriptor to spare it is not held, and freed in the rename. O_PATH opens nothing: no data
  // is read, no device or pipe is opened and no link is followed.
  if (exists) replaced_ = Fd(::open(path_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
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

void TScriptFile::Flush() {
  const ssize_t written =
      RetryOnInterrupt([&] { return ::write(fd_.Get(), buffer_.data(), count_); });
  if (written != static_cast<ssize_t>(count_)) Abandon(kDiskFull, kDiskFullText);
  count_ = 0;
}

void TScriptFile::Abandon(int code, const std::string& message) {
  fd_.Close();
  ::unlink(new_path_.c_str());
  count_ = 0;
  throw toolkit::IoError(code, message);
}

void TScriptFile::Close() {
  bool write_failed = false;
  if (count_ > 0) {
    const ssize_t written =
        RetryOnInterrupt([&] { return ::write(fd_.Get(), buffer_.data(), count_); });
    write_failed = written != static_cast<ssize_t>(count_);
    count_ = 0;
  }
  // The descriptor is released even when the last write failed.
  const int close_error = fd_.Close();
  if (write_failed) Abandon(kDiskFull, kDiskFullText);
  if (close_error != 0) {
    ::unlink(new_path_.c_str());
    throw CloseError(close_error);
  }
  if (PutInPlace(new_path_, path_, replaces_old_) != 0) {
    const int error = errno;
    ::unlink(new_path_.c_str());
    if (error == EEXIST) throw ScriptOpenError("the script path was taken while writing");
    throw CloseError(error);
  }
}

void WriteStartupScript() {
  ScriptFile.Bind(kScriptPath);
  OpenGuarded();
  ScriptFile.WriteLine("#!/bin/bash");
  ScriptFile.Close();
}

void WriteCommandScript(const std::string& command) {
  OpenGuarded();
  const std::string lines[] = {
      "#!/bin/bash",
      "# 03.10.2014 - Freiheit   ><>",
      "echo Start Skript knopfwerk.sh - Bitte haben Sie etwas Geduld!",
      EchoCommandLine(command),
      "echo",
      command,
      "echo",
      "echo Ende Skript knopfwerk.sh - Danke für die Benutzung!",
  };
  for (const std::string& line : lines) ScriptFile.WriteLine(line);
  ScriptFile.Close();
}

}  // namespace runner
