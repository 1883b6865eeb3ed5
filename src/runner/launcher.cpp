#include "runner/launcher.h"

#include <signal.h>
#include <spawn.h>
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

// What every launch asks of the new process: SIGXFSZ, which the program ignores, at its default
// again, so that the terminal and the user's commands meet a file-size limit as they always do.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    ::posix_spawnattr_init(&attributes_);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXFSZ);
    ::posix_spawnattr_setsigdefault(&attributes_, &defaults);
    ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;

  const posix_spawnattr_t* Get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

}  // namespace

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

  // posix_spawn makes the child as a copy of the program that shares its memory until the exec
  // (vfork), so that neither the launch nor the wait for it copies the program's pages; it learns
  // of a failed exec at once and has reaped that child by the time it returns.
  pid_t pid = 0;
  const SpawnAttributes attributes;
  const int error =
      ::posix_spawn(&pid, program.c_str(), nullptr, attributes.Get(), argv.data(), environ);
  if (error == EAGAIN || error == ENOMEM) throw toolkit::Error("Failed to Fork process");
  if (error != 0)
    throw toolkit::Error("Failed to execute \"" + name + "\": " + std::strerror(error));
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
