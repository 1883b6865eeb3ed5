/*
 * Starts a program in a forked child and follows it to its end. Both constructors go through
 * Start, which forks, sets PATH, runs `prepare` and execs. WaitForExit polls for the end, and the
 * destructor kills and reaps a child whose end was not seen yet.
 */
#include "support/program.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace e2e {

std::string DefaultPath() {
  const char* path = std::getenv("PATH");
  return path ? path : "/usr/local/bin:/usr/bin:/bin";
}

std::string BinaryUnderTest() {
  const char* binary = std::getenv("KNOPFWERK_BINARY");
  // An empty variable counts as unset; the bare KNOPFWERK_BINARY is a macro, not the variable.
  return binary && *binary ? binary : KNOPFWERK_BINARY;
}

Program::Program(const std::string& path_variable, bool ignore_sigchld,
                 const std::vector<std::string>& arguments) {
  Start("", path_variable, arguments, [ignore_sigchld] {
    // An ignored signal stays ignored across the exec.
    if (ignore_sigchld) ::signal(SIGCHLD, SIG_IGN);
    return true;
  });
}

Program::Program(const std::string& binary, const std::string& path_variable,
                 const std::function<bool()>& prepare) {
  Start(binary, path_variable, {}, prepare);
}

void Program::Start(const std::string& binary, const std::string& path_variable,
                    const std::vector<std::string>& arguments,
                    const std::function<bool()>& prepare) {
  const std::string file = binary.empty() ? BinaryUnderTest() : binary;
  // The pointers borrow from `arguments`, and the list is built before the fork, so the child need
  // not allocate for it.
  std::vector<char*> argv{const_cast<char*>("knopfwerk")};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    ::setenv("PATH", path_variable.c_str(), 1);
    // Status 125 tells of a failed `prepare`, 126 of a failed exec.
    if (!prepare()) ::_exit(125);
    ::execv(file.c_str(), argv.data());
    ::_exit(126);
  }
}

Program::~Program() {
  // Once the child is reaped, its pid may pass to another process and must not be killed.
  if (!ended_) {
    ::kill(pid_, SIGKILL);
    int status;
    ::waitpid(pid_, &status, 0);
  }
}

std::optional<int> Program::WaitForExit(std::chrono::milliseconds timeout, int* signal) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  do {
    int status;
    // Checked once even with a timeout of 0. Success reaps the child, so a later call cannot get
    // the status again.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      ended_ = true;
      if (WIFSIGNALED(status) && signal) *signal = WTERMSIG(status);
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return std::nullopt;
}

}  // namespace e2e
