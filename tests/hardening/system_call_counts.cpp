/*
 * Passes read, write and waitpid on to the system and tallies in one shared record the calls that
 * end with EINTR; on request write produces such failures itself.
 */
#include "system_call_counts.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace hardening {

SystemCallCounts& Counts() {
  static SystemCallCounts counts;
  return counts;
}

}  // namespace hardening

extern "C" {

ssize_t __real_read(int fd, void* buffer, size_t size);
ssize_t __real_write(int fd, const void* buffer, size_t size);
pid_t __real_waitpid(pid_t pid, int* status, int options);

ssize_t __wrap_read(int fd, void* buffer, size_t size) {
  const ssize_t result = __real_read(fd, buffer, size);
  // errno is only meaningful after a result of -1, so the result is tested first.
  if (result == -1 && errno == EINTR) ++hardening::Counts().read_interrupted;
  return result;
}

ssize_t __wrap_write(int fd, const void* buffer, size_t size) {
  auto& counts = hardening::Counts();
  const long call = ++counts.write_calls;
  // The count was raised just above, so call 1 fails with nothing written and call 2, a lone
  // caller's retry, reaches the system.
  if (counts.interrupt_writes && call % 2 == 1) {
    ++counts.write_interrupted;
    errno = EINTR;
    return -1;
  }
  const ssize_t result = __real_write(fd, buffer, size);
  if (result == -1 && errno == EINTR) ++counts.write_interrupted;
  return result;
}

pid_t __wrap_waitpid(pid_t pid, int* status, int options) {
  const pid_t result = __real_waitpid(pid, status, options);
  if (result == -1 && errno == EINTR) ++hardening::Counts().waitpid_interrupted;
  return result;
}

}  // extern "C"
