/*
 * Copies files that another user might not reach into a folder given by the caller, and points
 * this process's environment at the copies, so that children started later inherit the new paths.
 */
#include "support/other_user.h"

#include <sys/stat.h>

#include <cstdlib>
#include <stdexcept>

#include "support/temp_dir.h"

namespace testing_support {

std::string CopyForOtherUsers(const std::string& file, const std::string& dir,
                              const std::string& name) {
  const std::string copy = dir + "/" + name;
  const std::string content = ReadFile(file);
  // ReadFile gives "" for a missing file too, so both cases end here.
  if (content.empty()) throw std::runtime_error("nothing to copy in " + file);
  WriteFile(copy, content, 0755);
  // WriteFile does not report a failed chmod, so the mode is set again and checked.
  if (::chmod(copy.c_str(), 0755) != 0) throw std::runtime_error("chmod failed on " + copy);
  return copy;
}

EnvironmentForOtherUsers::EnvironmentForOtherUsers(const std::string& dir) {
  if (const char* cookie = std::getenv("XAUTHORITY")) {
    WriteFile(dir + "/Xauthority", ReadFile(cookie), 0644);
    environment_.Set("XAUTHORITY", dir + "/Xauthority");
  }
  // The sanitizer build's suppressions: "suppressions=PATH" among other options.
  if (const char* options = std::getenv("LSAN_OPTIONS")) {
    std::string value = options;
    const std::string key = "suppressions=";
    const std::size_t at = value.find(key);
    if (at != std::string::npos) {
      const std::size_t start = at + key.size();
      const std::size_t end = value.find_first_of(": ", start);
      // In "suppressions=/b/l.supp:verbosity=1" start is 13 and end is 22, which gives
      // "/b/l.supp"; with no separator, npos takes the rest.
      const std::string path = value.substr(start, end == std::string::npos ? end : end - start);
      WriteFile(dir + "/lsan.supp", ReadFile(path), 0644);
      value.replace(start, path.size(), dir + "/lsan.supp");
      environment_.Set("LSAN_OPTIONS", value);
    }
  }
}

}  // namespace testing_support
