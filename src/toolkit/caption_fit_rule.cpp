#include "toolkit/caption_fit_rule.h"

#include <cstdint>

namespace toolkit {
namespace {

// Whether a caption that needs `at_panel` at the panel font is clearly too large at `pixels`
// even tightened: its size there, scaled from the panel font's, is beyond reach by more than
// the slack by which a font's sizes may differ from plain scaling. Such a size is not loaded
// only to be measured, which would cost as much as drawing in it.
bool OutOfReach(const CaptionBox& box, long letters, CaptionSize at_panel, const CaptionRule& rule,
                int pixels) {
  constexpr double kSlack = 1.03;
  const double shrink = static_cast<double>(pixels) / rule.panel_pixels;
  const double gaps = static_cast<double>(letters - 1);
  const double reach = box.inside_width - 2 * rule.margin -
                       gaps * rule.tightest_spacing / static_cast<double>(kSpacingUnitsPerPixel);
  return at_panel.width * shrink > reach * kSlack ||
         at_panel.height * shrink > box.inside_height * kSlack;
}

// Whether the caption fits the inside at `pixels`, where it needs `plain` with the font's own
// spacing, and with which letter spacing (0: the font's own).
bool FitsAt(const CaptionBox& box, long letters, CaptionSize plain, const CaptionRule& rule,
            int pixels, const MeasureCaption& measure, int* spacing) {
  *spacing = 0;
  if (plain.height > box.inside_height) return false;
  if (plain.width <= box.inside_width) return true;
  const long gaps = letters - 1;
  if (gaps < 1) return false;
  // The letters stand at fractions of a pixel: start at the spacing that the arithmetic asks
  // for and tighten step by step until the drawn caption fits.
  const std::int64_t excess =
      (std::int64_t{plain.width} - box.inside_width + 2 * rule.margin) * kSpacingUnitsPerPixel;
  for (std::int64_t s = -((excess + gaps - 1) / gaps); s >= rule.tightest_spacing;
       s -= rule.spacing_step) {
    if (measure(pixels, static_cast<int>(s)).width <= box.inside_width - 2 * rule.margin) {
      *spacing = static_cast<int>(s);
      return true;
    }
  }
  return false;
}

}  // namespace

CaptionChoice ChooseCaptionFit(const CaptionBox& box, long letters, CaptionSize at_panel,
                               const CaptionRule& rule, const MeasureCaption& measure) {
  CaptionChoice choice{CaptionFit::Whole, false, false, rule.panel_pixels, 0};
  choice.spread_width = at_panel.width > box.inside_width - box.padding_width;
  choice.spread_height = at_panel.height > box.inside_height - box.padding_height;
  if (!choice.spread_width && !choice.spread_height) return choice;
  choice.fit = CaptionFit::Spread;
  if (at_panel.width <= box.inside_width && at_panel.height <= box.inside_height) return choice;

  // Tightening keeps the font, and with it the one font size that every caption uses; only
  // where that is not enough is a smaller size loaded.
  for (int pixels = rule.panel_pixels; pixels >= rule.smallest_pixels; --pixels) {
    const bool panel = pixels == rule.panel_pixels;
    if (!panel && pixels != rule.smallest_pixels &&
        OutOfReach(box, letters, at_panel, rule, pixels))
      continue;
    const CaptionSize plain = panel ? at_panel : measure(pixels, 0);
    int spacing = 0;
    if (!FitsAt(box, letters, plain, rule, pixels, measure, &spacing)) continue;
    choice.pixels = pixels;
    choice.spacing = spacing;
    choice.fit = !panel         ? CaptionFit::Smaller
                 : spacing != 0 ? CaptionFit::Tightened
                                : CaptionFit::Spread;
    return choice;
  }
  // Too large even at the smallest size: cut with an ellipsis rather than drawn over the
  // neighbours.
  choice.fit = CaptionFit::Cut;
  choice.pixels = rule.smallest_pixels;
  choice.spacing = 0;
  return choice;
}

}  // namespace toolkit
