#include "toolkit/exception_report.h"

#include "toolkit/application.h"
#include "toolkit/look.h"
#include "toolkit/message_box.h"

namespace toolkit {
namespace {

constexpr int kResponseAbort = 1;
bool reporting = false;

}  // namespace

std::string ExceptionReportText(const std::string& message) {
  std::string text = message;
  if (!text.empty() && text.back() != '.') text += '.';
  return text +
         "\n\nPress OK to ignore and risk data corruption.\n"
         "Press Abort to kill the program.";
}

void ReportException(const std::string& message) noexcept {
  // A second error while one is being reported leaves no state worth going on with.
  if (reporting) TerminateProgram();
  reporting = true;
  try {
    // "Abort" first, so that OK, the affirmative answer, stands on the right.
    const int response = RunMessageBox(
        GTK_MESSAGE_ERROR, ApplicationTitle(), ExceptionReportText(message),
        {{"Abort", kResponseAbort}, {kOkLabel, GTK_RESPONSE_OK}}, GTK_RESPONSE_OK);
    if (response == kResponseAbort) TerminateProgram();
  } catch (...) {
    TerminateProgram();
  }
  reporting = false;
}

}  // namespace toolkit
