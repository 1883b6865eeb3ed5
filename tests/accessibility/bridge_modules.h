#pragma once

#include <string>
#include <vector>

namespace accessibility {

// What the program needs loaded to be read through AT-SPI: the modules' files (without one of
// them the test is skipped) and the GTK_MODULES that loads them, empty where the toolkit has
// its bridge built in.
struct BridgeModules {
  std::vector<std::string> files;
  std::string gtk_modules;
  std::string packages;  // where the files come from, for the reason of a skip
};
BridgeModules ToolkitBridge();

}  // namespace accessibility
