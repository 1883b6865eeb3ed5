/*
 * Writes a shell script named xterm that appends its arguments to a log, and answers questions
 * about its starts by reading that log afresh each time.
 */
#include "support/stand_in_terminal.h"

#include <sstream>

#include "support/temp_dir.h"

namespace testing_support {

StandInTerminal::StandInTerminal(const std::string& dir, Ending ending, const std::string& log)
    : log_(log.empty() ? dir + "/xterm.log" : log) {
  // The sleep is exec'd, so that ending the terminal's process ends the stand-in.
  StandInProgram(
      dir, "xterm",
      "echo \"$*\" >> '" + log_ + "'\n" + (ending == kStaysOpen ? "exec sleep 600" : "exit 0"));
}

int StandInTerminal::Starts() const {
  std::istringstream log(ReadFile(log_));
  // A log that does not exist yet reads as "" and so counts as 0 starts.
  int starts = 0;
  for (std::string line; std::getline(log, line);) ++starts;
  return starts;
}

std::string StandInTerminal::LastArguments() const {
  std::istringstream log(ReadFile(log_));
  std::string last;
  for (std::string line; std::getline(log, line);) last = line;
  return last;
}

}  // namespace testing_support
