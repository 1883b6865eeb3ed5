#pragma once

#include <gtk/gtk.h>

#include <initializer_list>

#include "layout/colours.h"

namespace toolkit {

using layout::Rgb;

GdkColor ToGdkColor(Rgb rgb);

// Paints `widget`'s background in `rgb` in each of `states`.
void SetBackground(GtkWidget* widget, Rgb rgb, std::initializer_list<GtkStateType> states);

}  // namespace toolkit
