#pragma once

#include <string>

namespace runner {

// Line 4 of the command form: "echo Befehl: " and the command as bash prints it exactly, in any
// locale, and runs none of it: as it is where it is plain words of letters, digits and signs
// such as -_./:, between single blanks, else single-quoted whole.
std::string EchoCommandLine(const std::string& command);

}  // namespace runner
