/*
 * Turns a GDK key value into an X key code and plays its press and release through the XTest
 * extension, after moving the X input focus to the window.
 */
#include "support/key_press.h"

// Xlib's macros (None, Bool, Status, ...) come after everything they could clash with.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

namespace testing_support {

bool PressKeyAtWindow(GtkWidget* window, guint keyval, bool shift) {
  GdkWindow* gdk_window = gtk_widget_get_window(window);
  if (!gdk_window) return false;
  Display* display = GDK_WINDOW_XDISPLAY(gdk_window);
  const KeyCode key = XKeysymToKeycode(display, keyval);
  const KeyCode shift_key = XKeysymToKeycode(display, XK_Shift_L);
  // A key code of 0 means that the keyboard has no such key; a missing left Shift fails the call
  // even without `shift`.
  if (key == 0 || shift_key == 0) return false;
  XSetInputFocus(display, GDK_WINDOW_XID(gdk_window), RevertToParent, CurrentTime);
  if (shift) XTestFakeKeyEvent(display, shift_key, True, CurrentTime);
  XTestFakeKeyEvent(display, key, True, CurrentTime);
  XTestFakeKeyEvent(display, key, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(display, shift_key, False, CurrentTime);
  // Flushes the requests and waits until the server has handled them; False keeps the queued
  // events.
  XSync(display, False);
  return true;
}

}  // namespace testing_support
