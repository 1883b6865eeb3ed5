#include "toolkit/look.h"

#include <algorithm>
#include <map>
#include <string>

#include "toolkit/bevel.h"
#include "toolkit/owned.h"

// GTK 3: a widget's look is CSS. What the layout sets is a rule of CSS added to the widget alone,
// at the application's priority, which wins over the theme's in every state of the widget.
namespace toolkit {
namespace {

// One parsed provider for each distinct rule, shared by every widget that has the rule, for the
// program's life.
GtkStyleProvider* Rule(const std::string& css) {
  static std::map<std::string, GtkCssProvider*> parsed;
  GtkCssProvider*& provider = parsed[css];
  if (!provider) {
    provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css.data(), static_cast<gssize>(css.size()), nullptr);
  }
  return GTK_STYLE_PROVIDER(provider);
}

void AddRule(GtkWidget* widget, const std::string& css) {
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget), Rule(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

std::string Hex(Rgb rgb) {
  char text[8];
  g_snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return text;
}

// GTK 2's shading of a background into its light and dark shades (gtk_style_shade): lightness
// and saturation times `k`, in 16-bit parts, so that the bevel has GTK 2's very colours.
BevelColour Shade(Rgb rgb, double k) {
  const double red = rgb.red * 257 / 65535.0, green = rgb.green * 257 / 65535.0,
               blue = rgb.blue * 257 / 65535.0;
  const double max = std::max({red, green, blue}), min = std::min({red, green, blue});
  double hue = 0, lightness = (max + min) / 2, saturation = 0;
  if (max != min) {
    saturation = lightness <= 0.5 ? (max - min) / (max + min) : (max - min) / (2 - max - min);
    const double delta = max - min;
    if (red == max)
      hue = (green - blue) / delta;
    else if (green == max)
      hue = 2 + (blue - red) / delta;
    else
      hue = 4 + (red - green) / delta;
    hue *= 60;
    if (hue < 0) hue += 360;
  }
  lightness = std::clamp(lightness * k, 0.0, 1.0);
  saturation = std::clamp(saturation * k, 0.0, 1.0);
  const double m2 = lightness <= 0.5 ? lightness * (1 + saturation)
                                     : lightness + saturation - lightness * saturation;
  const double m1 = 2 * lightness - m2;
  const auto part = [&](double h) {
    double value = lightness;
    if (saturation != 0) {
      while (h > 360) h -= 360;
      while (h < 0) h += 360;
      value = h < 60 ? m1 + (m2 - m1) * h / 60
              : h < 180 ? m2
              : h < 240 ? m1 + (m2 - m1) * (240 - h) / 60
                        : m1;
    }
    return static_cast<guint16>(value * 65535.0) / 65535.0;
  };
  return {part(hue + 120), part(hue), part(hue - 120)};
}

struct Bevel {
  BevelColour light, dark;
  int width;
};

gboolean OnDraw(GtkWidget* panel, cairo_t* cr, gpointer data) {
  const auto* bevel = static_cast<const Bevel*>(data);
  StrokeRaisedBevel(cr, gtk_widget_get_allocated_width(panel),
                    gtk_widget_get_allocated_height(panel), bevel->width, bevel->light,
                    bevel->dark);
  return FALSE;
}

void FreeBevel(gpointer data, GClosure*) { delete static_cast<Bevel*>(data); }

// A widget's CSS box in its present state.
struct CssBox {
  GtkBorder margin, border, padding;
};
CssBox BoxOf(GtkWidget* widget) {
  GtkStyleContext* context = gtk_widget_get_style_context(widget);
  const GtkStateFlags state = gtk_style_context_get_state(context);
  CssBox box;
  gtk_style_context_get_margin(context, state, &box.margin);
  gtk_style_context_get_border(context, state, &box.border);
  gtk_style_context_get_padding(context, state, &box.padding);
  return box;
}

// A widget's CSS margin, border and padding on its left and right, and its own margins.
int HorizontalFrame(GtkWidget* widget) {
  const CssBox b = BoxOf(widget);
  return b.margin.left + b.margin.right + b.border.left + b.border.right + b.padding.left +
         b.padding.right + gtk_widget_get_margin_start(widget) + gtk_widget_get_margin_end(widget);
}

// A fixed container that asks for no more than a pixel: GTK 3 takes a size request as the least
// size, and a fixed container's own least size holds all its children.
struct KnopfwerkClientArea {
  GtkFixed parent;
};
struct KnopfwerkClientAreaClass {
  GtkFixedClass parent;
};
G_DEFINE_TYPE(KnopfwerkClientArea, knopfwerk_client_area, GTK_TYPE_FIXED)

void LeastWidth(GtkWidget* area, int* minimum, int* natural) {
  GTK_WIDGET_CLASS(knopfwerk_client_area_parent_class)->get_preferred_width(area, minimum, natural);
  *minimum = 1;
}
void LeastHeight(GtkWidget* area, int* minimum, int* natural) {
  GTK_WIDGET_CLASS(knopfwerk_client_area_parent_class)->get_preferred_height(area, minimum, natural);
  *minimum = 1;
}
void knopfwerk_client_area_init(KnopfwerkClientArea*) {}
void knopfwerk_client_area_class_init(KnopfwerkClientAreaClass* klass) {
  GTK_WIDGET_CLASS(klass)->get_preferred_width = LeastWidth;
  GTK_WIDGET_CLASS(klass)->get_preferred_height = LeastHeight;
}

// GTK 3's label asks for the height of the lines its text makes, which grows where a letter
// comes from a fallback font with taller lines; GTK 2's one-line label asks for its font's line.
// The status line is held at its font's line, whatever it shows.
void HoldLineHeight(GtkWidget* label) {
  PangoContext* context = gtk_widget_get_pango_context(label);
  const FontMetricsPtr metrics(
      pango_context_get_metrics(context, pango_context_get_font_description(context), nullptr));
  const AttrListPtr attributes(pango_attr_list_new());
  pango_attr_list_insert(attributes.get(),
                         pango_attr_line_height_new_absolute(
                             pango_font_metrics_get_ascent(metrics.get()) +
                             pango_font_metrics_get_descent(metrics.get())));
  gtk_label_set_attributes(GTK_LABEL(label), attributes.get());
}

}  // namespace

const char* const kOkLabel = "_OK";

void SetPanelFont(GtkWidget* widget, int pixels) {
  // A later font takes the earlier one's place (a caption fitted in a smaller size).
  constexpr const char* kFontRuleKey = "knopfwerk-font-rule";
  GtkStyleContext* context = gtk_widget_get_style_context(widget);
  if (auto* earlier = static_cast<GtkStyleProvider*>(g_object_get_data(G_OBJECT(widget), kFontRuleKey)))
    gtk_style_context_remove_provider(context, earlier);
  GtkStyleProvider* rule =
      Rule("* { font-family: Arial; font-size: " + std::to_string(pixels) + "px; }");
  gtk_style_context_add_provider(context, rule, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_set_data(G_OBJECT(widget), kFontRuleKey, rule);
}

void SetBackground(GtkWidget* widget, Rgb rgb) {
  AddRule(widget, "* { background-color: " + Hex(rgb) + "; background-image: none; }");
}

void SetTextBackground(GtkWidget* text_view, Rgb rgb) {
  AddRule(text_view, "text { background-color: " + Hex(rgb) + "; }");
}

GtkWidget* NewClientArea() {
  return GTK_WIDGET(g_object_new(knopfwerk_client_area_get_type(), nullptr));
}

void TakeLayoutSize(GtkWidget* control) {
  // The theme's least sizes and its room around the text give way to the layout's size.
  if (GTK_IS_BUTTON(control))
    AddRule(control, "* { min-height: 0; min-width: 0; padding: 0 2px; }");
  else if (GTK_IS_ENTRY(control))
    AddRule(control, "* { min-height: 0; padding: 0 3px; }");
}

void DrawRaisedBevel(GtkWidget* panel, Rgb background, int width) {
  constexpr double kLight = 1.3, kDark = 0.7;  // GTK 2's
  g_signal_connect_data(panel, "draw", G_CALLBACK(OnDraw),
                        new Bevel{Shade(background, kLight), Shade(background, kDark), width},
                        FreeBevel, G_CONNECT_AFTER);
}

void SpreadCaption(GtkWidget* button, bool width, bool height) {
  // Above the layout's own padding (TakeLayoutSize), so that the label asks for no more room
  // than the frame has: a widget's size request is only the least it gets.
  std::string css = "* {";
  if (width) css += " padding-left: 0; padding-right: 0;";
  if (height) css += " padding-top: 0; padding-bottom: 0;";
  gtk_style_context_add_provider(gtk_widget_get_style_context(button), Rule(css + " }"),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
}

// A widget's style context resolves its style when asked.
void ResolveStyle(GtkWidget*) {}

ButtonInside MeasureButtonInside(GtkWidget* button, int width, int height) {
  const auto [margin, border, padding] = BoxOf(button);
  const int around = static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(button)));
  const int left = around + margin.left + border.left, right = around + margin.right + border.right;
  const int top = around + margin.top + border.top,
            bottom = around + margin.bottom + border.bottom;
  return {{left, top, width - left - right, height - top - bottom},
          padding.left,
          padding.right,
          padding.top,
          padding.bottom};
}

int AroundStatusText(GtkWidget* frame, GtkWidget* area, GtkWidget* label) {
  return HorizontalFrame(frame) + HorizontalFrame(area) + HorizontalFrame(label) +
         2 * static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(frame)) +
                              gtk_container_get_border_width(GTK_CONTAINER(area)));
}

int RequestedHeight(GtkWidget* widget) {
  int minimum = 0;
  gtk_widget_get_preferred_height(widget, &minimum, nullptr);
  return minimum;
}

void OnStyleChange(GtkWidget* widget, void (*changed)(gpointer data), gpointer data) {
  g_signal_connect_swapped(widget, "style-updated", G_CALLBACK(changed), data);
}

void PrepareStatusBar(GtkWidget* status_bar) {
  // GTK 3's bar keeps wide margins around its panel and its text; GTK 2's sits on the window's
  // edges and keeps its text two pixels inside the panel.
  gtk_widget_set_margin_start(status_bar, 0);
  gtk_widget_set_margin_end(status_bar, 0);
  gtk_widget_set_margin_top(status_bar, 0);
  gtk_widget_set_margin_bottom(status_bar, 0);
  GtkWidget* area = gtk_statusbar_get_message_area(GTK_STATUSBAR(status_bar));
  gtk_widget_set_margin_start(area, 2);
  gtk_widget_set_margin_end(area, 2);
  gtk_widget_set_margin_top(area, 2);
  gtk_widget_set_margin_bottom(area, 2);
  const ListPtr children(gtk_container_get_children(GTK_CONTAINER(area)));
  for (GList* l = children.get(); l; l = l->next) {
    if (!GTK_IS_LABEL(l->data)) continue;
    HoldLineHeight(GTK_WIDGET(l->data));
    g_signal_connect(l->data, "style-updated", G_CALLBACK(HoldLineHeight), nullptr);
  }
}

}  // namespace toolkit
