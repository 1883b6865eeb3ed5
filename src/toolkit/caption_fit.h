#pragma once

#include <gtk/gtk.h>

#include <memory>

namespace toolkit {

inline constexpr int kPanelFontPixels = 13;
// The smallest size for a caption too wide for its button: two pixels under the panel font.
inline constexpr int kSmallestCaptionPixels = 11;

struct FontFree {
  void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};
using FontPtr = std::unique_ptr<PangoFontDescription, FontFree>;

// Arial at a character size of `pixels`.
FontPtr PanelFont(int pixels);

// How wide `text` is in `widget`'s font, or in `font` if one is given.
int TextWidth(GtkWidget* widget, const char* text, const PangoFontDescription* font = nullptr);

// A caption too wide for its button (`width` pixels) is given the whole width inside the
// button's frame, and if that is not enough, the panel font a pixel or two smaller. The button
// keeps its size. Call it once the button stands in its window, so that its style is known.
void FitCaption(GtkWidget* button, int width);

}  // namespace toolkit
