#include "toolkit/caption_fit.h"

#include <algorithm>

#include "toolkit/look.h"
#include "toolkit/owned.h"

namespace toolkit {
namespace {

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

// `base` (the label's own attributes, such as its mnemonic's underline, or none) with the
// letter spacing added.
AttrListPtr LetterSpacing(PangoAttrList* base, int spacing) {
  AttrListPtr attributes(base ? pango_attr_list_copy(base) : pango_attr_list_new());
  pango_attr_list_insert(attributes.get(), pango_attr_letter_spacing_new(spacing));
  return attributes;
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

CaptionFit FitCaption(GtkWidget* button, int width, int height, const CaptionRule& rule) {
  GtkWidget* label = gtk_bin_get_child(GTK_BIN(button));
  ResolveStyle(button);
  ResolveStyle(label);
  const char* caption = gtk_label_get_text(GTK_LABEL(label));
  const ButtonInside inside = MeasureButtonInside(button, width, height);
  const CaptionBox box{inside.frame.width, inside.frame.height, inside.left + inside.right,
                       inside.top + inside.bottom};
  // Measured in the label's own layout, which the label keeps for drawing the caption: a layout
  // made only to measure would shape every caption a second time at start-up.
  PangoLayout* own_layout = gtk_label_get_layout(GTK_LABEL(label));
  const Extent own = Needs(own_layout);
  // Other sizes and spacings in a copy of the label's layout, so that its own attributes (a
  // mnemonic's underline) count.
  PangoAttrList* own_attributes = pango_layout_get_attributes(own_layout);
  const MeasureCaption measure = [&](int pixels, int spacing) {
    const GObjectPtr<PangoLayout> layout(pango_layout_copy(own_layout));
    if (pixels != rule.panel_pixels)
      pango_layout_set_font_description(layout.get(), PanelFont(pixels).get());
    if (spacing != 0)
      pango_layout_set_attributes(layout.get(), LetterSpacing(own_attributes, spacing).get());
    const Extent needs = Needs(layout.get());
    return CaptionSize{needs.width, needs.height};
  };
  const CaptionChoice choice =
      ChooseCaptionFit(box, g_utf8_strlen(caption, -1), {own.width, own.height}, rule, measure);
  if (choice.fit == CaptionFit::Whole) return choice.fit;
  SpreadCaption(button, choice.spread_width, choice.spread_height);
  if (choice.pixels != rule.panel_pixels)
    SetPanelFont(label, choice.pixels);
  // The label adds its mnemonic's underline to the attributes it is given.
  if (choice.spacing != 0)
    gtk_label_set_attributes(GTK_LABEL(label), LetterSpacing(nullptr, choice.spacing).get());
  if (choice.fit == CaptionFit::Cut) gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
  return choice.fit;
}

}  // namespace toolkit
