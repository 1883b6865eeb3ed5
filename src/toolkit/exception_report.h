#pragma once

#include <string>

namespace toolkit {

// The text of the default exception report for an error message: the message with a full stop
// unless it is empty or has one, an empty line, and the two lines that explain the buttons.
std::string ExceptionReportText(const std::string& message);

// Shows the default exception report for an error that escaped a handler and waits for the user.
// OK, Escape or the close control return; "Abort" ends the program with exit status 0, and so does
// any error that arises while a report is being handled.
void ReportException(const std::string& message) noexcept;

}  // namespace toolkit
