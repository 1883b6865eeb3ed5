#pragma once

#include <string>

#include "support/scoped_environment.h"

namespace testing_support {

// What a process of another user (uid 65534) needs to be started from a test, wherever the
// checkout stands: a build folder below /root or a home folder of mode 750 is closed to it.

// Copies `file` into `dir` (which the caller has made enterable) as `name`, mode 0755, and gives
// the copy's path.
std::string CopyForOtherUsers(const std::string& file, const std::string& dir,
                              const std::string& name);

// Sets this process's XAUTHORITY and LSAN_OPTIONS (when set) to copies in `dir` that every user
// may read, so that children started as another user reach the X server and the leak checker
// finds its suppressions. Leaving its scope puts the old values back.
class EnvironmentForOtherUsers {
 public:
  explicit EnvironmentForOtherUsers(const std::string& dir);

 private:
  ScopedEnvironment environment_;
};

}  // namespace testing_support
