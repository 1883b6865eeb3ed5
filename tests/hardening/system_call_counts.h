#pragma once

#include <atomic>

// The test binary of the fault tests is linked with --wrap for read, write and waitpid: the
// program's own calls go through these counters first and then to the system.
namespace hardening {

struct SystemCallCounts {
  std::atomic<long> read_interrupted{0};     // read() that the kernel ended with EINTR
  std::atomic<long> waitpid_interrupted{0};  // waitpid() that the kernel ended with EINTR
  std::atomic<long> write_calls{0};
  std::atomic<long> write_interrupted{0};  // write() answered with EINTR, real or injected
  // While set, every other write() fails with EINTR before it writes anything, as a write to a
  // slow device does when a signal arrives first (a regular file's write is never interrupted
  // by a caught signal on Linux, so the storm alone cannot make this happen).
  std::atomic<bool> interrupt_writes{false};
};

SystemCallCounts& Counts();

}  // namespace hardening
