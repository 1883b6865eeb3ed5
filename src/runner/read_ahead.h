#pragma once

#include <string>
#include <thread>

namespace runner {

// Asks the kernel, on a thread of its own, to read the program file that the launcher would run
// for `name` into the page cache. Made early in the start-up, it lets a launch later in it find
// the file in memory after a cold boot, instead of the window waiting for the disk; even finding
// the file can need the disk then. A program that is not found or cannot be read is left alone:
// its launch reports it as before. The thread only looks the file up and asks for it, and is
// joined when the object goes.
class ProgramReadAhead {
 public:
  explicit ProgramReadAhead(std::string name);
  ~ProgramReadAhead();
  ProgramReadAhead(const ProgramReadAhead&) = delete;
  ProgramReadAhead& operator=(const ProgramReadAhead&) = delete;

 private:
  std::thread thread_;
};

}  // namespace runner
