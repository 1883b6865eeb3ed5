#pragma once

#include <atspi/atspi.h>

#include <functional>
#include <string>

#include "toolkit/owned.h"

// Reading a program's objects as assistive technology sees them through AT-SPI.
namespace accessibility {

using Node = toolkit::GObjectPtr<AtspiAccessible>;

// The object's accessible name, "" where it has none.
std::string Name(AtspiAccessible* node);

// The first object below `node` (itself included) that `match` accepts, or none.
Node Find(AtspiAccessible* node, const std::function<bool(AtspiAccessible*)>& match);

}  // namespace accessibility
