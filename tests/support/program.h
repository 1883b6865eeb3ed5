#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// The real knopfwerk binary, started as a user would, with the given PATH.
class Program {
 public:
  // `ignore_sigchld`: start it with SIGCHLD ignored, as a careless parent might. `arguments`
  // follow the program's name.
  explicit Program(const std::string& path_variable, bool ignore_sigchld = false,
                   const std::vector<std::string>& arguments = {});
  // `binary` ("" for the build's own) with the given PATH; `prepare` runs in the child just
  // before the exec (a limit, another user, a descriptor), and when it fails the child ends
  // with status 125.
  Program(const std::string& binary, const std::string& path_variable,
          const std::function<bool()>& prepare);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pid_t Pid() const { return pid_; }
  // The exit status once it has ended normally; nothing when it is still running or a signal
  // ended it (then `signal`, when given, tells which).
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout, int* signal = nullptr);

 private:
  void Start(const std::string& binary, const std::string& path_variable,
             const std::vector<std::string>& arguments, const std::function<bool()>& prepare);

  pid_t pid_ = -1;
  bool ended_ = false;
};

std::string DefaultPath();

// The binary under test: $KNOPFWERK_BINARY when it is set (an installed /usr/bin/knopfwerk, say),
// else the build's own.
std::string BinaryUnderTest();

}  // namespace e2e
