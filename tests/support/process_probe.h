#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// The uid and gid of "nobody", for files and processes of another user.
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNogroup = 65534;

// Polls `done` every 20 ms until it holds or `timeout` has passed.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// How many descriptors this process holds open.
int OpenDescriptors();

// One process as /proc/PID/stat gives it.
struct ProcessEntry {
  pid_t pid;
  pid_t parent;
  char state;        // 'R', 'S', 'Z', ...
  std::string name;  // the command name (comm), as it stands until the next exec
};

// The processes below `ancestor`, at any depth, from one look at /proc.
std::vector<ProcessEntry> DescendantsOf(pid_t ancestor);

}  // namespace testing_support
