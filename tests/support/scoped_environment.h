#pragma once

#include <string>
#include <vector>

namespace testing_support {

// Changes environment variables for one scope; leaving it, by return or exception, puts back
// what each held before (or removes it where it was unset), the last change first.
//   ScopedEnvironment environment;
//   environment.PrependPath(bin.Path()).Set("GTK_MODULES", module).Unset("NO_AT_BRIDGE");
class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  ScopedEnvironment& Set(const std::string& name, const std::string& value);
  ScopedEnvironment& Unset(const std::string& name);
  // PATH with `dir` first, before what PATH held (or "/usr/bin:/bin" where it was unset).
  ScopedEnvironment& PrependPath(const std::string& dir);

 private:
  struct Saved {
    std::string name;
    bool was_set;
    std::string value;
  };
  void Save(const std::string& name);
  std::vector<Saved> saved_;
};

}  // namespace testing_support
