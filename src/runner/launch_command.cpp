#include "runner/launch_command.h"

namespace runner {

std::string MakeExecutableCommand(const std::string& script_path) {
  return "chmod 700 " + script_path;
}

std::string OpenTerminalCommand(const std::string& script_path) {
  const std::size_t slash = script_path.rfind('/');
  const std::string shown = slash == std::string::npos
                                ? "./" + script_path
                                : script_path.substr(0, slash) + "/." + script_path.substr(slash);
  return "xterm -hold -sb -right -geometry 180x50 -e " + shown;
}

}  // namespace runner
