#pragma once

#include <optional>
#include <string>

namespace testing_support {

// Where the programs run through an emulator of their architecture (qemu-user, which binfmt_misc
// starts in front of each program of another architecture), /proc describes the emulator's
// process, not the program's: its signal dispositions and threads, its memory, a command line that
// begins with the emulator. The emulator is seen in the command line that the kernel holds for a
// child; on the hardware there is none. A test that judges a process through /proc skips there,
// with the emulator named:
//   if (const auto emulator = testing_support::EmulatorSeenInProc()) GTEST_SKIP() << *emulator;
std::optional<std::string> EmulatorSeenInProc();

// Under the same emulator, posix_spawn cannot learn that its exec failed: the emulator runs the
// clone that shares the parent's memory as a fork, so the child's word of the failure never
// reaches the parent, which sees a child that ends at once. A test of how a failed exec is
// reported skips there, with the emulator named.
std::optional<std::string> EmulatorHidesFailedExec();

}  // namespace testing_support
