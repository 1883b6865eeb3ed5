/*
 * Looks a name up first among the panel's controls, then among the catalogue's buttons, and turns
 * the row's place on the panel into window coordinates.
 */
#include "support/panel_spots.h"

#include <gtest/gtest.h>

#include "catalogue/command_catalogue.h"
#include "layout/main_layout.h"

namespace testing_support {

Spot MiddleOf(const std::string& name) {
  using layout::kPanelLeft;
  using layout::kPanelTop;
  // Halves round down: left 10 and width 25 give 22 before kPanelLeft is added.
  for (const layout::ControlSpec& c : layout::PanelControls())
    if (name == c.name)
      return {kPanelLeft + c.left + c.width / 2, kPanelTop + c.top + c.height / 2};
  for (const catalogue::CommandButton& b : catalogue::CommandButtons())
    if (name == b.identifier)
      return {kPanelLeft + b.left + b.width / 2, kPanelTop + b.top + catalogue::kButtonHeight / 2};
  // ADD_FAILURE marks the test as failed but lets it run on, so a spot must still be returned.
  ADD_FAILURE() << "the layout has no control " << name;
  return {0, 0};
}

}  // namespace testing_support
