#pragma once

#include <string>
#include <vector>

namespace runner {

// Cuts a launch command into words: white space separates them, a double quote or an apostrophe
// opens a stretch that only the same character closes, and a word that begins and ends with the
// same quote character loses those two. There is no escape character.
std::vector<std::string> SplitLaunchCommand(const std::string& text);

// The file that runs for a program name: a name with a "/" is a path, any other is looked up
// along `path_list` (PATH's value) only, never in the current directory. The first existing
// entry that is not a directory wins, executable or not; nothing found gives "".
std::string FindProgram(const std::string& name, const char* path_list);
// The same along the environment's PATH.
std::string FindProgram(const std::string& name);

}  // namespace runner

namespace runner {

// What the start-up runs to make the script file readable, writable and executable for its owner
// alone, and what Start runs to open the script in a terminal that stays open.
inline constexpr const char* kMakeScriptExecutable = "chmod 700 /tmp/knopfwerk.sh";
inline constexpr const char* kOpenTerminal =
    "xterm -hold -sb -right -geometry 180x50 -e /tmp/./knopfwerk.sh";

}  // namespace runner
