#pragma once

#include <signal.h>
#include <sys/types.h>

#include <array>
#include <cstddef>
#include <string>

#include "runner/errors.h"
#include "runner/fd.h"

namespace runner {

// Holds the signals that end a program, but for the ones a fault raises, while a file of ours
// stands in /tmp under a name of its own: one that arrives then ends the program only once the
// name has gone again.
class TerminatingSignalsHeld {
 public:
  TerminatingSignalsHeld() = default;
  TerminatingSignalsHeld(const TerminatingSignalsHeld&) = delete;
  TerminatingSignalsHeld& operator=(const TerminatingSignalsHeld&) = delete;
  ~TerminatingSignalsHeld() { Release(); }

  void Hold();
  void Release();

 private:
  bool held_ = false;
  sigset_t before_;
};

// The script file as a buffered text output file. A bash that runs the script reads it while it
// runs, so the file is normally not changed in place: each rewrite goes into a new file, without
// a name where the file system allows (so that nothing of it is left when the program is ended
// while it writes), which takes the old one's place only when it is complete. Where there is no
// space for a new file, the caller may have the old one rewritten in place instead.
class TScriptFile {
 public:
  static constexpr std::size_t kBufferSize = 256;

  void Bind(std::string path) { path_ = std::move(path); }
  const std::string& Path() const { return path_; }
  bool IsOpen() const { return fd_.IsOpen(); }

  // Opens a new file for the bound path. Refuses, with ScriptOpenError and nothing at the path
  // changed, a symbolic link, a directory or other non-regular file, another user's file and a
  // file the user may not write. The new content keeps the permission bits of the file it
  // replaces; where none stood at the path, it is readable, writable and executable for its owner
  // alone. No space or inode for the new file: ScriptNoSpaceError.
  void Rewrite();
  // Opens the file at the bound path itself and cuts it to length zero: what the file is
  // rewritten with when there is no space for a new one. Refuses what Rewrite refuses
  // (ScriptOpenError) before anything in the file changes; where nothing stands at the path and
  // no file can be made for lack of space, ScriptNoSpaceError.
  void RewriteInPlace();
  // Appends one line and its LF; the buffer goes out in 256-byte pieces as it fills.
  // A failed write raises IoError 101 "Disk Full" (ScriptNoSpaceError when a new file lacked the
  // space) and leaves the previous file in place.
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
  enum class Target { kUnnamed, kNamed, kInPlace };

  void CheckWhatStandsThere();
  // Opens the new file, without a name where the file system allows, and gives it `mode`.
  void OpenNew(mode_t mode);
  // The descriptor of a new file without a name, or -1 where the file system makes none.
  int OpenUnnamed(mode_t mode);
  // The descriptor of a new file under a name of its own beside the path.
  int OpenNamed();
  void Append(const char* data, std::size_t size);
  // Writes what the buffer holds and empties it; gives the write's errno, or 0.
  int WriteOut();
  // Writes out the full buffer, or gives up (GiveUpAfterFailedWrite).
  void Flush();
  // The three ways the close ends, after the buffer's last write, which gave `write_error`.
  void CloseInPlace(int write_error);
  void CloseNamed(int write_error);
  void CloseUnnamed(int write_error);
  // Links the unnamed new file under a name beside the path that nobody else uses.
  void NameUnnamedFile();
  // Renames the new file to the path: over the old file where that was ours at the open, else
  // only where nothing has come there since.
  void PutNewFileAtPath();
  // Ends an operation without a result: closes its descriptors, removes the new file's name if
  // it has one, lets go of the replaced file, empties the buffer and lets the held signals in.
  void Drop();
  // Drops the file and raises a failed write's error: ScriptNoSpaceError where a new file lacked
  // the space, else IoError 101 "Disk Full".
  [[noreturn]] void GiveUpAfterFailedWrite(int error);
  // Drops the new file and raises the error of its close, naming or rename: ScriptNoSpaceError
  // for a lack of space, else the close's IoError.
  [[noreturn]] void GiveUpNewFile(int error);

  std::string path_;
  std::string new_path_;  // the new file's name while it has one beside the path
  Target target_ = Target::kUnnamed;
  bool exists_ = false;  // a file of the user's own stood at the path when it was opened
  mode_t mode_ = 0;
  Fd fd_;
  Fd replaced_;  // the file at the path when it was opened, held as a path only, never read
  TerminatingSignalsHeld held_;
  std::array<char, kBufferSize> buffer_{};
  std::size_t count_ = 0;
};

}  // namespace runner
