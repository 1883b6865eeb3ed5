#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// The uid and gid of "nobody", for files and processes of another user.
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNogroup = 65534;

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

// The living and the ended but unreaped children of `parent`, from /proc.
std::vector<pid_t> ChildrenOf(pid_t parent);

// The state letter of a process from /proc ('S', 'R', 'Z', ...), or 0 when there is none.
char ProcessState(pid_t pid);

// One of the signal sets ("SigBlk", "SigIgn", "SigCgt", ...) in a text of the form of
// /proc/PID/status, bit n-1 for signal n; nothing when the text holds no such field.
std::optional<unsigned long long> SignalSetIn(const std::string& status, const std::string& field);
// The same of process `pid`; nothing when the process is gone.
std::optional<unsigned long long> SignalSet(pid_t pid, const std::string& field);
// Whether `signal` is ignored by process `pid`; false when the process is gone.
bool IgnoresSignal(pid_t pid, int signal);

}  // namespace testing_support
