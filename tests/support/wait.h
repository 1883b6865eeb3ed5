#pragma once

#include <chrono>
#include <functional>

namespace testing_support {

// Checks `done` until it holds or `timeout` has passed, and says whether it held. Between two
// checks it runs `between` (say, a round of the toolkit's events), or else sleeps 10 ms.
bool WaitFor(const std::function<bool()>& done,
             std::chrono::milliseconds timeout = std::chrono::seconds(5),
             const std::function<void()>& between = nullptr);

}  // namespace testing_support
