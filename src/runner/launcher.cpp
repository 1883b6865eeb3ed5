#include "runner/launcher.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "runner/fd.h"
#include "runner/launch_command.h"
#include "toolkit/errors.h"

extern char** environ;

namespace runner {
namespace {

void ReapBlocking(pid_t pid) {
  int status;
  RetryOnInterrupt([&] { return ::waitpid(pid, &status, 0); });
}

// The signals to set back to their default in a new child before it may receive any: those with
// a handler in this process, which must not run in the child while it shares this process's
// memory (its exec would reset them anyway), and SIGXFSZ, which the program ignores, so that the
// terminal and the user's commands meet a file-size limit as they always do. Every other
// disposition, an ignored signal among them, passes to the child as it is.
sigset_t SignalsToReset() {
  sigset_t reset;
  sigemptyset(&reset);
  sigaddset(&reset, SIGXFSZ);
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction action;
    if (::sigaction(signal, nullptr, &action) != 0) continue;  // none, or glibc's own
    if (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN) sigaddset(&reset, signal);
  }
  return reset;
}

// Starts `program` as a child that shares this process's memory until its exec (vfork): no page
// tables are copied, and this process waits only until the exec has begun. posix_spawn does the
// same, but its child queries and sets all 64 signal dispositions before the exec, which took
// 0.3 ms of every launch on a virtual machine. Answers the child's pid, or -1 when no process
// could be made; `exec_error` is the exec's errno where the child could not run the program.
pid_t StartChild(const std::string& program, char* const argv[], int* exec_error) {
  // No signal is delivered while the child runs in this memory, to either side, until the child
  // has set back the dispositions below, which are read once this thread takes no more signals.
  sigset_t all, before;
  sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &before);
  const sigset_t reset = SignalsToReset();
  volatile int child_error = 0;  // the child writes it in the memory it shares with us
  const pid_t pid = ::vfork();
  if (pid == 0) {
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
      if (sigismember(&reset, signal) == 1) ::sigaction(signal, &default_action, nullptr);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ::execve(program.c_str(), argv, environ);
    child_error = errno;
    ::_exit(127);
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  *exec_error = child_error;
  return pid;
}

}  // namespace

void GiveWayToChild() { ::sched_yield(); }

void SetProgramSignals() {
  signal(SIGCHLD, SIG_DFL);
  signal(SIGXFSZ, SIG_IGN);
}

bool TProcess::LaunchProcess(const std::string& launch_command) {
  launch_command_ = launch_command;
  if (ProcessRunning()) return false;

  const std::vector<std::string> words = SplitLaunchCommand(launch_command_);
  const std::string name = words.empty() ? std::string() : words.front();
  const std::string program = FindProgram(name);
  if (program.empty()) throw toolkit::Error("Executable not found: \"" + name + "\"");

  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  int exec_error = 0;
  const pid_t pid = StartChild(program, argv.data(), &exec_error);
  if (pid < 0) throw toolkit::Error("Failed to Fork process");
  if (exec_error != 0) {
    // A failed exec is known as soon as the launch returns; that child is reaped at once.
    ReapBlocking(pid);
    throw toolkit::Error("Failed to execute \"" + name + "\": " + std::strerror(exec_error));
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
