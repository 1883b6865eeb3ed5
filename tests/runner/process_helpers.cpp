#include "process_helpers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "runner/fd.h"

namespace runner_testing {

int RunInChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid < 0) return -2;
  if (pid == 0) {
    int code = 98;
    try {
      code = body();
    } catch (...) {
      code = 98;
    }
    ::_exit(code);
  }
  int status = 0;
  pid_t answer;
  do answer = ::waitpid(pid, &status, 0);
  while (answer == -1 && errno == EINTR);
  if (answer != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

namespace {

// The fields of /proc/<pid>/stat after the command name: state first, then the parent's id.
// A process that ends between the open and the read makes read() fail with ESRCH; that counts as
// gone, as a file that cannot be opened does (an ifstream would throw from inside its buffer).
bool ReadStat(pid_t pid, char* state, pid_t* parent) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  const runner::Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.IsOpen()) return false;
  std::string text;
  char buffer[512];
  const auto read_some = [&] { return ::read(fd.Get(), buffer, sizeof buffer); };
  ssize_t got;
  while ((got = runner::RetryOnInterrupt(read_some)) > 0)
    text.append(buffer, static_cast<std::size_t>(got));
  if (got < 0) return false;
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream rest(text.substr(close + 1));
  long ppid = 0;
  if (!(rest >> *state >> ppid)) return false;
  *parent = static_cast<pid_t>(ppid);
  return true;
}

}  // namespace

std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  // Closed however the listing ends: a caller may retry after an exception from it.
  const std::unique_ptr<DIR, int (*)(DIR*)> proc(::opendir("/proc"), &::closedir);
  if (!proc) return children;
  while (dirent* entry = ::readdir(proc.get())) {
    if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0]))) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(entry->d_name));
    char state;
    pid_t ppid;
    if (ReadStat(pid, &state, &ppid) && ppid == parent) children.push_back(pid);
  }
  return children;
}

char ProcessState(pid_t pid) {
  char state;
  pid_t ppid;
  return ReadStat(pid, &state, &ppid) ? state : 0;
}

unsigned long long SignalSet(pid_t pid, const std::string& field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, field.size() + 1, field + ":") == 0)
      return std::stoull(line.substr(field.size() + 1), nullptr, 16);
  return 0;
}

bool IgnoresSignal(pid_t pid, int signal) {
  return (SignalSet(pid, "SigIgn") >> (signal - 1)) & 1u;
}

bool WaitUntil(const std::function<bool()>& condition, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace runner_testing
