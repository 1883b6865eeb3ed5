#pragma once

#include <string>
#include <vector>

namespace testing_support {

// What a process of another user (uid 65534) needs to be started from a test, wherever the
// checkout stands: a build folder below /root or a home folder of mode 750 is closed to it.

// Copies `file` into `dir` (which the caller has made enterable) as `name`, mode 0755, and gives
// the copy's path.
std::string CopyForOtherUsers(const std::string& file, const std::string& dir,
                              const std::string& name);

// Sets this process's XAUTHORITY and LSAN_OPTIONS (when set) to copies in `dir` that every user
// may read, so that children started as another user reach the X server and the leak checker
// finds its suppressions. The destructor puts the old values back.
class EnvironmentForOtherUsers {
 public:
  explicit EnvironmentForOtherUsers(const std::string& dir);
  ~EnvironmentForOtherUsers();
  EnvironmentForOtherUsers(const EnvironmentForOtherUsers&) = delete;
  EnvironmentForOtherUsers& operator=(const EnvironmentForOtherUsers&) = delete;

 private:
  void Replace(const char* name, const std::string& value);

  struct Saved {
    std::string name;
    bool was_set;
    std::string value;
  };
  std::vector<Saved> saved_;
};

}  // namespace testing_support
