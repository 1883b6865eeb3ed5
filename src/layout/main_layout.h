#pragma once

#include <vector>

#include "knopfwerk_version.h"
#include "layout/control_spec.h"

namespace layout {

// The window and its fixed parts, in pixels.
inline constexpr const char* kCaption = "knopfwerk   (V. " KNOPFWERK_VERSION ")";
inline constexpr int kClientWidth = 1300, kClientHeight = 650;
inline constexpr int kPanelLeft = 8, kPanelTop = 8, kPanelWidth = 1280, kPanelHeight = 624;
inline constexpr int kStatusBarHeight = 21, kStatusPanelWidth = 800;

// The largest window scale: X gives a window at most 32767 pixels each way.
inline constexpr int kLargestScale = 32767 / kClientWidth;

// The controls on the panel that are not command buttons, in the order the layout creates them.
const std::vector<ControlSpec>& PanelControls();

// The names of the panel's tab stops in the order the Tab key visits them: Start, the command
// line, the instruction text, then the command buttons in catalogue order with "Ende / Abbruch"
// after the BIOS button. A control not named here is no tab stop.
std::vector<const char*> TabOrder();

// Labels that name a control of the panel for a screen reader.
struct LabelledControl {
  const char* label;
  const char* control;
};
const std::vector<LabelledControl>& LabelledControls();

}  // namespace layout
