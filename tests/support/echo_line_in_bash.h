#pragma once

// Runs line 4 of the command form with the real bash, in the C locale, in C.UTF-8 and in Big5.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "runner/echo_command_line.h"
#include "support/big5_locale.h"
#include "support/temp_dir.h"

namespace testing_support {

// The folder with zh_TW.BIG5, made once for all tests, or why it could not be made.
struct Big5 {
  TempDir folder;
  std::string why_not = testing_support::MakeBig5Locale(folder.Path());
};
inline const Big5& Big5Locale() {
  static const Big5 made;
  return made;
}

// Runs line 4 for `command` with the real bash, in the locale of the test's parameter, in a
// working folder that holds a file and a folder, and gives what bash printed on standard output
// and error together. Line 4 must print "Befehl: " and the command byte for byte.
class EchoLineInBash : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const std::string locale = GetParam();
    if (locale == testing_support::kBig5Locale) {
      if (!Big5Locale().why_not.empty()) GTEST_SKIP() << Big5Locale().why_not;
      ASSERT_TRUE(testing_support::BashReadsBig5(Big5Locale().folder.Path()))
          << "bash does not use the locale made in " << Big5Locale().folder.Path();
      environment_ = testing_support::Big5Environment(Big5Locale().folder.Path());
    } else {
      environment_ = "LC_ALL=" + locale;
    }
    WriteFile(work_.File("canary"), "alive", 0644);
    ASSERT_EQ(RunAndRead("mkdir '" + work_.File("x") + "' && echo done"), "done\n");
    WriteFile(work_.File("x/inner"), "alive", 0644);
    before_ = Listing();
  }

  std::string Run(const std::string& command) {
    const std::string script = scripts_.File("line4.sh");
    WriteFile(script, "#!/bin/bash\n" + runner::EchoCommandLine(command) + "\n", 0700);
    return RunAndRead("cd '" + work_.Path() + "' && " + environment_ + " timeout 10 /bin/bash '" +
                      script + "' 2>&1");
  }

  void ExpectPrintedExactly(const std::string& command) {
    const std::string printed = Run(command);
    EXPECT_EQ(printed, "Befehl: " + command + "\n")
        << "line 4: " << runner::EchoCommandLine(command) << "\nbash printed:\n"
        << printed;
    EXPECT_EQ(Listing(), before_) << "the working folder changed: part of the command ran";
    EXPECT_EQ(ReadFile(work_.File("canary")), "alive");
  }

  std::string Listing() { return RunAndRead("cd '" + work_.Path() + "' && find . | sort"); }

  TempDir work_;
  TempDir scripts_;
  std::string environment_;
  std::string before_;
};

// The locales each test of EchoLineInBash runs in: the C locale reads every byte alone, C.UTF-8
// reads UTF-8, and Big5 has characters whose second byte is a backslash.
#define KNOPFWERK_INSTANTIATE_ECHO_LINE_IN_BASH()                                             \
  INSTANTIATE_TEST_SUITE_P(Locales, EchoLineInBash,                                        \
                           ::testing::Values("C", "C.UTF-8", testing_support::kBig5Locale), \
                           [](const ::testing::TestParamInfo<const char*>& info) {           \
                             std::string name = info.param;                                 \
                             for (char& c : name)                                           \
                               if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';   \
                             return name;                                                   \
                           })

}  // namespace testing_support
