#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

// Saves whatever stands at /tmp/knopfwerk.sh, clears the path for the test, and puts the saved
// entry back when the test ends, so that tests leave /tmp as they found it.
class ScriptPathGuard {
 public:
  ScriptPathGuard();
  ~ScriptPathGuard();
  ScriptPathGuard(const ScriptPathGuard&) = delete;
  ScriptPathGuard& operator=(const ScriptPathGuard&) = delete;

 private:
  enum class Kind { Absent, File, Link, Other } kind_ = Kind::Absent;
  std::string content_;
  std::string link_target_;
  mode_t mode_ = 0;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
};

// Removes whatever stands at a path: file, link or folder.
void RemovePath(const std::string& path);

// New script files that a writer left beside the script path (there should never be any).
std::vector<std::string> LeftoverScriptFiles(const std::string& script_path);

// How many descriptors of this process are open on the file that stands at `path` (0 where
// nothing does). A script held open for writing cannot be executed ("Text file busy").
int DescriptorsOnFileAt(const std::string& path);

}  // namespace testing_support
