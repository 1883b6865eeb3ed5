// Asks an X window to close the way a window manager does: a WM_DELETE_WINDOW message under
// WM_PROTOCOLS. The tests run without a window manager, so nothing else would send it.
//
//   knopfwerk_close_window WINDOW-ID     (decimal or 0x hex, as xdotool and xwininfo print it)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

#include "window_id.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: knopfwerk_close_window WINDOW-ID\n");
    return 2;
  }
  const unsigned long id = ParseWindowId(argv[1]);
  if (id == 0) {
    std::fprintf(stderr, "knopfwerk_close_window: not a window id: %s\n", argv[1]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "knopfwerk_close_window: cannot open the display\n");
    return 1;
  }
  const Window window = id;
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom delete_window = XInternAtom(display, "WM_DELETE_WINDOW", False);

  // A window that does not take part in the protocol would be killed by a window manager
  // instead; that is no close, so say so.
  Atom* offered = nullptr;
  int count = 0;
  bool takes_part = false;
  if (XGetWMProtocols(display, window, &offered, &count)) {
    for (int i = 0; i < count; ++i) takes_part = takes_part || offered[i] == delete_window;
    XFree(offered);
  }
  if (!takes_part) {
    std::fprintf(stderr, "knopfwerk_close_window: window 0x%lx does not offer WM_DELETE_WINDOW\n",
                 id);
    XCloseDisplay(display);
    return 1;
  }

  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = protocols;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(delete_window);
  event.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
  if (!sent) {
    std::fprintf(stderr, "knopfwerk_close_window: the message could not be sent\n");
    return 1;
  }
  return 0;
}
