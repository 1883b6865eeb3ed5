// Owns the X clipboard with the bytes of a file, as a program the user copied from would, until
// one client has taken the whole text as UTF8_STRING; then it ends with status 0. Large texts go
// in pieces (the INCR protocol), as X clients hand over anything larger than one request.
//   clipboard_owner FILE    prints "ready" once it owns the clipboard
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  std::ifstream in(argc == 2 ? argv[1] : "", std::ios::binary);
  std::ostringstream whole;
  whole << in.rdbuf();
  const std::string content = whole.str();
  const char* text = content.data();
  const size_t size = content.size();
  Display* display = XOpenDisplay(nullptr);
  if (!in || !display) {
    std::fprintf(stderr, "usage: clipboard_owner FILE (with DISPLAY set)\n");
    return 2;
  }
  Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom targets = XInternAtom(display, "TARGETS", False);
  Atom incr = XInternAtom(display, "INCR", False);
  XSetSelectionOwner(display, clipboard, window, CurrentTime);
  if (XGetSelectionOwner(display, clipboard) != window) return 3;
  std::printf("ready\n");
  std::fflush(stdout);

  const size_t piece = 64 * 1024;
  Window requestor = None;
  Atom property = None;
  size_t sent = 0;
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == SelectionClear) return 1;
    if (event.type == SelectionRequest) {
      XSelectionRequestEvent* request = &event.xselectionrequest;
      XSelectionEvent reply{};
      reply.type = SelectionNotify;
      reply.display = request->display;
      reply.requestor = request->requestor;
      reply.selection = request->selection;
      reply.target = request->target;
      reply.time = request->time;
      reply.property = request->property ? request->property : request->target;
      if (request->target == targets) {
        Atom offered[] = {targets, utf8};
        XChangeProperty(display, request->requestor, reply.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(offered), 2);
      } else if (request->target == utf8 && size <= piece) {
        XChangeProperty(display, request->requestor, reply.property, utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text), static_cast<int>(size));
        sent = size;
      } else if (request->target == utf8 && requestor == None) {
        long length = static_cast<long>(size);
        XSelectInput(display, request->requestor, PropertyChangeMask);
        XChangeProperty(display, request->requestor, reply.property, incr, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&length), 1);
        requestor = request->requestor;
        property = reply.property;
      } else {
        reply.property = None;
      }
      XSendEvent(display, request->requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
      XFlush(display);
      if (request->target == utf8 && size <= piece) break;
    } else if (event.type == PropertyNotify && event.xproperty.window == requestor &&
               event.xproperty.atom == property && event.xproperty.state == PropertyDelete) {
      // The requestor took the last piece: the next one, and an empty one at the end.
      const size_t n = size - sent < piece ? size - sent : piece;
      XChangeProperty(display, requestor, property, utf8, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text) + sent, static_cast<int>(n));
      XFlush(display);
      if (n == 0) break;
      sent += n;
    }
  }
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
