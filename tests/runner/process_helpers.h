#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace runner_testing {

// Runs `body` in a forked child and gives the child's exit status: what `body` returned, 98 when
// it threw, or -1 when the child ended by a signal. The child never returns into the test.
int RunInChild(const std::function<int()>& body);

// The living and the ended but unreaped children of `parent`, from /proc.
std::vector<pid_t> ChildrenOf(pid_t parent);

// The state letter of a process from /proc ('S', 'R', 'Z', ...), or 0 when there is none.
char ProcessState(pid_t pid);

// Whether `signal` is ignored by process `pid`, from /proc/<pid>/status.
bool IgnoresSignal(pid_t pid, int signal);
// One of the signal sets that /proc/PID/status shows ("SigBlk", "SigIgn", ...), bit n-1 for
// signal n.
unsigned long long SignalSet(pid_t pid, const std::string& field);

// Polls `condition` every 10 ms until it holds or `timeout_ms` have passed.
bool WaitUntil(const std::function<bool()>& condition, int timeout_ms = 5000);

bool Exists(const std::string& path);

}  // namespace runner_testing
