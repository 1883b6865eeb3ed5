#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/expected_texts.h"
#include "support/window_fixture.h"

namespace {

class CommandLineRefusal : public testing_support::WindowTest {};

// The command line takes 2 MiB; one byte more, typed or pasted, is refused whole: the status
// line says so, and the command line and the script keep what they had.
TEST_F(CommandLineRefusal, TheStatusLineSaysSoAndTheCommandLineKeepsItsText) {
  OpenWindow();
  WaitForStartupChild();
  GtkEditable* edit = GTK_EDITABLE(Widget("EditBefehl"));
  gtk_editable_select_region(edit, 0, -1);
  const std::string too_long((std::size_t{2} << 20) - 7 + 1, 'x');  // after "man man"
  int position = 7;
  gtk_editable_insert_text(edit, too_long.data(), static_cast<int>(too_long.size()), &position);
  testing_support::PumpPending();
  EXPECT_EQ(Status(), testing_support::kCommandLineFull);
  EXPECT_EQ(CommandLine(), "man man");
  int start = 0, end = 0;
  EXPECT_TRUE(gtk_editable_get_selection_bounds(edit, &start, &end));
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 7)) << "the selection changed";
  Click("BitBtnStart");
  EXPECT_TRUE(testing_support::PumpUntil([&] { return TerminalStarts() == 1; }))
      << "Start opened no terminal";
  EXPECT_EQ(testing_support::ReadFile("/tmp/knopfwerk.sh"),
            testing_support::PlainCommandForm("man man"));
}

}  // namespace
