#include "toolkit/application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/beside_start_probe.h"

namespace {

// The test main hands InitApplication a piece of work to do beside the start: it must run, once,
// and not on the thread that goes on to build the window.
TEST(InitApplication, RunsTheWorkBesideTheStartOnceOnAThreadOfItsOwn) {
  testing_support::BesideStartProbe& probe = testing_support::BesideStart();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (probe.runs == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(probe.runs, 1);
  EXPECT_NE(probe.thread, std::this_thread::get_id());
}

}  // namespace
