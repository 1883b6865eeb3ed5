/*
 * Strokes each colour as one L-shaped path half a line width inside the edges, because cairo
 * spreads a line evenly to both sides of its path.
 */
#include "toolkit/bevel.h"

namespace toolkit {

void StrokeRaisedBevel(cairo_t* cr, int panel_width, int panel_height, int width,
                       BevelColour light, BevelColour dark) {
  const double w = width, half = w / 2, right = panel_width, bottom = panel_height;
  cairo_set_line_width(cr, w);
  cairo_set_source_rgb(cr, light.red, light.green, light.blue);
  // Stops one width short of the far corners, which the dark stroke fills: width 2 on 100 x 50
  // runs (1, 48), (1, 1), (98, 1).
  cairo_move_to(cr, half, bottom - w);
  cairo_line_to(cr, half, half);
  cairo_line_to(cr, right - w, half);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, dark.red, dark.green, dark.blue);
  cairo_move_to(cr, right - half, 0.0);
  cairo_line_to(cr, right - half, bottom - half);
  cairo_line_to(cr, 0.0, bottom - half);
  cairo_stroke(cr);
}

}  // namespace toolkit
