#include "accessibility/bridge_modules.h"

namespace accessibility {

// GTK 3 has its accessibility and the bridge to AT-SPI built in.
BridgeModules ToolkitBridge() { return {{}, "", ""}; }

}  // namespace accessibility
