#include "toolkit/caption_fit.h"

#include <algorithm>

#include "toolkit/gobject_ptr.h"

namespace toolkit {
namespace {

// What a button keeps free around its caption inside its frame: the inner border and the focus
// line with its padding.
struct Padding {
  int left, right, top, bottom;
};
Padding CaptionPadding(GtkWidget* button) {
  GtkBorder* inner = nullptr;
  gint focus_width = 0, focus_padding = 0;
  gtk_widget_style_get(button, "inner-border", &inner, "focus-line-width", &focus_width,
                       "focus-padding", &focus_padding, nullptr);
  // GTK's own default when the theme sets no inner border.
  const GtkBorder border = inner ? *inner : GtkBorder{1, 1, 1, 1};
  if (inner) gtk_border_free(inner);
  const int focus = focus_width + focus_padding;
  return {border.left + focus, border.right + focus, border.top + focus, border.bottom + focus};
}

// The inside of a button's frame, relative to the button.
GdkRectangle Inside(GtkWidget* button, int width, int height) {
  const int border = static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(button)));
  GtkStyle* style = gtk_widget_get_style(button);
  const int x = border + style->xthickness, y = border + style->ythickness;
  return {x, y, width - 2 * x, height - 2 * y};
}

// Which directions of the caption's allocation are widened to the inside of the frame.
enum Spread { kSpreadWidth = 1, kSpreadHeight = 2 };

void SpreadCaption(GtkWidget* button, GtkAllocation* allocation, gpointer directions) {
  GtkWidget* label = gtk_bin_get_child(GTK_BIN(button));
  const int spread = GPOINTER_TO_INT(directions);
  const GdkRectangle inside = Inside(button, allocation->width, allocation->height);
  GtkAllocation a;
  gtk_widget_get_allocation(label, &a);
  if (spread & kSpreadWidth) {
    a.x = allocation->x + inside.x;
    a.width = inside.width;
  }
  if (spread & kSpreadHeight) {
    a.y = allocation->y + inside.y;
    a.height = inside.height;
  }
  gtk_widget_size_allocate(label, &a);
}

// The size a layout needs: its logical extents, and its ink where that reaches further.
struct Extent {
  int width, height;
};
Extent Needs(PangoLayout* layout) {
  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(layout, &ink, &logical);
  return {std::max(logical.x + logical.width, ink.x + ink.width) - std::min(logical.x, ink.x),
          std::max(logical.y + logical.height, ink.y + ink.height) - std::min(logical.y, ink.y)};
}

struct AttrListFree {
  void operator()(PangoAttrList* list) const { pango_attr_list_unref(list); }
};
using AttrListPtr = std::unique_ptr<PangoAttrList, AttrListFree>;

// `base` (the label's own attributes, such as its mnemonic's underline, or none) with the
// letter spacing added.
AttrListPtr LetterSpacing(PangoAttrList* base, int spacing) {
  AttrListPtr attributes(base ? pango_attr_list_copy(base) : pango_attr_list_new());
  pango_attr_list_insert(attributes.get(), pango_attr_letter_spacing_new(spacing));
  return attributes;
}

// Whether `layout` (a copy of the caption's in one font) fits `inside`, and with which letter
// spacing (0: the font's own). Changes the layout's attributes.
bool Fits(PangoLayout* layout, const char* caption, const GdkRectangle& inside, int* spacing) {
  const Extent plain = Needs(layout);
  const AttrListPtr own(pango_layout_get_attributes(layout)
                            ? pango_attr_list_ref(pango_layout_get_attributes(layout))
                            : nullptr);
  *spacing = 0;
  if (plain.height > inside.height) return false;
  if (plain.width <= inside.width) return true;
  const long gaps = g_utf8_strlen(caption, -1) - 1;
  if (gaps < 1) return false;
  // Pango places the letters at fractions of a pixel: start at the spacing that the arithmetic
  // asks for and tighten by sixteenths of a pixel until the drawn caption fits.
  const long excess = (plain.width - inside.width + 2 * kTightenedMargin) * PANGO_SCALE;
  for (int s = -static_cast<int>((excess + gaps - 1) / gaps); s >= kTightestLetterSpacing;
       s -= PANGO_SCALE / 16) {
    pango_layout_set_attributes(layout, LetterSpacing(own.get(), s).get());
    if (Needs(layout).width <= inside.width - 2 * kTightenedMargin) {
      *spacing = s;
      return true;
    }
  }
  return false;
}

// Whether a caption that needs `panel` at the panel font is clearly too large at `pixels` even
// tightened: its size there, scaled from the panel font's, is beyond reach by more than the few
// per cent by which a font's sizes differ from plain scaling. Such a size is not loaded only to
// be measured, which would cost as much as drawing in it.
bool OutOfReach(const Extent& panel, int panel_pixels, int pixels, const char* caption,
                const GdkRectangle& inside) {
  constexpr double kSlack = 1.03;
  const double shrink = static_cast<double>(pixels) / panel_pixels;
  const double gaps = static_cast<double>(g_utf8_strlen(caption, -1) - 1);
  const double reach = inside.width - 2 * kTightenedMargin -
                       gaps * kTightestLetterSpacing / static_cast<double>(PANGO_SCALE);
  return panel.width * shrink > reach * kSlack || panel.height * shrink > inside.height * kSlack;
}

}  // namespace

FontPtr PanelFont(int pixels) {
  FontPtr font(pango_font_description_new());
  pango_font_description_set_family(font.get(), "Arial");
  pango_font_description_set_absolute_size(font.get(), pixels * PANGO_SCALE);
  return font;
}

int TextWidth(GtkWidget* widget, const char* text, const PangoFontDescription* font) {
  const GObjectPtr<PangoLayout> layout(gtk_widget_create_pango_layout(widget, text));
  if (font) pango_layout_set_font_description(layout.get(), font);
  int width = 0;
  pango_layout_get_pixel_size(layout.get(), &width, nullptr);
  return width;
}

CaptionFit FitCaption(GtkWidget* button, int width, int height, int panel_pixels) {
  const int smallest = panel_pixels * kSmallestCaptionPixels / kPanelFontPixels;
  GtkWidget* label = gtk_bin_get_child(GTK_BIN(button));
  gtk_widget_ensure_style(button);
  gtk_widget_ensure_style(label);
  const char* caption = gtk_label_get_text(GTK_LABEL(label));
  const GdkRectangle inside = Inside(button, width, height);
  const Padding padding = CaptionPadding(button);
  // Measured in the label's own layout, which the label keeps for drawing the caption: a layout
  // made only to measure would shape every caption a second time at start-up.
  const Extent needs = Needs(gtk_label_get_layout(GTK_LABEL(label)));
  const int spread =
      (needs.width > inside.width - padding.left - padding.right ? kSpreadWidth : 0) |
      (needs.height > inside.height - padding.top - padding.bottom ? kSpreadHeight : 0);
  if (spread == 0) return CaptionFit::Whole;
  // After GTK has placed the caption, it is spread over the padding.
  g_signal_connect_after(button, "size-allocate", G_CALLBACK(SpreadCaption),
                         GINT_TO_POINTER(spread));
  if (needs.width <= inside.width && needs.height <= inside.height) return CaptionFit::Spread;

  // Tightening keeps the font, and with it the one font size that every caption uses; only
  // where that is not enough is a smaller size loaded.
  for (int pixels = panel_pixels; pixels >= smallest; --pixels) {
    if (pixels != panel_pixels && pixels != smallest &&
        OutOfReach(needs, panel_pixels, pixels, caption, inside))
      continue;
    // A copy of the label's layout, so that its own attributes (a mnemonic's underline) count.
    const GObjectPtr<PangoLayout> layout(pango_layout_copy(gtk_label_get_layout(GTK_LABEL(label))));
    const FontPtr font = PanelFont(pixels);
    if (pixels != panel_pixels) pango_layout_set_font_description(layout.get(), font.get());
    int spacing = 0;
    if (!Fits(layout.get(), caption, inside, &spacing)) continue;
    if (pixels != panel_pixels) gtk_widget_modify_font(label, font.get());
    if (spacing != 0) {
      // The label adds its mnemonic's underline to the attributes it is given.
      gtk_label_set_attributes(GTK_LABEL(label), LetterSpacing(nullptr, spacing).get());
    }
    return pixels != panel_pixels ? CaptionFit::Smaller
           : spacing != 0         ? CaptionFit::Tightened
                                  : CaptionFit::Spread;
  }
  // Too large even two pixels smaller: cut with an ellipsis rather than drawn over the
  // neighbours.
  gtk_widget_modify_font(label, PanelFont(smallest).get());
  gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
  return CaptionFit::Cut;
}

}  // namespace toolkit
