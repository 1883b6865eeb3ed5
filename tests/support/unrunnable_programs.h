#pragma once

#include <sys/types.h>

namespace testing_support {

// Files that the PATH lookup finds but the exec refuses, and the reason the launcher then
// reports. The first would note that it ran, next to itself.
struct UnrunnableProgram {
  const char* name;
  const char* content;
  mode_t mode;
  const char* reason;
};

inline constexpr UnrunnableProgram kUnrunnablePrograms[] = {
    {"noexec", "#!/bin/sh\ntouch \"$0.ran\"\n", 0644, "Permission denied"},
    {"badformat", "this is no program\n", 0755, "Exec format error"},
    {"nointerpreter", "#!/no/such/interpreter\n", 0755, "No such file or directory"},
};

}  // namespace testing_support
