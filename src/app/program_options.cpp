/*
 * Answers --help and --version on standard output before the toolkit needs a display:
 * AnswerOwnOption picks the text, and Print turns the outcome of writing it into the exit status.
 */
#include "app/program_options.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue/command_catalogue.h"

namespace app {
namespace {

constexpr const char* kVersionText = "knopfwerk " KNOPFWERK_VERSION "\n";

std::string HelpText() {
  return "Aufruf: knopfwerk [GTK-Optionen]\n"
         "        knopfwerk --help | --version\n"
         "\n"
         "Öffnet ein Fenster mit " +
         std::to_string(catalogue::CommandButtons().size()) +
         " Knöpfen für häufige System-, Festplatten- und\n"
         "Netzwerkbefehle. Start Befehl schreibt den Befehl in /tmp/knopfwerk.sh und\n"
         "führt ihn in einem xterm aus.\n"
         "\n"
         "  --help     zeigt diese Hilfe und endet\n"
         "  --version  zeigt Name und Version und endet\n"
         "\n"
         "Die allgemeinen Optionen des GTK-Toolkits, etwa --display=ANZEIGE, wertet GTK aus.\n";
}

// Status 0 only when the whole text has reached standard output.
int Print(const char* text) {
  // fputs may only fill the buffer, so a full disk can first show at fflush; without the flush
  // such a loss would still give 0.
  const bool written = std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0;
  return written ? 0 : 1;
}

}  // namespace

// Whole arguments are compared, from argv[1] on: "--version --help" prints the version.
std::optional<int> AnswerOwnOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) return Print(HelpText().c_str());
    if (std::strcmp(argv[i], "--version") == 0) return Print(kVersionText);
  }
  return std::nullopt;
}

}  // namespace app
