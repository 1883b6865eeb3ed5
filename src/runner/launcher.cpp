#include "runner/launcher.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "runner/errors.h"
#include "runner/fd.h"
#include "runner/find_program.h"
#include "runner/split_launch_command.h"

extern char** environ;

namespace runner {
namespace {

void ReapBlocking(pid_t pid) {
  int status;
  RetryOnInterrupt([&] { return ::waitpid(pid, &status, 0); });
}

// What the program inherited, noted by SetProgramSignals before anything changed it.
struct InheritedSignals {
  bool noted = false;
  sigset_t ignored;  // the signals it inherited as ignored; every other one was at its default
  sigset_t blocked;
};
InheritedSignals inherited;

// The signals now ignored and now caught by a handler, as bit masks (bit n - 1 for signal n).
struct Dispositions {
  std::uint64_t ignored = 0;
  std::uint64_t caught = 0;
};

constexpr std::uint64_t Bit(int signal) { return std::uint64_t{1} << (signal - 1); }

// The hexadecimal mask after `name` in the text of /proc/self/status.
bool MaskField(const char* text, const char* name, std::uint64_t* mask) {
  const char* at = std::strstr(text, name);
  if (!at) return false;
  at += std::strlen(name);
  while (*at == '\t' || *at == ' ') ++at;
  std::uint64_t value = 0;
  int digits = 0;
  for (;; ++at, ++digits) {
    const char c = *at;
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else
      break;
    value = value << 4 | static_cast<std::uint64_t>(digit);
  }
  *mask = value;
  return digits > 0;
}

// From the kernel's own account of this process: one read instead of a query for each of the
// 64 signals, which costs a system call each.
bool ReadDispositions(Dispositions* now) {
  const Fd status(::open("/proc/self/status", O_RDONLY | O_CLOEXEC));
  if (!status.IsOpen()) return false;
  char text[4096];
  std::size_t size = 0;
  while (size < sizeof text - 1) {
    const ssize_t n =
        RetryOnInterrupt([&] { return ::read(status.Get(), text + size, sizeof text - 1 - size); });
    if (n <= 0) break;
    size += static_cast<std::size_t>(n);
  }
  text[size] = '\0';
  return MaskField(text, "\nSigIgn:", &now->ignored) && MaskField(text, "\nSigCgt:", &now->caught);
}

// Where /proc cannot be read, each disposition is asked for.
Dispositions CurrentDispositions() {
  Dispositions now;
  if (ReadDispositions(&now)) return now;
  now = {};
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction action;
    if (::sigaction(signal, nullptr, &action) != 0) continue;  // none, or glibc's own
    if (action.sa_handler == SIG_IGN)
      now.ignored |= Bit(signal);
    else if (action.sa_handler != SIG_DFL)
      now.caught |= Bit(signal);
  }
  return now;
}

// What a new child sets before it may receive any signal: for each signal, the disposition to
// set (SIG_DFL or SIG_IGN) where the program's own differs from what it inherited, or nothing.
// A handler of the program's own must not run in the child while it shares this process's
// memory, and the launched program must meet SIGPIPE, SIGXFSZ and every other signal as the
// program's parent left them, not as the program or its toolkit set them for itself.
struct ChildSignals {
  sighandler_t set[NSIG];
  bool change[NSIG];
  sigset_t blocked;
};

void PrepareChildSignals(ChildSignals* child, const sigset_t& blocked_now) {
  child->blocked = inherited.noted ? inherited.blocked : blocked_now;
  const Dispositions now = CurrentDispositions();
  // The C library keeps the signals between 32 and SIGRTMIN for itself.
  const int first_realtime = SIGRTMIN;
  for (int signal = 1; signal < NSIG; ++signal) {
    child->change[signal] = false;
    if (signal == SIGKILL || signal == SIGSTOP) continue;
    if (signal >= 32 && signal < first_realtime) continue;
    const bool ignored_now = (now.ignored & Bit(signal)) != 0;
    const bool default_now = !ignored_now && (now.caught & Bit(signal)) == 0;
    // Where the program's start was not noted (a test of the launcher alone), what is ignored
    // now passes on, except SIGXFSZ, which the program ignores for itself.
    const bool was_ignored = inherited.noted ? sigismember(&inherited.ignored, signal) == 1
                                             : ignored_now && signal != SIGXFSZ;
    const sighandler_t wanted = was_ignored ? SIG_IGN : SIG_DFL;
    if ((wanted == SIG_IGN && !ignored_now) || (wanted == SIG_DFL && !default_now)) {
      child->change[signal] = true;
      child->set[signal] = wanted;
    }
  }
}

// Starts `program` as a child that shares this process's memory until its exec (vfork): no page
// tables are copied, and this process waits only until the exec has begun. posix_spawn does the
// same, but its child queries and sets all 64 signal dispositions before the exec, which costs
// more than the few this child sets. Answers the child's pid, or -1 when no process could be
// made; `exec_error` is the exec's errno where the child could not run the program.
//
// Sharing the memory, the child leaves its mark and a failed exec's errno in this process's
// variables, and this process goes on only once the child has exec'd or ended: the answer is
// there when vfork returns, as posix_spawn has it. Waiting for the pipe's end of file instead
// would put this process to sleep until the child's exec has closed it, and waking it costs
// more than the exec's own wait. Where vfork is a plain fork (valgrind, ThreadSanitizer), the
// child's memory is its own and the parent goes on at once: the mark stays unset, and the
// errno comes through a pipe that closes on exec, whose read sees end of file when the exec has
// begun and the errno when it failed.
pid_t StartChild(const std::string& program, char* const argv[], int* exec_error) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return -1;
  const Fd from_child(ends[0]);
  Fd to_parent(ends[1]);
  // No signal is delivered while the child runs in this memory, to either side, until the child
  // has set back the dispositions below, which are read once this thread takes no more signals.
  sigset_t all, before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &before);
  ChildSignals child;
  PrepareChildSignals(&child, before);
  const int report = to_parent.Get();
  volatile bool ran_in_this_memory = false;
  volatile int shared_exec_error = 0;
  const pid_t pid = ::vfork();
  if (pid == 0) {
    ran_in_this_memory = true;
    struct sigaction action {};
    for (int signal = 1; signal < NSIG; ++signal) {
      if (!child.change[signal]) continue;
      action.sa_handler = child.set[signal];
      ::sigaction(signal, &action, nullptr);
    }
    ::pthread_sigmask(SIG_SETMASK, &child.blocked, nullptr);
    ::execve(program.c_str(), argv, environ);
    const int error = errno;
    shared_exec_error = error != 0 ? error : ENOEXEC;
    RetryOnInterrupt([&] { return ::write(report, &error, sizeof error); });
    ::_exit(127);
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  to_parent.Close();
  *exec_error = 0;
  if (pid < 0) return pid;
  if (ran_in_this_memory) {
    *exec_error = shared_exec_error;
    return pid;
  }
  int error = 0;
  const ssize_t got =
      RetryOnInterrupt([&] { return ::read(from_child.Get(), &error, sizeof error); });
  if (got == static_cast<ssize_t>(sizeof error)) *exec_error = error != 0 ? error : ENOEXEC;
  return pid;
}

}  // namespace

void SetProgramSignals() {
  sigemptyset(&inherited.ignored);
  const Dispositions now = CurrentDispositions();
  for (int signal = 1; signal < NSIG; ++signal)
    if ((now.ignored & Bit(signal)) != 0) sigaddset(&inherited.ignored, signal);
  ::pthread_sigmask(SIG_SETMASK, nullptr, &inherited.blocked);
  inherited.noted = true;
  signal(SIGCHLD, SIG_DFL);
  signal(SIGXFSZ, SIG_IGN);
}

bool TProcess::LaunchProcess(const std::string& launch_command) {
  if (ProcessRunning()) return false;

  const std::vector<std::string> words = SplitLaunchCommand(launch_command);
  const std::string name = words.empty() ? std::string() : words.front();
  const std::string program = FindProgram(name);
  if (program.empty()) throw Error("Executable not found: \"" + name + "\"");

  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  int exec_error = 0;
  const pid_t pid = StartChild(program, argv.data(), &exec_error);
  if (pid < 0) throw Error("Failed to Fork process");
  if (exec_error != 0) {
    // A failed exec is known as soon as the launch returns; that child is reaped at once.
    ReapBlocking(pid);
    throw Error("Failed to execute \"" + name + "\": " + std::strerror(exec_error));
  }
  pid_ = pid;
  running_ = true;
  return true;
}

bool TProcess::ProcessRunning() {
  if (!running_) return false;
  int status;
  const pid_t answer = RetryOnInterrupt([&] { return ::waitpid(pid_, &status, WNOHANG); });
  // "No such child" means it is gone too: nobody else may reap it, but if somebody did, the
  // launcher must not count it as running for ever.
  if (answer == pid_ || (answer == -1 && errno == ECHILD)) {
    running_ = false;
    return false;
  }
  return true;
}

void TProcess::TerminateProcess() {
  if (!ProcessRunning()) return;
  if (::kill(pid_, SIGTERM) != 0) return;
  if (!ProcessRunning()) return;
  if (::kill(pid_, SIGKILL) != 0) return;
  ReapBlocking(pid_);
  running_ = false;
}

}  // namespace runner
