#pragma once

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <string>

#include "runner/fd.h"
#include "toolkit/errors.h"

namespace runner {

// The fixed path of the script that every command runs through.
inline constexpr const char* kScriptPath = "/tmp/knopfwerk.sh";

// Raised when the script file cannot be opened for writing, whatever the reason, and when the
// path was taken by somebody else while the script was written. The window answers it with its
// refusal box and ends the program; nothing in the runner shows or ends anything.
class ScriptOpenError : public toolkit::Error {
 public:
  using toolkit::Error::Error;
};

// The script file as a buffered text output file. A bash that runs the script reads it while it
// runs, so the file is never changed in place: each rewrite goes into a new file beside it, which
// replaces the old one by a rename only when it is complete.
class TScriptFile {
 public:
  static constexpr std::size_t kBufferSize = 256;

  void Bind(std::string path) { path_ = std::move(path); }
  const std::string& Path() const { return path_; }
  bool IsOpen() const { return fd_.IsOpen(); }

  // Opens the bound path for writing. Refuses, with ScriptOpenError and nothing at the path
  // changed, a symbolic link, a directory or other non-regular file, another user's file and a
  // file the user may not write. The new content keeps the permission bits of the file it
  // replaces; where none stood at the path, it is readable, writable and executable for its owner
  // alone.
  void Rewrite();
  // Appends one line and its LF; the buffer goes out in 256-byte pieces as it fills.
  // A failed write raises IoError 101 "Disk Full" and leaves the previous file in place.
  void WriteLine(const std::string& line);
  // Writes what the buffer holds and puts the new content in place of the old. Where nothing stood
  // at the path when it was opened and something has come there since, that is left alone and
  // refused like an open (ScriptOpenError).
  void Close();
  // Lets go of the file that the last rewrite replaced, which the rewrite holds open: only now
  // is its space freed. On a disk file system that can take longer than writing the new file,
  // so the caller lets go once it has started what runs the script.
  void ReleaseReplaced() { replaced_.Close(); }

 private:
  void Append(const char* data, std::size_t size);
  void Flush();
  [[noreturn]] void Abandon(int code, const std::string& message);

  std::string path_;
  std::string new_path_;
  bool replaces_old_ = false;  // a file of the user's own stood at the path when it was opened
  Fd fd_;
  Fd replaced_;  // the file at the path when it was opened, held as a path only, never read
  std::array<char, kBufferSize> buffer_{};
  std::size_t count_ = 0;
};

// The program-wide script file.
extern TScriptFile ScriptFile;

// Binds ScriptFile to the script path and writes the start-up form, "#!/bin/bash" alone.
// Both writers raise ScriptOpenError when the path is refused (any failure of the open) and
// toolkit::IoError when a write or the close fails.
void WriteStartupScript();
// Writes the eight-line command form for `command`; line 4 is EchoCommandLine(command).
void WriteCommandScript(const std::string& command);
// Lets go of the file that ScriptFile's last rewrite replaced when it goes out of scope, also
// when the launch before that raised: made before the rewrite, it frees the old file's space
// only after what runs the new one has been started.
class ReplacedScriptRelease {
 public:
  ReplacedScriptRelease() = default;
  ~ReplacedScriptRelease() { ScriptFile.ReleaseReplaced(); }
  ReplacedScriptRelease(const ReplacedScriptRelease&) = delete;
  ReplacedScriptRelease& operator=(const ReplacedScriptRelease&) = delete;
};

}  // namespace runner
