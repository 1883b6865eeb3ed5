#pragma once

#include <string>
#include <vector>

namespace runner {

// Cuts a launch command into words: white space separates them, a double quote or an apostrophe
// opens a stretch that only the same character closes, and a word that begins and ends with the
// same quote character loses those two. There is no escape character.
std::vector<std::string> SplitLaunchCommand(const std::string& text);

}  // namespace runner
