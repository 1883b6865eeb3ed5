#include "toolkit/look.h"

#include "toolkit/bevel.h"
#include "toolkit/caption_fit.h"
#include "toolkit/owned.h"

// GTK 2: a widget's look is its style, which a modifier style changes widget by widget.
namespace toolkit {
namespace {

GdkColor ToGdkColor(Rgb rgb) {
  GdkColor color{};
  color.red = static_cast<guint16>(rgb.red * 257);
  color.green = static_cast<guint16>(rgb.green * 257);
  color.blue = static_cast<guint16>(rgb.blue * 257);
  return color;
}

BevelColour FromGdkColor(const GdkColor& color) {
  return {color.red / 65535.0, color.green / 65535.0, color.blue / 65535.0};
}

gboolean OnExpose(GtkWidget* panel, GdkEventExpose*, gpointer width) {
  GtkAllocation a;
  gtk_widget_get_allocation(panel, &a);
  GtkStyle* style = gtk_widget_get_style(panel);
  const CairoPtr cr(gdk_cairo_create(gtk_widget_get_window(panel)));
  StrokeRaisedBevel(cr.get(), a.width, a.height, GPOINTER_TO_INT(width),
                    FromGdkColor(style->light[GTK_STATE_NORMAL]),
                    FromGdkColor(style->dark[GTK_STATE_NORMAL]));
  return FALSE;
}

// Which directions of the caption's allocation are widened to the inside of the frame.
enum Spread { kSpreadWidth = 1, kSpreadHeight = 2 };

void OnButtonAllocate(GtkWidget* button, GtkAllocation* allocation, gpointer directions) {
  GtkWidget* label = gtk_bin_get_child(GTK_BIN(button));
  const int spread = GPOINTER_TO_INT(directions);
  const GdkRectangle inside =
      MeasureButtonInside(button, allocation->width, allocation->height).frame;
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

}  // namespace

const char* const kOkLabel = GTK_STOCK_OK;

void SetPanelFont(GtkWidget* widget, int pixels) {
  gtk_widget_modify_font(widget, PanelFont(pixels).get());
}

void SetBackground(GtkWidget* widget, Rgb rgb) {
  const GdkColor color = ToGdkColor(rgb);
  for (GtkStateType state :
       {GTK_STATE_NORMAL, GTK_STATE_PRELIGHT, GTK_STATE_ACTIVE, GTK_STATE_SELECTED})
    gtk_widget_modify_bg(widget, state, &color);
}

void SetTextBackground(GtkWidget* text_view, Rgb rgb) {
  const GdkColor color = ToGdkColor(rgb);
  gtk_widget_modify_base(text_view, GTK_STATE_NORMAL, &color);
}

GtkWidget* NewClientArea() {
  GtkWidget* area = gtk_fixed_new();
  gtk_widget_set_size_request(area, 1, 1);
  return area;
}

// A size request is the size a widget gets from a fixed container, whatever its theme asks.
void TakeLayoutSize(GtkWidget*) {}

void DrawRaisedBevel(GtkWidget* panel, Rgb, int width) {
  // The style derives its light and dark shades from the background it was given.
  g_signal_connect_after(panel, "expose-event", G_CALLBACK(OnExpose), GINT_TO_POINTER(width));
}

void SpreadCaption(GtkWidget* button, bool width, bool height) {
  // After GTK has placed the caption, it is widened over the padding.
  const int spread = (width ? kSpreadWidth : 0) | (height ? kSpreadHeight : 0);
  g_signal_connect_after(button, "size-allocate", G_CALLBACK(OnButtonAllocate),
                         GINT_TO_POINTER(spread));
}

void ResolveStyle(GtkWidget* widget) { gtk_widget_ensure_style(widget); }

ButtonInside MeasureButtonInside(GtkWidget* button, int width, int height) {
  const int border = static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(button)));
  GtkStyle* style = gtk_widget_get_style(button);
  const int x = border + style->xthickness, y = border + style->ythickness;
  // Around the caption: the inner border and the focus line with its padding.
  GtkBorder* inner = nullptr;
  gint focus_width = 0, focus_padding = 0;
  gtk_widget_style_get(button, "inner-border", &inner, "focus-line-width", &focus_width,
                       "focus-padding", &focus_padding, nullptr);
  // GTK's own default when the theme sets no inner border.
  const GtkBorder in = inner ? *inner : GtkBorder{1, 1, 1, 1};
  if (inner) gtk_border_free(inner);
  const int focus = focus_width + focus_padding;
  return {{x, y, width - 2 * x, height - 2 * y},
          in.left + focus,
          in.right + focus,
          in.top + focus,
          in.bottom + focus};
}

int AroundStatusText(GtkWidget* frame, GtkWidget* area, GtkWidget* label) {
  gint label_padding = 0;
  gtk_misc_get_padding(GTK_MISC(label), &label_padding, nullptr);
  return 2 * (label_padding + static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(area))) +
              static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(frame))) +
              gtk_widget_get_style(frame)->xthickness);
}

int RequestedHeight(GtkWidget* widget) {
  GtkRequisition request;
  gtk_widget_size_request(widget, &request);
  return request.height;
}

void OnStyleChange(GtkWidget* widget, void (*changed)(gpointer data), gpointer data) {
  // Swapped: `changed` is called with `data` first; the signal's other arguments go unread.
  g_signal_connect_swapped(widget, "style-set", G_CALLBACK(changed), data);
}

void PrepareStatusBar(GtkWidget* status_bar) {
  gtk_statusbar_set_has_resize_grip(GTK_STATUSBAR(status_bar), TRUE);
}

}  // namespace toolkit
