#pragma once

#include <stdexcept>
#include <string>

namespace runner {

// An error that carries the message text shown to the user.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An input/output error: a numeric code next to its message ("Disk Full" is 101).
class IoError : public Error {
 public:
  IoError(int code, const std::string& message) : Error(message), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

// Raised when the script file cannot be opened for writing, whatever the reason, and when the
// path was taken by somebody else while the script was written. The window answers it with its
// refusal box and ends the program; nothing in the runner shows or ends anything.
class ScriptOpenError : public Error {
 public:
  using Error::Error;
};

// The script could not be written for lack of space or inodes (101 "Disk Full"), neither as a
// new file nor in place. Once the window is up it is reported like any error and the program
// goes on; before that the window answers it as a refusal.
class ScriptNoSpaceError : public IoError {
 public:
  ScriptNoSpaceError() : IoError(101, "Disk Full") {}
};

}  // namespace runner
