#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>

namespace testing_support {

// The uid and gid of "nobody", for files and processes of another user.
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNogroup = 65534;

// Polls `done` every 20 ms until it holds or `timeout` has passed.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout);

// How many descriptors this process holds open.
int OpenDescriptors();

}  // namespace testing_support
