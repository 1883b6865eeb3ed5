// Every command of the catalogue, as line 4 of the command form prints it with the real bash.
#include <gtest/gtest.h>

#include "catalogue/command_catalogue.h"
#include "support/echo_line_in_bash.h"

namespace {

using testing_support::EchoLineInBash;

TEST_P(EchoLineInBash, EveryCatalogueCommandIsPrintedExactly) {
  const auto& buttons = catalogue::CommandButtons();
  ASSERT_FALSE(buttons.empty());
  for (const catalogue::CommandButton& button : buttons) {
    const std::string command = button.Command();
    SCOPED_TRACE(std::string(button.identifier) + ": " + command);
    ExpectPrintedExactly(command);
  }
}

KNOPFWERK_INSTANTIATE_ECHO_LINE_IN_BASH();

}  // namespace
