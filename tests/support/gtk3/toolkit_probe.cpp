/*
 * Gives tests the GTK 3 answers to questions about scale, style and pixels. A ScreenShot needs a
 * realized toplevel: it forces a frame through WaitUntilDrawn, translates the widget's origin and
 * copies that area into a pixbuf for Pixel to read. Style questions go to the widget's style
 * context. ButtonThemeScope changes what that context answers for as long as it lives, by adding a
 * CSS provider to the default screen and removing it in its destructor.
 */
#include "support/toolkit_probe.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include "support/dialogs.h"
#include "support/scoped_environment.h"

// Xlib's macros (None, Bool, ...) come last, after everything they could clash with.
#include <gdk/gdkx.h>

// GTK 3: a widget's look is CSS; the screen is read back from the toplevel's window once its
// frame clock has painted.
namespace testing_support {
namespace {

// Style contexts take flags where the shared interface passes the older state enum. States not
// listed count as normal.
GtkStateFlags FlagsOf(GtkStateType state) {
  switch (state) {
    case GTK_STATE_ACTIVE: return GTK_STATE_FLAG_ACTIVE;
    case GTK_STATE_PRELIGHT: return GTK_STATE_FLAG_PRELIGHT;
    case GTK_STATE_SELECTED: return GTK_STATE_FLAG_SELECTED;
    case GTK_STATE_INSENSITIVE: return GTK_STATE_FLAG_INSENSITIVE;
    default: return GTK_STATE_FLAG_NORMAL;
  }
}

// A CSS length, or nothing where the theme keeps its own.
std::string Length(const char* property, int value) {
  // Length("padding-left", 4) gives "padding-left: 4px; ", while a negative value adds nothing to
  // the rule.
  return value < 0 ? std::string() : std::string(property) + ": " + std::to_string(value) + "px; ";
}

// Handler for the frame clock's "after-paint"; `done` points to a local of WaitUntilDrawn.
void Painted(GdkFrameClock*, gpointer done) { *static_cast<bool*>(done) = true; }

}  // namespace

int DevicePixelsPerPixel(GtkWidget* widget) { return gtk_widget_get_scale_factor(widget); }

std::optional<std::string> ScaleLeftToTheToolkit() {
  return "GTK 3 reads the desktop's scale and resolution itself; the program multiplies nothing";
}

std::optional<std::string> ButtonsGrowForTheirCaption() {
  return "GTK 3 gives a button at least the height of its caption's line: a theme's thick frame "
         "makes it taller rather than cutting the caption";
}

std::string LostDisplayReport() { return ""; }

void WaitUntilDrawn(GtkWidget* widget) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
  GdkWindow* window = gtk_widget_get_window(toplevel);
  // A toplevel that is not realized has no window and so no frame clock to wait for.
  if (!window) return;
  SyncAndPump();
  bool painted = false;
  GdkFrameClock* clock = gdk_window_get_frame_clock(window);
  // Connected before the redraw is queued, so the frame asked for cannot finish unnoticed.
  const gulong handler = g_signal_connect(clock, "after-paint", G_CALLBACK(Painted), &painted);
  // Without this, a window with nothing to redraw might paint no frame, and the wait would run to
  // its timeout.
  gtk_widget_queue_draw(toplevel);
  // EXPECT and not ASSERT: after a timeout the function must still go on to the disconnect.
  EXPECT_TRUE(PumpUntil([&] { return painted; })) << "the window was never drawn";
  // The handler writes to `painted` on this stack frame, so it must not outlive the call.
  g_signal_handler_disconnect(clock, handler);
  SyncAndPump();
}

ScreenShot::ScreenShot(GtkWidget* widget, int width, int height) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
  GdkWindow* window = gtk_widget_get_window(toplevel);
  if (!window) return;
  WaitUntilDrawn(widget);
  int x = 0, y = 0;
  if (!gtk_widget_translate_coordinates(widget, toplevel, 0, 0, &x, &y)) return;
  // In the window's own pixels; the shot has the screen's.
  const int scale = gtk_widget_get_scale_factor(toplevel);
  // The size is asked for in window units and the pixbuf comes back in device pixels: at scale 2 a
  // width of 200 asks for 100 and yields 200. The division drops a remainder, so 201 also yields
  // 200, and Pixel(200, 0) is then out of range and gives an empty vector.
  pixbuf_ = gdk_pixbuf_get_from_window(window, x, y, width / scale, height / scale);
}

ScreenShot::~ScreenShot() {
  if (pixbuf_) g_object_unref(pixbuf_);
}

std::vector<int> ScreenShot::Pixel(int x, int y) const {
  if (!pixbuf_ || x < 0 || y < 0 || x >= gdk_pixbuf_get_width(pixbuf_) ||
      y >= gdk_pixbuf_get_height(pixbuf_))
    return {};
  // The rowstride includes any padding at the end of a row, and the channel count covers a pixbuf
  // with alpha; only the first three bytes are returned.
  const guchar* p = gdk_pixbuf_get_pixels(pixbuf_) + y * gdk_pixbuf_get_rowstride(pixbuf_) +
                    x * gdk_pixbuf_get_n_channels(pixbuf_);
  return {p[0], p[1], p[2]};
}

std::vector<int> StyleBackground(GtkWidget* widget, GtkStateType state) {
  GtkStyleContext* context = gtk_widget_get_style_context(widget);
  // The context belongs to the widget; save and restore keep the state set for this query from
  // staying on it.
  gtk_style_context_save(context);
  gtk_style_context_set_state(context, FlagsOf(state));
  GdkRGBA* rgba = nullptr;
  // Returns an allocated copy of the colour, freed below after its parts are read.
  gtk_style_context_get(context, FlagsOf(state), GTK_STYLE_PROPERTY_BACKGROUND_COLOR, &rgba,
                        nullptr);
  gtk_style_context_restore(context);
  if (!rgba) return {};
  // Turns 0..1 into 0..255, rounded to nearest: 0.5 becomes 128 (127.5 + 0.5), and 1.0 becomes 255
  // because the cast cuts off 255.5.
  const auto part = [](double v) { return static_cast<int>(v * 255 + 0.5); };
  std::vector<int> rgb{part(rgba->red), part(rgba->green), part(rgba->blue)};
  gdk_rgba_free(rgba);
  return rgb;
}

// Adds margin and border for the widget's current state. Padding is not part of the sum.
Sides FrameSides(GtkWidget* widget) {
  GtkStyleContext* context = gtk_widget_get_style_context(widget);
  const GtkStateFlags state = gtk_style_context_get_state(context);
  GtkBorder margin, border;
  gtk_style_context_get_margin(context, state, &margin);
  gtk_style_context_get_border(context, state, &border);
  return {margin.left + border.left, margin.right + border.right, margin.top + border.top,
          margin.bottom + border.bottom};
}

Sides LabelPadding(GtkWidget* label) {
  GtkStyleContext* context = gtk_widget_get_style_context(label);
  GtkBorder padding;
  gtk_style_context_get_padding(context, gtk_style_context_get_state(context), &padding);
  return {padding.left, padding.right, padding.top, padding.bottom};
}

ButtonThemeScope::ButtonThemeScope(const ButtonTheme& theme) : prefix_("Themed_") {
  std::string css = Length("border-left-width", theme.frame_x) +
                    Length("border-right-width", theme.frame_x) +
                    Length("border-top-width", theme.frame_y) +
                    Length("border-bottom-width", theme.frame_y) +
                    Length("padding-left", theme.inner_left) +
                    Length("padding-right", theme.inner_right) +
                    Length("padding-top", theme.inner_top) +
                    Length("padding-bottom", theme.inner_bottom);
  // The CSS initial border style is none, which makes the border width count as 0, so the widths
  // above need a style to take effect.
  if (theme.frame_x >= 0 || theme.frame_y >= 0) css += "border-style: solid; ";
  GtkCssProvider* provider = gtk_css_provider_new();
  const std::string rule = "button { " + css + "}";
  // The length -1 means that the text ends at its NUL.
  gtk_css_provider_load_from_data(provider, rule.c_str(), -1, nullptr);
  // Every button of the screen while the scope lasts, above the theme's own rules and below the
  // program's.
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_THEME + 1);
  // Keeps the reference from gtk_css_provider_new; the screen holds its own, and the destructor
  // releases this one.
  provider_ = provider;
}

ButtonThemeScope::~ButtonThemeScope() {
  auto* provider = static_cast<GtkCssProvider*>(provider_);
  // Takes the rule off the screen, so buttons go back to the theme's look; dropping the reference
  // alone would leave it in force.
  gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(),
                                               GTK_STYLE_PROVIDER(provider));
  g_object_unref(provider);
}

void UseWindowScale(ScopedEnvironment& environment, int s) {
  environment.Set("GDK_SCALE", std::to_string(s));
  // GDK reads GDK_SCALE when it opens a display, so the one already open has to be told directly.
  gdk_x11_display_set_window_scale(gdk_display_get_default(), s);
}

int ScaleOfAFractionalGdkScale() { return 2; }

void ActivateEscapeBinding(GtkWidget* widget) {
  // Looks up the binding for Escape without modifiers and runs it on the widget at once, with no
  // key event and no need for focus.
  gtk_bindings_activate(G_OBJECT(widget), GDK_KEY_Escape, GdkModifierType(0));
}

}  // namespace testing_support
