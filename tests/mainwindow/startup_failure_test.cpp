/*
 * Points PATH at a fresh temporary directory, so that creating the form cannot find chmod, and
 * checks that one error box comes up while the main window is still hidden. The form is then shown
 * and must be ready for use, with no status text.
 */
#include <gtest/gtest.h>

#include "runner/script_file.h"
#include "runner/script_path.h"
#include "support/expected_texts.h"
#include "support/status_label.h"
#include "support/window_fixture.h"

namespace {

using testing_support::Answer;
using testing_support::DialogAnswerer;

TEST(StartupFailure, MissingChmodIsReportedBeforeTheWindowWhichThenOpensWithoutGreeting) {
  testing_support::ScriptPathGuard guard;
  testing_support::TempDir no_chmod;
  testing_support::ScopedEnvironment environment;
  environment.Set("PATH", no_chmod.Path());
  {
    // Stands before the form because the report comes up inside the form's constructor, ahead of
    // Show().
    DialogAnswerer answers({Answer::Press("OK")});
    TFormknopfwerk form;
    ASSERT_EQ(answers.Seen().size(), 1u) << "no report";
    const auto& report = answers.Seen()[0];
    EXPECT_EQ(report.title, "knopfwerk");
    EXPECT_EQ(report.kind, GTK_MESSAGE_ERROR);
    // Compares the first line only; without a line break find gives npos and substr keeps the
    // whole text.
    EXPECT_EQ(report.text.substr(0, report.text.find('\n')), "Executable not found: \"chmod\".");
    EXPECT_FALSE(report.main_window_visible) << "the window showed before the report";

    form.Show();
    testing_support::PumpUntil([&] { return gtk_widget_get_mapped(form.Window()); });
    EXPECT_EQ(testing_support::StatusTextOf(form.Control("StatusBar")), "")
        << "the greeting was not skipped";
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(form.Control("EditBefehl"))), "man man");
    EXPECT_FALSE(gtk_widget_is_sensitive(form.Control("ButtonAbbruch")));
    EXPECT_EQ(testing_support::ReadFile(runner::kScriptPath), testing_support::kStartupForm);
  }
}

}  // namespace
