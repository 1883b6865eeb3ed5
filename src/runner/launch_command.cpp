/*
 * Builds, as text, the commands that make the script executable and open it in a terminal; nothing
 * is launched here.
 */
#include "runner/launch_command.h"

#include "runner/find_program.h"

namespace runner {

const std::vector<Terminal>& Terminals() {
  static const std::vector<Terminal> terminals = {
      {"xterm", "-hold -sb -right -geometry 180x50 -e"},
  };
  return terminals;
}

std::string MakeExecutableCommand(const std::string& script_path) {
  return std::string(kMakeExecutableProgram) + " 700 " + script_path;
}

namespace {

const Terminal& ChooseTerminal(const std::vector<Terminal>& terminals, const char* path_list) {
  for (const Terminal& terminal : terminals) {
    if (!FindProgram(terminal.program, path_list).empty()) return terminal;
  }
  // Needs a list with at least one entry: front() of an empty vector is undefined.
  return terminals.front();
}

}  // namespace

std::string OpenTerminalCommand(const std::string& script_path, const char* path_list,
                                const std::vector<Terminal>& terminals) {
  const Terminal& terminal = ChooseTerminal(terminals, path_list);
  const std::size_t slash = script_path.rfind('/');
  // For "/tmp/knopfwerk.sh" the last slash is at 4: "/tmp" + "/." + "/knopfwerk.sh", as the tail
  // keeps its own slash. A bare "knopfwerk.sh" becomes "./knopfwerk.sh".
  const std::string shown = slash == std::string::npos
                                ? "./" + script_path
                                : script_path.substr(0, slash) + "/." + script_path.substr(slash);
  return std::string(terminal.program) + " " + terminal.options + " " + shown;
}

}  // namespace runner
