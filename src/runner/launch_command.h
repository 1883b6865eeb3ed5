#pragma once

namespace runner {

// What the start-up runs to make the script file readable, writable and executable for its owner
// alone, and what Start runs to open the script in a terminal that stays open.
inline constexpr const char* kMakeScriptExecutable = "chmod 700 /tmp/knopfwerk.sh";
inline constexpr const char* kOpenTerminal =
    "xterm -hold -sb -right -geometry 180x50 -e /tmp/./knopfwerk.sh";

}  // namespace runner
