/*
 * Checks how an exception that leaves a handler is reported to the user. The dialog tests set up a
 * DialogAnswerer with scripted answers first, then let toolkit::Dispatch run a handler that
 * throws; the answerer replies to the report and keeps what it saw for the checks. After OK,
 * Escape or the close control Dispatch returns, while Abort or a second error ends the process, so
 * those two cases run in a death test's child.
 */
#include "toolkit/exception_report.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "runner/errors.h"
#include "support/dialogs.h"
#include "support/expected_texts.h"
#include "toolkit/dispatch.h"

namespace {

using testing_support::Answer;
using testing_support::DialogAnswerer;

using testing_support::kReportExplanation;

// Just the last character counts: a trailing blank still gets a full stop after it, and an empty
// message gets none.
TEST(ExceptionReportText, AddsAFullStopOnlyWhereOneIsMissing) {
  const struct {
    const char* message;
    std::string shown;
  } cases[] = {
      {"Executable not found: \"xterm\"", std::string("Executable not found: \"xterm\".")},
      {"Disk Full", "Disk Full."},
      {"already ends.", "already ends."},
      {"", ""},
      {"ends with a blank ", "ends with a blank ."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(toolkit::ExceptionReportText(c.message), c.shown + kReportExplanation);
  }
}

TEST(DefaultExceptionReport, ShowsTheErrorWithOkAsDefaultAndAbort) {
  DialogAnswerer answers({Answer::Press("OK")});
  bool after_throw = false;
  toolkit::Dispatch([&] {
    throw runner::IoError(101, "Disk Full");
    after_throw = true;
  });
  // Has to stop the test on failure, because Seen()[0] below needs an element.
  ASSERT_EQ(answers.Seen().size(), 1u) << "no report was shown";
  const auto& report = answers.Seen()[0];
  EXPECT_EQ(report.title, "knopfwerk");
  EXPECT_EQ(report.kind, GTK_MESSAGE_ERROR);
  EXPECT_EQ(report.text, std::string("Disk Full.") + kReportExplanation);
  EXPECT_EQ(report.buttons, (std::vector<std::string>{"Abort", "OK"}));
  EXPECT_EQ(report.default_button, "OK");
  EXPECT_TRUE(report.modal);
  EXPECT_FALSE(after_throw);
}

TEST(DefaultExceptionReport, OkEscapeAndCloseControlAllGoOn) {
  for (const Answer& answer : {Answer::Press("OK"), Answer::Escape(), Answer::CloseControl()}) {
    // A new answerer for each round, so that the count of one below is that round's alone.
    DialogAnswerer answers({answer});
    toolkit::Dispatch([] { throw std::runtime_error("boom"); });
    EXPECT_EQ(answers.Seen().size(), 1u);
  }
  // The next handler runs as usual.
  bool ran = false;
  toolkit::Dispatch([&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(DefaultExceptionReportDeathTest, AbortEndsTheProgramWithZero) {
  EXPECT_EXIT(
      {
        DialogAnswerer answers({Answer::Press("Abort")});
        toolkit::Dispatch([] { throw std::runtime_error("boom"); });
        std::exit(3);  // not reached when Abort ends the program
      },
      ::testing::ExitedWithCode(0), "");
}

// The answer to the first report runs a nested Dispatch that throws, so the second error arises
// while the first report is still open. Exit status 3 would show that the outer Dispatch had
// returned.
TEST(DefaultExceptionReportDeathTest, AnErrorWhileReportingEndsTheProgramWithZero) {
  EXPECT_EXIT(
      {
        DialogAnswerer answers(
            {Answer::Do([] { toolkit::Dispatch([] { throw std::runtime_error("second"); }); })});
        toolkit::Dispatch([] { throw std::runtime_error("first"); });
        std::exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
