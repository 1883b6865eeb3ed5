#pragma once

#include <vector>

#include "support/window_fixture.h"

namespace window_places {

// The window at a scale of 1, as the user sees it: the client area 1300 x 650, the panel and the
// status bar in it, and the controls on the panel. A height of 0: a label, sized to its text,
// stands at its top-left corner. The command buttons stand at their catalogue rows, 25 high.
struct Place {
  const char* name;
  testing_support::Box box;
};
inline constexpr int kClientWidth = 1300, kClientHeight = 650;
inline constexpr Place kInTheClientArea[] = {
    {"PanelComputer", {8, 8, 1280, 624}},
    {"StatusBar", {0, 629, 1300, 21}},
};
inline constexpr int kStatusPanelWidth = 800;
inline constexpr Place kOnThePanel[] = {
    {"BitBtnStart", {71, 576, 112, 26}},
    {"EditBefehl", {71, 536, 521, 25}},
    {"ButtonAbbruch", {480, 576, 112, 26}},
    {"MemoAnleitung", {856, 40, 400, 465}},  // its bordered frame, with the text inside
    {"LabelBefehl", {24, 536, 0, 0}},
    {"LabelAnleitung", {856, 16, 0, 0}},
    {"LabelSystem", {24, 16, 0, 0}},
    {"LabelDatentraeger", {376, 16, 0, 0}},
    {"LabelNetzwerk", {616, 16, 0, 0}},
    {"LabelAbbruchBefehl", {376, 410, 0, 0}},
};

// The panel's green and the shades of its raised bevel, as GTK 2 derives them from the green (its
// style's light and dark): the same pixels in every build.
inline const std::vector<int> kGreen{192, 220, 192};
inline const std::vector<int> kBevelLight{255, 255, 255};
inline const std::vector<int> kBevelDark{122, 167, 122};

}  // namespace window_places
