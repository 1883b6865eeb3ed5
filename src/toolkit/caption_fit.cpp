#include "toolkit/caption_fit.h"

#include "toolkit/gobject_ptr.h"

namespace toolkit {
namespace {

// What a button keeps free on each side between its frame and its caption: the inner border and
// the focus line with its padding.
struct Padding {
  int left, right;
};
Padding CaptionPadding(GtkWidget* button) {
  GtkBorder* inner = nullptr;
  gint focus_width = 0, focus_padding = 0;
  gtk_widget_style_get(button, "inner-border", &inner, "focus-line-width", &focus_width,
                       "focus-padding", &focus_padding, nullptr);
  // GTK's own default when the theme sets no inner border.
  const int inner_left = inner ? inner->left : 1, inner_right = inner ? inner->right : 1;
  if (inner) gtk_border_free(inner);
  const int focus = focus_width + focus_padding;
  return {inner_left + focus, inner_right + focus};
}

// The width inside a button's frame.
int InsideWidth(GtkWidget* button, int width) {
  const int frame = static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(button))) +
                    gtk_widget_get_style(button)->xthickness;
  return width - 2 * frame;
}

void WidenCaption(GtkWidget* button, GtkAllocation*, gpointer) {
  GtkWidget* label = gtk_bin_get_child(GTK_BIN(button));
  GtkAllocation a;
  gtk_widget_get_allocation(label, &a);
  const Padding padding = CaptionPadding(button);
  a.x -= padding.left;
  a.width += padding.left + padding.right;
  gtk_widget_size_allocate(label, &a);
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

void FitCaption(GtkWidget* button, int width) {
  GtkWidget* label = gtk_bin_get_child(GTK_BIN(button));
  gtk_widget_ensure_style(button);
  gtk_widget_ensure_style(label);
  const char* caption = gtk_label_get_text(GTK_LABEL(label));
  const int inside = InsideWidth(button, width);
  const Padding padding = CaptionPadding(button);
  // Measured in the label's own layout, which the label keeps for drawing the caption: a layout
  // made only to measure would shape every caption a second time at start-up (about 15 % of the
  // instructions up to the first window).
  int caption_width = 0;
  pango_layout_get_pixel_size(gtk_label_get_layout(GTK_LABEL(label)), &caption_width, nullptr);
  if (caption_width <= inside - padding.left - padding.right) return;
  // After GTK has placed the caption, it is spread over the padding.
  g_signal_connect_after(button, "size-allocate", G_CALLBACK(WidenCaption), nullptr);
  if (caption_width <= inside) return;
  for (int pixels = kPanelFontPixels - 1; pixels >= kSmallestCaptionPixels; --pixels) {
    const FontPtr font = PanelFont(pixels);
    if (TextWidth(label, caption, font.get()) <= inside) {
      gtk_widget_modify_font(label, font.get());
      return;
    }
  }
  // Too wide even two pixels smaller: cut with an ellipsis rather than drawn over the neighbours.
  gtk_widget_modify_font(label, PanelFont(kSmallestCaptionPixels).get());
  gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
}

}  // namespace toolkit
