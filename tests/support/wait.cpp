/*
 * Polls the condition against a steady-clock deadline; the condition comes before the clock, so it
 * is checked at least once, even with a zero timeout.
 */
#include "support/wait.h"

#include <thread>

namespace testing_support {

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout,
             const std::function<void()>& between) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (between)
      between();
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace testing_support
