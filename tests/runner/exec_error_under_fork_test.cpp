// The launcher where vfork is a plain fork, as under valgrind or ThreadSanitizer: the child's
// memory is its own and the launcher goes on at once. A failed exec must be reported all the
// same, and its child reaped, not counted as the running terminal. Linked with
// -Wl,--wrap=vfork, so that the launcher's vfork is this file's fork.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "runner/launcher.h"
#include "support/process_probe.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "support/unrunnable_programs.h"
#include "runner/errors.h"

namespace {
int vfork_calls = 0;
}  // namespace

extern "C" pid_t __wrap_vfork() {
  ++vfork_calls;
  return ::fork();
}

namespace {

using testing_support::ChildrenOf;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(ExecErrorUnderFork, FailedExecIsReportedAndItsChildReapedAsWithVfork) {
  TempDir dir;
  testing_support::ScopedEnvironment environment;
  environment.PrependPath(dir.Path());
  runner::TProcess process;
  for (const auto& c : testing_support::kUnrunnablePrograms) {
    SCOPED_TRACE(c.name);
    WriteFile(dir.File(c.name), c.content, c.mode);
    std::string raised = "nothing";
    try {
      process.LaunchProcess(std::string(c.name) + " arg");
    } catch (const runner::Error& e) {
      raised = e.what();
    }
    EXPECT_EQ(raised, "Failed to execute \"" + std::string(c.name) + "\": " + c.reason);
    EXPECT_FALSE(process.ProcessRunning()) << "the failed child counts as running";
    EXPECT_TRUE(ChildrenOf(::getpid()).empty()) << "the failed child was left";
  }
  EXPECT_TRUE(process.LaunchProcess("sleep 30")) << "the launcher is stuck after the errors";
  EXPECT_TRUE(process.ProcessRunning());
  process.TerminateProcess();
  EXPECT_TRUE(ChildrenOf(::getpid()).empty());
  EXPECT_GT(vfork_calls, 0) << "the launcher did not go through the fork that stands in for vfork";
}

}  // namespace
