#include <sys/stat.h>

#include <cstdlib>

#include "runner/find_program.h"

namespace runner {
namespace {

// Tested through symbolic links: a link counts by what it points to.
bool IsNonDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace

std::string FindProgram(const std::string& name, const char* path_list) {
  if (name.find('/') != std::string::npos) return IsNonDirectory(name) ? name : std::string();
  if (!path_list || name.empty()) return {};
  const std::string list = path_list;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    const std::string dir = list.substr(start, end - start);
    // Only an absolute piece counts: an empty one, ".", "bin" or "./bin" would find programs in
    // or below the current directory.
    if (!dir.empty() && dir.front() == '/') {
      const std::string candidate = dir + (dir.back() == '/' ? "" : "/") + name;
      if (IsNonDirectory(candidate)) return candidate;
    }
    start = end + 1;
  }
  return {};
}

std::string FindProgram(const std::string& name) { return FindProgram(name, std::getenv("PATH")); }

}  // namespace runner
