#pragma once

#include <optional>

namespace app {

// The program's own two options, --help and --version, looked at before the toolkit opens the
// display: the first of them among the arguments prints its text to standard output, and the
// program then ends with the status given. Without either, nothing happens and the toolkit
// takes the arguments unchanged.
std::optional<int> AnswerOwnOption(int argc, char** argv);

}  // namespace app
