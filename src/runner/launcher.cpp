#include "runner/launcher.h"

#include <fcntl.h>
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

}  // namespace

void TProcess::LaunchProcess(const std::string& launch_command) {
  launch_command_ = launch_command;
  if (ProcessRunning()) return;

  const std::vector<std::string> words = SplitLaunchCommand(launch_command_);
  const std::string name = words.empty() ? std::string() : words.front();
  const std::string program = FindProgram(name);
  if (program.empty()) throw toolkit::Error("Executable not found: \"" + name + "\"");

  // Everything the child needs is made before the fork: it only calls execve and _exit.
  std::vector<char*> argv;
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);

  // The write end closes on a successful exec; a failed one sends its errno through it.
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) throw toolkit::Error("Failed to Fork process");
  Fd report_read(ends[0]), report_write(ends[1]);

  const pid_t pid = ::fork();
  if (pid < 0) throw toolkit::Error("Failed to Fork process");
  if (pid == 0) {
    ::execve(program.c_str(), argv.data(), environ);
    const int error = errno;
    [[maybe_unused]] ssize_t ignored = ::write(ends[1], &error, sizeof error);
    ::_exit(127);
  }

  report_write.Close();
  int exec_error = 0;
  const ssize_t got =
      RetryOnInterrupt([&] { return ::read(report_read.Get(), &exec_error, sizeof exec_error); });
  if (got == static_cast<ssize_t>(sizeof exec_error)) {
    ReapBlocking(pid);
    throw toolkit::Error("Failed to execute \"" + name + "\": " + std::strerror(exec_error));
  }
  pid_ = pid;
  running_ = true;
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
