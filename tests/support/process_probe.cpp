/*
 * Answers questions about processes from the text files in /proc. ReadProcessFile takes in a whole
 * file and gives "" on failure, which ReadEntry and SignalSetIn turn into false or nothing, so a
 * process that vanishes midway is merely absent from the answer. The tree of processes is rebuilt
 * from the parent ids at each call, and nothing is kept between calls.
 */
#include "support/process_probe.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <map>
#include <memory>
#include <sstream>

namespace testing_support {

// Gives 0 where /proc/self/fd cannot be opened.
int OpenDescriptors() {
  int count = 0;
  if (DIR* d = ::opendir("/proc/self/fd")) {
    while (dirent* e = ::readdir(d)) count += e->d_name[0] != '.';
    ::closedir(d);
    --count;  // the listing's own
  }
  return count;
}

namespace {

// A file of /proc/PID, or "" when the process is gone. A process can end between the listing of
// /proc and the read, and the read then fails with ESRCH, which a std::ifstream would throw.
std::string ReadProcessFile(pid_t pid, const char* name) {
  const std::string path = "/proc/" + std::to_string(pid) + "/" + name;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, got);
  ::close(fd);
  // A failed read drops what came before it, so that half a file is not parsed as a whole one.
  return got < 0 ? "" : text;
}

bool ReadEntry(pid_t pid, ProcessEntry* entry) {
  const std::string text = ReadProcessFile(pid, "stat");
  // The name stands in parentheses and may itself hold blanks and parentheses.
  const std::size_t open = text.find('(');
  // The last ')' ends the name: "7 (a) b) S 1" gives the name "a) b", the state S and the parent
  // 1.
  const std::size_t close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open) return false;
  std::istringstream rest(text.substr(close + 1));
  long parent = 0;
  if (!(rest >> entry->state >> parent)) return false;
  entry->pid = pid;
  entry->parent = static_cast<pid_t>(parent);
  entry->name = text.substr(open + 1, close - open - 1);
  return true;
}

}  // namespace

std::vector<ProcessEntry> DescendantsOf(pid_t ancestor) {
  std::multimap<pid_t, ProcessEntry> by_parent;
  const std::unique_ptr<DIR, int (*)(DIR*)> proc(::opendir("/proc"), &::closedir);
  while (dirent* e = proc ? ::readdir(proc.get()) : nullptr) {
    // Entries named by a number are processes; the rest of /proc is passed over.
    if (!std::isdigit(static_cast<unsigned char>(e->d_name[0]))) continue;
    ProcessEntry entry;
    if (ReadEntry(static_cast<pid_t>(std::stol(e->d_name)), &entry))
      by_parent.emplace(entry.parent, entry);
  }
  std::vector<ProcessEntry> found;
  std::vector<pid_t> parents{ancestor};
  // Each process found is looked up as a parent in its turn, until none is left to look up.
  // `ancestor` is only the starting point and is not added itself.
  while (!parents.empty()) {
    const pid_t parent = parents.back();
    parents.pop_back();
    const auto [first, last] = by_parent.equal_range(parent);
    for (auto it = first; it != last; ++it) {
      found.push_back(it->second);
      parents.push_back(it->second.pid);
    }
  }
  return found;
}

std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  for (const ProcessEntry& p : DescendantsOf(parent))
    if (p.parent == parent) children.push_back(p.pid);
  return children;
}

char ProcessState(pid_t pid) {
  ProcessEntry entry;
  return ReadEntry(pid, &entry) ? entry.state : 0;
}

std::optional<unsigned long long> SignalSetIn(const std::string& status, const std::string& field) {
  std::istringstream in(status);
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, field.size() + 1, field + ":") == 0)
      return std::stoull(line.substr(field.size() + 1), nullptr, 16);
  return std::nullopt;
}

std::optional<unsigned long long> SignalSet(pid_t pid, const std::string& field) {
  return SignalSetIn(ReadProcessFile(pid, "status"), field);
}

bool IgnoresSignal(pid_t pid, int signal) {
  // Signal n is bit n-1: for signal 13, a set of 0x1000 shifted right by 12 leaves 1. `signal`
  // must be at least 1.
  return (SignalSet(pid, "SigIgn").value_or(0) >> (signal - 1)) & 1u;
}

}  // namespace testing_support
