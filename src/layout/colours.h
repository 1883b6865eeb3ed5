#pragma once

namespace layout {

struct Rgb {
  unsigned char red, green, blue;
};

// The layout's colours, by the names the layout gives them.
inline constexpr Rgb clMoneyGreen{192, 220, 192};
inline constexpr Rgb clCream{255, 251, 240};

}  // namespace layout
