#include "runner/launcher.h"

#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "runner/errors.h"
#include "runner/fd.h"
#include "runner/find_program.h"
#include "runner/split_launch_command.h"

extern char** environ;

namespace runner {
namespace {

// What the program inherited, noted by SetProgramSignals before anything changed it.
struct InheritedSignals {
  bool noted = false;
  sigset_t ignored;  // every other signal was at its default: an exec keeps no handler
  sigset_t blocked;
};
InheritedSignals inherited;

void ReapBlocking(pid_t pid) {
  int status;
  RetryOnInterrupt([&] { return ::waitpid(pid, &status, 0); });
}

// The spawn's own settings for the child: every signal that the program did not inherit as
// ignored at its default, and the blocked signals that it inherited.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    ::posix_spawnattr_init(&attributes_);
    sigset_t defaults;
    sigfillset(&defaults);
    for (int signal = 1; signal < NSIG; ++signal)
      if (sigismember(&inherited.ignored, signal) == 1) sigdelset(&defaults, signal);
    ::posix_spawnattr_setsigdefault(&attributes_, &defaults);
    ::posix_spawnattr_setsigmask(&attributes_, &inherited.blocked);
    ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  }
  ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;

  const posix_spawnattr_t* Get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// posix_spawn can set a signal to its default in the child, not to "ignore": the child keeps
// what this process ignores. So for the length of a spawn, each signal that the program
// inherited as ignored and no longer ignores (SIGCHLD, which SetProgramSignals sets to its
// default, or one given a handler since) is ignored here, with every signal blocked, and set
// back afterwards. An instance of such a signal that arrives meanwhile is discarded; a child
// that ends meanwhile while SIGCHLD is ignored is reaped by the system, which ProcessRunning
// takes as its end.
class InheritedIgnoresForTheSpawn {
 public:
  InheritedIgnoresForTheSpawn() {
    sigset_t all;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &blocked_before_);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&changed_);
    for (int signal = 1; signal < NSIG; ++signal) {
      if (sigismember(&inherited.ignored, signal) != 1) continue;
      if (::sigaction(signal, nullptr, &saved_[signal]) != 0) continue;
      if (saved_[signal].sa_handler == SIG_IGN) continue;
      sigaddset(&changed_, signal);
      ::sigaction(signal, &ignore, nullptr);
    }
  }
  ~InheritedIgnoresForTheSpawn() {
    for (int signal = 1; signal < NSIG; ++signal)
      if (sigismember(&changed_, signal) == 1) ::sigaction(signal, &saved_[signal], nullptr);
    ::pthread_sigmask(SIG_SETMASK, &blocked_before_, nullptr);
  }
  InheritedIgnoresForTheSpawn(const InheritedIgnoresForTheSpawn&) = delete;
  InheritedIgnoresForTheSpawn& operator=(const InheritedIgnoresForTheSpawn&) = delete;

 private:
  sigset_t blocked_before_;
  sigset_t changed_;              // the signals ignored for the spawn
  struct sigaction saved_[NSIG];  // their dispositions before it
};

// Starts `program`; gives posix_spawn's answer: 0, or the error of the process's making or of
// the exec, whose child has then been reaped.
int Spawn(const std::string& program, char* const argv[], pid_t* pid) {
  if (!inherited.noted) return ::posix_spawn(pid, program.c_str(), nullptr, nullptr, argv, environ);
  const SpawnAttributes attributes;
  const InheritedIgnoresForTheSpawn ignores;
  return ::posix_spawn(pid, program.c_str(), nullptr, attributes.Get(), argv, environ);
}

}  // namespace

void SetProgramSignals() {
  sigemptyset(&inherited.ignored);
  for (int signal = 1; signal < NSIG; ++signal) {
    struct sigaction action;
    // Fails for the signals that the C library keeps for itself.
    if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
      sigaddset(&inherited.ignored, signal);
  }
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

  pid_t pid = 0;
  const int error = Spawn(program, argv.data(), &pid);
  // EAGAIN and ENOMEM: no process could be made. Anything else is the exec's own error.
  if (error == EAGAIN || error == ENOMEM) throw Error("Failed to Fork process");
  if (error != 0) throw Error("Failed to execute \"" + name + "\": " + std::strerror(error));
  pid_ = pid;
  running_ = true;
  return true;
}

bool TProcess::ProcessRunning() {
  if (!running_) return false;
  int status;
  const pid_t answer = RetryOnInterrupt([&] { return ::waitpid(pid_, &status, WNOHANG); });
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
