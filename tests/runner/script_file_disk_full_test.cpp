#include <gtest/gtest.h>
#include <sys/resource.h>

#include "runner/launcher.h"
#include "runner/script_file.h"
#include "support/expected_texts.h"
#include "support/in_child.h"
#include "support/script_guard.h"
#include "support/temp_dir.h"

namespace {

using testing_support::CommandFormLines;
using testing_support::FileMode;
using testing_support::LeftoverScriptFiles;
using testing_support::NumberedCommand;
using testing_support::PlainCommandForm;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// What a child that writes under a file-size limit can find.
enum Outcome {
  kDiskFullRaised = 0,
  kNothingRaised = 1,
  kOtherIoError = 2,
  kOtherError = 3,
  kLeftOpen = 4,
  kRewriteAfterwardsFailed = 5,
  kNoLimit = 6,
};

std::string Describe(int outcome) {
  switch (outcome) {
    case kDiskFullRaised:
      return "IoError 101 \"Disk Full\"";
    case kNothingRaised:
      return "no error although the file could not grow";
    case kOtherIoError:
      return "an IoError other than 101 \"Disk Full\"";
    case kOtherError:
      return "an error that is no IoError";
    case kLeftOpen:
      return "Disk Full, but the script file stayed open";
    case kRewriteAfterwardsFailed:
      return "the next rewrite without a limit failed";
    case kNoLimit:
      return "the file-size limit could not be set";
    default:
      return "child ended with status " + std::to_string(outcome);
  }
}

constexpr const char* kKilledMeans = "(a writer ended by a signal did not ignore SIGXFSZ)";

struct DiskFullCase {
  const char* where;
  rlim_t limit;
  std::vector<std::string> lines;
};

// The script has these lines when the writer gives up because the file may not grow beyond
// `limit` bytes; with `then_without_limit` the same writer is asked for `lines` again with the
// limit lifted. "" when the writer raised Disk Full as it should, else what it did.
std::string WriteUnderLimit(const std::string& path, const DiskFullCase& c, bool then_without_limit) {
  return testing_support::InChild([&]() -> std::string {
    // The dispositions the program sets for itself first thing, so that the writer meets the
    // limit as it does in the running program.
    runner::SetProgramSignals();
    rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return Describe(kNoLimit);
    const rlim_t hard = limit.rlim_max;
    limit.rlim_cur = c.limit;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return Describe(kNoLimit);

    runner::TScriptFile file;
    file.Bind(path);
    int outcome = kNothingRaised;
    try {
      file.Rewrite();
      for (const std::string& line : c.lines) file.WriteLine(line);
      file.Close();
    } catch (const runner::IoError& e) {
      outcome =
          e.Code() == 101 && std::string(e.what()) == "Disk Full" ? kDiskFullRaised : kOtherIoError;
    } catch (...) {
      outcome = kOtherError;
    }
    if (outcome != kDiskFullRaised) return Describe(outcome);
    if (file.IsOpen()) return Describe(kLeftOpen);
    if (!then_without_limit) return "";

    limit.rlim_cur = hard;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return Describe(kNoLimit);
    try {
      file.Rewrite();
      for (const std::string& line : c.lines) file.WriteLine(line);
      file.Close();
    } catch (...) {
      return Describe(kRewriteAfterwardsFailed);
    }
    return "";
  });
}

TEST(ScriptDiskFull, FailedWriteRaisesDiskFullAndKeepsThePreviousScript) {
  const std::string long_command = NumberedCommand(1000);
  const std::string medium_command = NumberedCommand(100);
  const DiskFullCase cases[] = {
      // 1000 bytes of command: the second 256-byte piece crosses the limit.
      {"a full buffer's write", 300,
       CommandFormLines("echo Befehl: " + long_command, long_command)},
      // The "df -h" form, less than a buffer: all of it in the close's single write.
      {"the close's only write", 100, CommandFormLines("echo Befehl: df -h", "df -h")},
      // Between one and two buffers: one full piece fits, the rest of the close does not.
      {"the close's write after one full piece", 300,
       CommandFormLines("echo Befehl: " + medium_command, medium_command)},
      // The start-up form.
      {"the start-up form's close", 5, {"#!/bin/bash"}},
      // A write that starts at the limit is not cut short: the kernel refuses it with SIGXFSZ,
      // which kills a program that does not ignore it.
      {"the first write, where no byte may be written (ulimit -f 0)", 0,
       CommandFormLines("echo Befehl: df -h", "df -h")},
      {"the start-up form, where no byte may be written", 0, {"#!/bin/bash"}},
      {"a full buffer's write that starts at the limit", 256,
       CommandFormLines("echo Befehl: " + long_command, long_command)},
      {"the close's write that starts at the limit", 256,
       CommandFormLines("echo Befehl: " + medium_command, medium_command)},
  };
  const std::string previous = PlainCommandForm("df -h");

  for (const DiskFullCase& c : cases) {
    SCOPED_TRACE(std::string("the file-size limit is crossed in ") + c.where);
    TempDir dir;
    const std::string path = dir.File("knopfwerk.sh");
    WriteFile(path, previous, 0700);

    EXPECT_EQ(WriteUnderLimit(path, c, false), "") << kKilledMeans;
    EXPECT_EQ(ReadFile(path), previous) << "the previous script was damaged";
    EXPECT_EQ(FileMode(path), 0700u);
    EXPECT_TRUE(LeftoverScriptFiles(path).empty()) << "the partial new file was left behind";
  }
}

// Once there is space again, the same script file object writes the whole form.
TEST(ScriptDiskFull, NextRewriteWithSpaceWritesTheWholeForm) {
  const std::string command = NumberedCommand(1000);
  const DiskFullCase c{"a full buffer's write", 300,
                       CommandFormLines("echo Befehl: " + command, command)};
  TempDir dir;
  const std::string path = dir.File("knopfwerk.sh");
  WriteFile(path, testing_support::kStartupForm, 0700);

  EXPECT_EQ(WriteUnderLimit(path, c, true), "") << kKilledMeans;
  EXPECT_EQ(ReadFile(path), PlainCommandForm(command));
  EXPECT_EQ(FileMode(path), 0700u);
  EXPECT_TRUE(LeftoverScriptFiles(path).empty());
}

}  // namespace
