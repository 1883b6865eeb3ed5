#pragma once

#include <stdexcept>
#include <string>

namespace toolkit {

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

}  // namespace toolkit
