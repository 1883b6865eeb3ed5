#pragma once

#include <string>
#include <vector>

namespace runner {

// A terminal program that runs a script and stays open after it: its name and the options that
// come before the script's path.
struct Terminal {
  const char* program;
  const char* options;
};

// The terminals Start may open, the preferred first.
const std::vector<Terminal>& Terminals();

// The program the start-up runs on the script.
inline constexpr const char* kMakeExecutableProgram = "chmod";

// What the start-up runs to make the script at `script_path` readable, writable and executable
// for its owner alone: "chmod 700 /tmp/knopfwerk.sh".
std::string MakeExecutableCommand(const std::string& script_path);

// What Start runs to open the script in a terminal that stays open, with the first of
// `terminals` found along `path_list` (PATH's value), or the first of them when none is found,
// so that its launch reports it missing. With xterm: "xterm -hold -sb -right -geometry 180x50 -e
// /tmp/./knopfwerk.sh". The terminal is given the script's folder and name joined by "/./", so
// that the path is never taken as a bare name to look up.
std::string OpenTerminalCommand(const std::string& script_path, const char* path_list,
                                const std::vector<Terminal>& terminals = Terminals());

}  // namespace runner
