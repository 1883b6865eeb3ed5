#pragma once

#include <string>

namespace testing_support {

// A point in the main window's client coordinates.
struct Spot {
  int x, y;
};

// The middle of a control on the panel, taken from its row in the window's layout or in the
// catalogue, so that a control that moves is still hit.
Spot MiddleOf(const std::string& name);

}  // namespace testing_support
