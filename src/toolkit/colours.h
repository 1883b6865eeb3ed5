#pragma once

#include "toolkit/layout.h"

namespace toolkit {

// The layout's colours, by the names the layout gives them.
inline constexpr Rgb clMoneyGreen{192, 220, 192};
inline constexpr Rgb clCream{255, 251, 240};

}  // namespace toolkit
