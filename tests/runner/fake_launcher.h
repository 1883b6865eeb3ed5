#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runner/launcher.h"

namespace testing_support {

// A launcher without children: it notes what it was asked to launch and counts as running a
// child from a launch until that child is said to have ended or is terminated.
class FakeLauncher final : public runner::Launcher {
 public:
  struct Log {
    std::vector<std::string> launched;  // the commands it started
    std::vector<std::string> asked;     // every command it was given
    int terminated = 0;                 // children it ended
    bool running = false;
    std::string fail_with;  // raised as the launch's error when not empty
  };

  explicit FakeLauncher(std::shared_ptr<Log> log) : log_(std::move(log)) {}

  bool LaunchProcess(const std::string& launch_command) override {
    log_->asked.push_back(launch_command);
    if (log_->running) return false;
    if (!log_->fail_with.empty()) throw runner::Error(log_->fail_with);
    log_->launched.push_back(launch_command);
    log_->running = true;
    return true;
  }
  bool ProcessRunning() override { return log_->running; }
  void TerminateProcess() override {
    if (!log_->running) return;
    log_->running = false;
    ++log_->terminated;
  }
  pid_t ChildPid() const override { return log_->running ? 4242 : 0; }

 private:
  std::shared_ptr<Log> log_;
};

// A launcher of that kind and its log, which outlives it.
struct Faked {
  std::shared_ptr<FakeLauncher::Log> log = std::make_shared<FakeLauncher::Log>();
  std::unique_ptr<runner::Launcher> Launcher() { return std::make_unique<FakeLauncher>(log); }
};

}  // namespace testing_support
