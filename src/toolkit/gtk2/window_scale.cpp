#include "toolkit/window_scale.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "toolkit/owned.h"
#include "toolkit/xsettings.h"

// Xlib's macros (None, Bool, ...) come last, after everything they could clash with.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace toolkit {
namespace {

// More than any desktop's settings: a larger property is not read.
constexpr long kMostSettingsBytes = 64 * 1024;

// The manager's settings are the property of a window of another client, which may go away at any
// moment: an X error then is no scale, not the end of the program.
std::optional<int> XSettingsScale(GdkScreen* screen, int largest) {
  Display* display = GDK_SCREEN_XDISPLAY(screen);
  const std::string selection = "_XSETTINGS_S" + std::to_string(gdk_screen_get_number(screen));
  const Atom manager_atom = XInternAtom(display, selection.c_str(), True);
  const Atom settings_atom = XInternAtom(display, "_XSETTINGS_SETTINGS", True);
  if (manager_atom == None || settings_atom == None) return std::nullopt;
  const Window manager = XGetSelectionOwner(display, manager_atom);
  if (manager == None) return std::nullopt;

  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* raw = nullptr;
  gdk_error_trap_push();
  const int status = XGetWindowProperty(display, manager, settings_atom, 0, kMostSettingsBytes / 4,
                                        False, settings_atom, &type, &format, &count, &after, &raw);
  const bool failed = gdk_error_trap_pop() != 0 || status != Success;
  const XDataPtr data(raw);
  if (failed || !data || type != settings_atom || format != 8 || after != 0) return std::nullopt;
  return WindowScaleFromXSettings(data.get(), count, largest);
}

}  // namespace

int DesktopWindowScale(GdkScreen* screen, int largest) {
  if (const auto scale = WindowScaleFromText(std::getenv("GDK_SCALE"), largest)) return *scale;
  if (const auto scale = XSettingsScale(screen, largest)) return *scale;
  return 1;
}

int DrawingScale(GdkScreen*, int window_scale, int) { return window_scale; }

void ScaleThemeFonts(int scale) {
  if (scale <= 1) return;
  // The theme's fonts are sized in points, drawn at the desktop's resolution. A desktop that
  // scales its windows announces a resolution of at least that many times the standard 96 dots
  // per inch (GNOME's, for one, does); where it announces less, it does not scale the fonts.
  constexpr gint kStandardDpi = 96 * 1024;  // in 1024ths of a dot per inch, as the setting is
  GtkSettings* settings = gtk_settings_get_default();
  gint dpi = -1;
  g_object_get(settings, "gtk-xft-dpi", &dpi, nullptr);
  if (dpi <= 0) dpi = kStandardDpi;
  if (dpi >= kStandardDpi * scale) return;
  gtk_settings_set_long_property(settings, "gtk-xft-dpi", static_cast<glong>(dpi) * scale,
                                 "knopfwerk");
}

}  // namespace toolkit
