#pragma once

#include <string>

namespace runner {

// What the start-up runs to make the script at `script_path` readable, writable and executable
// for its owner alone: "chmod 700 /tmp/knopfwerk.sh".
std::string MakeExecutableCommand(const std::string& script_path);

// What Start runs to open the script in a terminal that stays open: "xterm -hold -sb -right
// -geometry 180x50 -e /tmp/./knopfwerk.sh". The terminal is given the script's folder and name
// joined by "/./", so that the path is never taken as a bare name to look up.
std::string OpenTerminalCommand(const std::string& script_path);

}  // namespace runner
