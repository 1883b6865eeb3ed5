#pragma once

#include <atomic>
#include <thread>

namespace testing_support {

// What the window tests' work beside the toolkit's start saw when it ran (the test main hands
// that work to InitApplication).
struct BesideStartProbe {
  std::atomic<int> runs{0};
  std::thread::id thread;  // written before `runs` is counted up
};
BesideStartProbe& BesideStart();

}  // namespace testing_support
