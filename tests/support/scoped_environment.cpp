/*
 * Notes a variable's old value before each change and plays the notes back when the scope ends.
 */
#include "support/scoped_environment.h"

#include <cstdlib>

namespace testing_support {

ScopedEnvironment::~ScopedEnvironment() {
  // If A is set to 1 and then to 2, the notes hold the old value and then 1; going backwards ends
  // on the old value.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->was_set)
      ::setenv(it->name.c_str(), it->value.c_str(), 1);
    else
      ::unsetenv(it->name.c_str());
  }
}

void ScopedEnvironment::Save(const std::string& name) {
  const char* old = std::getenv(name.c_str());
  // Copied now, as the change that follows may invalidate `old`; was_set tells an empty variable
  // from an unset one.
  saved_.push_back(Saved{name, old != nullptr, old ? old : ""});
}

ScopedEnvironment& ScopedEnvironment::Set(const std::string& name, const std::string& value) {
  Save(name);
  ::setenv(name.c_str(), value.c_str(), 1);
  return *this;
}

ScopedEnvironment& ScopedEnvironment::Unset(const std::string& name) {
  Save(name);
  ::unsetenv(name.c_str());
  return *this;
}

ScopedEnvironment& ScopedEnvironment::PrependPath(const std::string& dir) {
  const char* path = std::getenv("PATH");
  return Set("PATH", dir + ":" + (path ? path : "/usr/bin:/bin"));
}

}  // namespace testing_support
