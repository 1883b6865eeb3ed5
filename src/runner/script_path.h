#pragma once

namespace runner {

// The fixed path of the script that every command runs through.
inline constexpr const char* kScriptPath = "/tmp/knopfwerk.sh";

}  // namespace runner
