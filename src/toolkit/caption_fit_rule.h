#pragma once

#include <functional>

// How a button's caption is fitted into its button, decided over measured sizes only: the
// toolkit side measures (caption_fit.cpp), this decides. No toolkit here, so that the rule is
// tested without a display.
namespace toolkit {

// Letter spacing is counted as the text layout counts it: 1024 units to the pixel.
inline constexpr int kSpacingUnitsPerPixel = 1024;

// How a caption came to stand on its button.
enum class CaptionFit {
  Whole,      // at the panel font, where the theme places it
  Spread,     // at the panel font, over the whole inside of the button's frame
  Tightened,  // as Spread, with its letters drawn a little closer together
  Smaller,    // in a smaller font, possibly tightened too
  Cut,        // too large even at the smallest size: cut with an ellipsis
};

// The numbers of the rule, in the pixels of the screen (a scaled desktop passes scaled ones).
struct CaptionRule {
  int panel_pixels;      // the panel font's character size, at which every caption is tried first
  int smallest_pixels;   // the smallest size that a caption is set in
  int tightest_spacing;  // the most that letters come closer per gap, in spacing units (< 0)
  int spacing_step;      // how much closer each further try draws them, in spacing units (> 0)
  int margin;            // pixels a tightened caption keeps clear of the frame on either side
};

struct CaptionSize {
  int width, height;
};

// Where the caption stands: the inside of the button's frame, and what the theme keeps free
// inside it around the caption (inner border, focus line and its padding), both sides summed.
struct CaptionBox {
  int inside_width, inside_height;
  int padding_width, padding_height;
};

// What the caption is drawn with.
struct CaptionChoice {
  CaptionFit fit;
  bool spread_width, spread_height;  // its place widened to the inside of the frame
  int pixels;                        // font size
  int spacing;                       // letter spacing per gap, spacing units; 0: the font's own
};

// The size that the caption needs at `pixels` with `spacing`: its logical extents, and its ink
// where that reaches further. Asking for a size other than the panel font's loads that size.
using MeasureCaption = std::function<CaptionSize(int pixels, int spacing)>;

// Fits a caption of `letters` characters that needs `at_panel` at the panel font with the
// font's own spacing. A caption too large for the place that the theme gives it gets the whole
// inside of the frame. If it is still too wide, its letters come closer together, at most
// `tightest_spacing` per gap, and keep `margin` clear of the frame. If that is not enough, or
// it is too tall, the largest smaller size down to `smallest_pixels` that fits is taken,
// tightened the same way if need be; a size that, scaled from the panel font's measurement,
// clearly cannot fit is not measured at all. Too large even at the smallest size: Cut, at the
// smallest size.
CaptionChoice ChooseCaptionFit(const CaptionBox& box, long letters, CaptionSize at_panel,
                               const CaptionRule& rule, const MeasureCaption& measure);

}  // namespace toolkit
