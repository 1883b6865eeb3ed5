#include "toolkit/window_scale.h"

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

}  // namespace toolkit
