#pragma once

#include <string>

namespace runner {

// The file that runs for a program name: a name with a "/" is a path, any other is looked up
// along `path_list` (PATH's value) only, never in the current directory: an entry that is not an
// absolute path (empty, ".", "bin") is skipped. The first existing entry that is not a directory
// wins, executable or not; nothing found gives "".
std::string FindProgram(const std::string& name, const char* path_list);
// The same along the environment's PATH.
std::string FindProgram(const std::string& name);

}  // namespace runner
