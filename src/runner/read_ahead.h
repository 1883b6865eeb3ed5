#pragma once

#include <optional>
#include <string>

namespace runner {

// Asks the kernel to read the program file that the launcher would run for `name` into the page
// cache. Done beside the start-up, it lets a launch later in it find the file in memory after a
// cold boot, instead of the window waiting for the disk; even finding the file can need the disk
// then, so it is work for a thread that nothing waits for. A program that is not found or cannot
// be read is left alone: its launch reports it as before.
class ProgramReadAhead {
 public:
  // Takes PATH as it is now: the read itself may run while another thread changes the
  // environment, and looks nothing up there.
  explicit ProgramReadAhead(std::string name);
  // Looks the file up and asks for it.
  void operator()() const;

 private:
  std::string name_;
  std::optional<std::string> path_list_;
};

}  // namespace runner
