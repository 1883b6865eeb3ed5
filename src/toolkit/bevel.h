#pragma once

#include <cairo.h>

namespace toolkit {

// A colour as cairo takes it: each part from 0 to 1.
struct BevelColour {
  double red, green, blue;
};

// Strokes a raised bevel `width` pixels wide along the edges of a `panel_width` x `panel_height`
// area: `light` on the top and left edges, `dark` on the bottom and right.
void StrokeRaisedBevel(cairo_t* cr, int panel_width, int panel_height, int width,
                       BevelColour light, BevelColour dark);

}  // namespace toolkit
