/*
 * Gives tests the GTK 2 answers to questions about scale, style and pixels. A ScreenShot waits
 * until the widget is drawn, finds its place in the toplevel and copies that area into a pixbuf,
 * which Pixel then reads. Themes work through names: ButtonThemeScope adds a gtkrc rule that
 * matches only widgets whose name starts with its prefix_. The scale is fixed at 1 here, and
 * several probes return nothing.
 */
#include "support/toolkit_probe.h"

#include <gdk/gdkkeysyms.h>


#include "support/dialogs.h"
#include "support/scoped_environment.h"

// GTK 2: a widget's look is its style; the screen is read back from the widget's drawable.
namespace testing_support {
namespace {

// GdkColor channels have 16 bits; the shift keeps the high byte, so 0xFFFF gives 255 and 0x8000
// gives 128.
std::vector<int> Rgb(const GdkColor& c) { return {c.red >> 8, c.green >> 8, c.blue >> 8}; }

// A gtkrc setting, or nothing where the theme keeps its own.
std::string Setting(const char* name, int value) {
  // Setting("xthickness", 3) gives "xthickness = 3 "; the trailing blank keeps joined settings
  // apart.
  return value < 0 ? std::string() : std::string(name) + " = " + std::to_string(value) + " ";
}

}  // namespace

int DevicePixelsPerPixel(GtkWidget*) { return 1; }

std::optional<std::string> ScaleLeftToTheToolkit() { return std::nullopt; }

std::optional<std::string> ButtonsGrowForTheirCaption() { return std::nullopt; }

std::string LostDisplayReport() { return "Fatal IO error"; }

void WaitUntilDrawn(GtkWidget*) {
  // The first sync brings in expose events, the update call paints what they made invalid, and the
  // second sync makes the X server finish that drawing before anything is read back.
  SyncAndPump();
  gdk_window_process_all_updates();
  SyncAndPump();
}

ScreenShot::ScreenShot(GtkWidget* widget, int width, int height) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
  WaitUntilDrawn(widget);
  int x = 0, y = 0;
  if (!gtk_widget_translate_coordinates(widget, toplevel, 0, 0, &x, &y)) return;
  pixbuf_ = gdk_pixbuf_get_from_drawable(nullptr, gtk_widget_get_window(toplevel), nullptr, x, y,
                                         0, 0, width, height);
}

ScreenShot::~ScreenShot() {
  if (pixbuf_) g_object_unref(pixbuf_);
}

std::vector<int> ScreenShot::Pixel(int x, int y) const {
  if (!pixbuf_ || x < 0 || y < 0 || x >= gdk_pixbuf_get_width(pixbuf_) ||
      y >= gdk_pixbuf_get_height(pixbuf_))
    return {};
  // Rows may be padded, so the row step is the rowstride and not width times channels: with 3
  // channels and a rowstride of 32, pixel (2, 1) starts at byte 32 + 6 = 38.
  const guchar* p = gdk_pixbuf_get_pixels(pixbuf_) + y * gdk_pixbuf_get_rowstride(pixbuf_) +
                    x * gdk_pixbuf_get_n_channels(pixbuf_);
  return {p[0], p[1], p[2]};
}

std::vector<int> StyleBackground(GtkWidget* widget, GtkStateType state) {
  // Before a widget is realized it may still carry the default style; this attaches the one the
  // gtkrc rules give it.
  gtk_widget_ensure_style(widget);
  return Rgb(gtk_widget_get_style(widget)->bg[state]);
}

Sides FrameSides(GtkWidget* widget) {
  gtk_widget_ensure_style(widget);
  const GtkStyle* style = gtk_widget_get_style(widget);
  // GTK 2 has one thickness per axis, so left equals right and top equals bottom.
  return {style->xthickness, style->xthickness, style->ythickness, style->ythickness};
}

Sides LabelPadding(GtkWidget* label) {
  gint x = 0, y = 0;
  gtk_misc_get_padding(GTK_MISC(label), &x, &y);
  return {x, x, y, y};
}

ButtonThemeScope::ButtonThemeScope(const ButtonTheme& theme) {
  std::string body = Setting("xthickness", theme.frame_x) + Setting("ythickness", theme.frame_y);
  // inner_left alone decides whether the border is written, since gtkrc takes the four sides as
  // one value; a theme that sets it must set the other three too.
  if (theme.inner_left >= 0)
    body += "GtkButton::inner-border = {" + std::to_string(theme.inner_left) + ", " +
            std::to_string(theme.inner_right) + ", " + std::to_string(theme.inner_top) + ", " +
            std::to_string(theme.inner_bottom) + "} ";
  body += Setting("GtkWidget::focus-line-width", theme.focus_line) +
          Setting("GtkWidget::focus-padding", theme.focus_padding);
  // A gtkrc style stays for the process's life: each scope's has a name of its own.
  static int scopes = 0;
  const std::string tag = "KnopfwerkTestTheme" + std::to_string(++scopes);
  // The underscore closes the number: the pattern for "KnopfwerkTestTheme1_" does not match a
  // widget named for "KnopfwerkTestTheme10_".
  prefix_ = tag + "_";
  const std::string rc =
      "style \"" + tag + "\" { " + body + "}\nwidget \"*." + prefix_ + "*\" style \"" + tag + "\"\n";
  gtk_rc_parse_string(rc.c_str());
}

ButtonThemeScope::~ButtonThemeScope() = default;

void UseWindowScale(ScopedEnvironment& environment, int s) {
  environment.Set("GDK_SCALE", std::to_string(s));
}

int ScaleOfAFractionalGdkScale() { return 1; }

void ActivateEscapeBinding(GtkWidget* widget) {
  // Runs the Escape binding of the widget's class directly, with no modifiers, so no key event has
  // to travel through the X server and keyboard focus does not matter.
  gtk_bindings_activate(GTK_OBJECT(widget), GDK_KEY_Escape, GdkModifierType(0));
}

}  // namespace testing_support
