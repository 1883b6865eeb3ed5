#pragma once

#include <string>

namespace testing_support {

// A stand-in for xterm, written into a folder that a test puts first on the PATH it gives: it
// opens no window, notes each start as one line (its arguments) in its log, and then stays like
// a held xterm until it is ended, or ends at once, as if the user had closed it.
class StandInTerminal {
 public:
  enum Ending { kStaysOpen, kClosesAtOnce };
  // The log is `log`, or else xterm.log in `dir`.
  StandInTerminal(const std::string& dir, Ending ending, const std::string& log = "");

  int Starts() const;
  // The arguments of the last start, "" before the first.
  std::string LastArguments() const;
  const std::string& Log() const { return log_; }

 private:
  std::string log_;
};

}  // namespace testing_support
