#pragma once

#include <gtk/gtk.h>

#include "layout/control_spec.h"
#include "toolkit/caption_fit_rule.h"
#include "toolkit/owned.h"

namespace toolkit {

// The layout's font size, at which every caption is tried first.
inline constexpr int kPanelFontPixels = layout::kFontPixels;
// The smallest size for a caption too large for its button: two pixels under the panel font.
inline constexpr int kSmallestCaptionPixels = 11;
// The most that the letters of a caption too wide for its button are drawn closer together, per
// gap between two letters, in Pango units (a quarter of a pixel): so little that the caption
// looks like its neighbours. A caption that needs more is set in a smaller font instead, which
// reads better than letters that touch.
inline constexpr int kTightestLetterSpacing = -PANGO_SCALE / 4;
// A tightened caption keeps this many pixels clear of the frame on either side, so that its
// first and last letters do not touch the frame's lines.
inline constexpr int kTightenedMargin = 1;
static_assert(PANGO_SCALE == kSpacingUnitsPerPixel);

// The rule's numbers for the panel font.
inline constexpr CaptionRule kPanelCaptionRule{kPanelFontPixels, kSmallestCaptionPixels,
                                               kTightestLetterSpacing, PANGO_SCALE / 16,
                                               kTightenedMargin};

// Arial at a character size of `pixels`.
FontPtr PanelFont(int pixels);

// How wide `text` is in `widget`'s font, or in `font` if one is given.
int TextWidth(GtkWidget* widget, const char* text, const PangoFontDescription* font = nullptr);

// Fits a button's caption into the inside of its frame, in both directions (`width` x `height`
// is the button's size), by `rule` (ChooseCaptionFit): measured here, decided there. The
// button keeps its size. Call it once the button stands in its window, so that its style is
// known.
CaptionFit FitCaption(GtkWidget* button, int width, int height,
                      const CaptionRule& rule = kPanelCaptionRule);

// The rule for a caption whose font is `font_pixels` (the panel font at the window's scale): the
// smallest size scales with it; letter spacing and margin stay the panel's.
inline CaptionRule ScaledCaptionRule(int font_pixels) {
  CaptionRule rule = kPanelCaptionRule;
  rule.panel_pixels = font_pixels;
  rule.smallest_pixels = font_pixels * kSmallestCaptionPixels / kPanelFontPixels;
  return rule;
}

}  // namespace toolkit
