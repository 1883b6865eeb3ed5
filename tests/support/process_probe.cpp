#include "support/process_probe.h"

#include <dirent.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

namespace testing_support {

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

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

bool ReadEntry(pid_t pid, ProcessEntry* entry) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The name stands in parentheses and may itself hold blanks and parentheses.
  const std::size_t open = text.find('(');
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
    if (!std::isdigit(static_cast<unsigned char>(e->d_name[0]))) continue;
    ProcessEntry entry;
    if (ReadEntry(static_cast<pid_t>(std::stol(e->d_name)), &entry))
      by_parent.emplace(entry.parent, entry);
  }
  std::vector<ProcessEntry> found;
  std::vector<pid_t> parents{ancestor};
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

}  // namespace testing_support
