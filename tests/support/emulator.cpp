#include "support/emulator.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "support/temp_dir.h"

namespace testing_support {
namespace {

constexpr char kProbeName[] = "knopfwerk-emulator-probe";

// The first word of the command line that the kernel holds for a child that runs /bin/cat under
// the name kProbeName: the name itself where the kernel runs the program, an interpreter's path
// where binfmt_misc puts one in front. Empty where the child could not be started.
std::string FirstWordOfAChildsCommandLine() {
  int ready[2], input[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) return "";
  if (::pipe2(input, O_CLOEXEC) != 0) {
    ::close(ready[0]);
    ::close(ready[1]);
    return "";
  }
  char* const argv[] = {const_cast<char*>(kProbeName), nullptr};  // execv changes none of it
  const pid_t pid = ::fork();
  if (pid == 0) {
    // cat waits on the pipe for its input until the test closes the other end.
    ::dup2(input[0], STDIN_FILENO);
    ::execv("/bin/cat", argv);
    const int error = errno;
    [[maybe_unused]] const ssize_t told = ::write(ready[1], &error, sizeof error);
    ::_exit(127);
  }
  ::close(ready[1]);
  ::close(input[0]);
  // The child's end of `ready` closes at its exec; a failed exec writes its error.
  int error = 0;
  ssize_t got;
  while ((got = ::read(ready[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(ready[0]);
  std::string first;
  if (pid > 0 && got == 0) {
    // The new program's command line is set up a moment after the descriptors have closed.
    const std::string path = "/proc/" + std::to_string(pid) + "/cmdline";
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (first.empty() && std::chrono::steady_clock::now() < give_up) {
      first = ReadFile(path).c_str();
      if (first.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  ::close(input[1]);
  if (pid > 0)
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  return first;
}

std::optional<std::string> Detect() {
  const std::string first = FirstWordOfAChildsCommandLine();
  if (first.empty() || first == kProbeName) return std::nullopt;
  return "the programs run through the emulator " + first +
         " (a child's /proc/PID/cmdline begins with it): /proc shows the emulator's process, "
         "not the program's";
}

}  // namespace

std::optional<std::string> EmulatorSeenInProc() {
  static const std::optional<std::string> emulator = Detect();
  return emulator;
}

std::optional<std::string> EmulatorHidesFailedExec() {
  const std::optional<std::string> emulator = EmulatorSeenInProc();
  if (!emulator) return std::nullopt;
  return *emulator + "; and it runs posix_spawn's clone as a fork, so a failed exec is not "
                     "reported to the parent";
}

}  // namespace testing_support
