#pragma once

#include <gtk/gtk.h>

#include <memory>

namespace toolkit {

inline constexpr int kPanelFontPixels = 13;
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

struct FontFree {
  void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};
using FontPtr = std::unique_ptr<PangoFontDescription, FontFree>;

// Arial at a character size of `pixels`.
FontPtr PanelFont(int pixels);

// How wide `text` is in `widget`'s font, or in `font` if one is given.
int TextWidth(GtkWidget* widget, const char* text, const PangoFontDescription* font = nullptr);

// How a caption came to stand on its button.
enum class CaptionFit {
  Whole,      // at the panel font, where the theme places it
  Spread,     // at the panel font, over the whole inside of the button's frame
  Tightened,  // as Spread, with its letters drawn a little closer together
  Smaller,    // in a smaller font, possibly tightened too
  Cut,        // too large even at the smallest size: cut with an ellipsis
};

// Fits a button's caption into the inside of its frame, in both directions (`width` x `height`
// is the button's size). A caption too large for the place that the theme gives it (inside the
// inner border and the focus line) is given the whole inside of the frame. If it is still too
// wide, its letters are drawn closer together, at most kTightestLetterSpacing per gap, so that
// no other font size need be loaded. If that is not enough, or the caption is too tall, the
// largest panel font a pixel or two smaller that fits is taken, tightened the same way if need
// be. The button keeps its size. Call it once the button stands in its window, so that its
// style is known. `font_pixels` is the caption's font size (the panel font at the window's scale);
// the smallest size scales with it.
CaptionFit FitCaption(GtkWidget* button, int width, int height, int font_pixels = kPanelFontPixels);

}  // namespace toolkit
