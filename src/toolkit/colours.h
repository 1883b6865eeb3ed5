#pragma once

#include <gtk/gtk.h>

#include <initializer_list>

namespace toolkit {

struct Rgb {
  unsigned char red, green, blue;
};

// The layout's colours, by the names the layout gives them.
inline constexpr Rgb clMoneyGreen{192, 220, 192};
inline constexpr Rgb clCream{255, 251, 240};

GdkColor ToGdkColor(Rgb rgb);

// Paints `widget`'s background in `rgb` in each of `states`.
void SetBackground(GtkWidget* widget, Rgb rgb, std::initializer_list<GtkStateType> states);

}  // namespace toolkit
