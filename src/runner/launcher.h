#pragma once

#include <sys/types.h>

#include <string>

namespace runner {

// Notes the signal dispositions and the blocked signals that the program inherited, then sets
// the program's own. Called first thing in main, before the toolkit changes any disposition:
// what the program inherited is what every launched program gets back. SIGCHLD at its default:
// an inherited "ignore" would let the kernel reap the launcher's children behind its back.
// SIGXFSZ ignored: a write past a file-size limit then fails, and the script writer reports
// "Disk Full", instead of the signal killing the program.
void SetProgramSignals();

// What the script runner needs of a launcher: one child at a time, reaped only when asked.
class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts the launch command unless the last child still runs; answers whether it started one.
  virtual bool LaunchProcess(const std::string& launch_command) = 0;
  // Whether the last child still runs; reaps it, without blocking, once it has ended.
  virtual bool ProcessRunning() = 0;
  // Ends the running child, if any, and reaps it.
  virtual void TerminateProcess() = 0;
  // The last child started; meaningful while it runs.
  virtual pid_t ChildPid() const = 0;
};

// Starts one outside program at a time as a child process and never waits for it on its own:
// it learns that its child has ended, and reaps it, only when it is asked. The child gets the
// program's environment, working folder and standard descriptors (every descriptor of the
// program's own is close-on-exec), and the signal dispositions and blocked signals that the
// program inherited (SetProgramSignals): what the program or its toolkit changed for itself
// (SIGPIPE ignored, SIGXFSZ ignored, SIGCHLD at its default, a handler) is set back, what the
// program's parent gave it (SIGHUP ignored under nohup, a blocked signal) passes on. Where
// SetProgramSignals was not called, the child gets the dispositions and the mask that an exec
// leaves of the program's own.
class TProcess final : public Launcher {
 public:
  TProcess() = default;
  TProcess(const TProcess&) = delete;
  TProcess& operator=(const TProcess&) = delete;

  // Starts the launch command unless the last child still runs, in which case nothing happens.
  // Answers whether it started a child: false only when the last one still runs. Raises
  // "Executable not found: \"name\"" when the program is not found, "Failed to Fork process"
  // when no process can be made, and "Failed to execute \"name\": <reason>" when the found file
  // cannot be executed (that child has been reaped by then). The system gives one answer for both
  // steps, so an exec that fails for want of memory (ENOMEM, EAGAIN) reads as the fork's failure.
  bool LaunchProcess(const std::string& launch_command) override;

  // A child that somebody else has reaped counts as ended: it cannot be running any more.
  bool ProcessRunning() override;

  // Ends the running child: SIGTERM, then at once SIGKILL unless it has gone, then the wait.
  void TerminateProcess() override;

  pid_t ChildPid() const override { return pid_; }

 private:
  pid_t pid_ = 0;
  bool running_ = false;
};

}  // namespace runner
