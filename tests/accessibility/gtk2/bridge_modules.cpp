#include "accessibility/bridge_modules.h"

namespace accessibility {

// GTK 2 loads its accessibility and the bridge to AT-SPI as modules.
BridgeModules ToolkitBridge() {
  const std::string dir = GTK2_MODULES_DIR;
  return {{dir + "/libgail.so", dir + "/libatk-bridge.so"},
          "gail:atk-bridge",
          "libgail-common, libatk-adaptor"};
}

}  // namespace accessibility
