/*
 * Observes and drives other programs' windows from a separate X connection. Each listing queries
 * the server afresh, and the two waits repeat that listing every 20 ms until a predicate is met or
 * time runs out. The property getters share ReadProperty, which owns the Xlib buffer, and differ
 * in how they treat a wrong format. Start-up messages are collected from the connection's event
 * queue, so WatchStartupMessages has to run before the program whose messages are wanted. Mouse
 * and keyboard input does not use this connection but goes through xdotool.
 */
#include "support/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "toolkit/owned.h"

namespace e2e {

namespace {

// Windows come and go between a listing and a look at them; such errors are expected here.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// A window's property as Xlib hands it over: at most `length` 32-bit units, of `type` or, with
// AnyPropertyType, whatever it is. `type` is None where the property is not set (or not of the
// type asked for, then with no data) and where it could not be read.
struct Property {
  toolkit::XDataPtr data;
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
};

Property ReadProperty(Display* display, Window window, Atom name, long length, Atom type) {
  Property property;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, window, name, 0, length, False, type,
                                        &property.type, &property.format, &property.items, &after,
                                        &data);
  // Taken over before the status check, so that the buffer is freed on both paths.
  property.data.reset(data);
  if (status != Success) return {};
  return property;
}

}  // namespace

XSession::XSession() : display_(XOpenDisplay(nullptr)) {
  // A constructor that throws gets no destructor call, so XCloseDisplay is not reached with a null
  // display.
  if (!display_) throw std::runtime_error("no X server for the end-to-end tests");
  // Xlib's default handler ends the process on an error such as BadWindow. The handler is set for
  // the whole process, not for this connection alone.
  XSetErrorHandler(IgnoreError);
}

XSession::~XSession() { XCloseDisplay(display_); }

std::vector<TopLevel> XSession::MappedWindows() {
  std::vector<TopLevel> found;
  Window root_return, parent;
  Window* children = nullptr;
  unsigned int count = 0;
  // Lets the server finish the requests sent so far; False keeps the queued events, which
  // StartupMessages still has to read.
  XSync(display_, False);
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root_return, &parent, &children, &count))
    return found;
  const Atom pid_atom = XInternAtom(display_, "_NET_WM_PID", False);
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    // A window destroyed since the listing fails the call and is skipped. Override-redirect
    // windows, as menus and tooltips use, are left out too.
    if (!XGetWindowAttributes(display_, children[i], &attributes) ||
        attributes.map_state != IsViewable || attributes.override_redirect)
      continue;
    TopLevel w{children[i],      "", "", 0, attributes.x, attributes.y, attributes.width,
               attributes.height};
    char* name = nullptr;
    if (XFetchName(display_, w.id, &name) && name) {
      w.name = name;
      XFree(name);
    }
    XClassHint hint;
    // Xlib allocates both strings, so both are freed although just the class is kept.
    if (XGetClassHint(display_, w.id, &hint)) {
      w.klass = hint.res_class ? hint.res_class : "";
      XFree(hint.res_name);
      XFree(hint.res_class);
    }
    const Property pid = ReadProperty(display_, w.id, pid_atom, 1, XA_CARDINAL);
    // Xlib hands items of format 32 over as longs.
    if (pid.data && pid.format == 32 && pid.items == 1)
      w.pid = static_cast<pid_t>(*reinterpret_cast<const long*>(pid.data.get()));
    found.push_back(w);
  }
  if (children) XFree(children);
  return found;
}

// Looks at least once, even with a zero timeout. XQueryTree lists from the bottom of the stack to
// the top, so of several matches the lowest is returned.
std::optional<TopLevel> XSession::WaitForWindow(const std::function<bool(const TopLevel&)>& match,
                                                std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  do {
    for (const TopLevel& w : MappedWindows())
      if (match(w)) return w;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return std::nullopt;
}

// A window counts as gone once it is unmapped, not just when destroyed. If it has not appeared
// yet, the first look already returns true, so wait for it to appear beforehand.
bool XSession::WaitUntilGone(const std::function<bool(const TopLevel&)>& match,
                             std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  do {
    bool any = false;
    for (const TopLevel& w : MappedWindows()) any = any || match(w);
    if (!any) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

// With an empty event mask the server delivers the event to the client that created the window.
// That client decides whether to close, so the outcome has to be awaited with WaitUntilGone.
void XSession::Close(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

// Reads at most 1024 units, which is 4096 bytes, and cuts longer text there. A property that is
// set but not made of 8-bit items gives an empty string, not nullopt.
std::optional<std::string> XSession::TextProperty(Window window, const char* name) {
  const Property p =
      ReadProperty(display_, window, XInternAtom(display_, name, False), 1024, AnyPropertyType);
  if (p.type == None) return std::nullopt;
  return p.data && p.format == 8 ? std::string(reinterpret_cast<const char*>(p.data.get()), p.items)
                                 : std::string();
}

std::vector<std::string> XSession::AtomsProperty(Window window, const char* name) {
  std::vector<std::string> names;
  const Property p = ReadProperty(display_, window, XInternAtom(display_, name, False), 64, XA_ATOM);
  if (!p.data || p.format != 32) return names;
  const auto* atoms = reinterpret_cast<const Atom*>(p.data.get());
  for (unsigned long i = 0; i < p.items; ++i) {
    const toolkit::XDataPtr atom_name(
        reinterpret_cast<unsigned char*>(XGetAtomName(display_, atoms[i])));
    // An atom without a name still adds an empty entry, so the result keeps the positions of the
    // property's list.
    names.emplace_back(atom_name ? reinterpret_cast<const char*>(atom_name.get()) : "");
  }
  return names;
}

std::vector<unsigned long> XSession::NumbersProperty(Window window, const char* name) {
  const Property p =
      ReadProperty(display_, window, XInternAtom(display_, name, False), 64, AnyPropertyType);
  // Xlib hands items of format 32 over as longs.
  if (!p.data || p.format != 32) return {};
  const auto* values = reinterpret_cast<const unsigned long*>(p.data.get());
  return std::vector<unsigned long>(values, values + p.items);
}

// Counts the items read, up to 65536 units of 4 bytes: at most 65536 items of format 32, or 262144
// of format 8.
unsigned long XSession::PropertyItems(Window window, const char* name) {
  const Property p =
      ReadProperty(display_, window, XInternAtom(display_, name, False), 1 << 16, AnyPropertyType);
  return p.type == None ? 0 : p.items;
}

void XSession::WatchStartupMessages() {
  XSelectInput(display_, DefaultRootWindow(display_), PropertyChangeMask);
  // Puts the selection into effect before returning, so that a program started next cannot send a
  // message too early to be noted.
  XSync(display_, False);
}

// Drains the queue without blocking and returns everything noted since watching began, not just
// what is new. An unfinished message stays in partial_message_ for the next call.
std::vector<std::string> XSession::StartupMessages() {
  // A message comes in pieces of 20 bytes: the first of type _NET_STARTUP_INFO_BEGIN, the rest
  // _NET_STARTUP_INFO, the last ended by a NUL.
  const Atom begin = XInternAtom(display_, "_NET_STARTUP_INFO_BEGIN", False);
  const Atom more = XInternAtom(display_, "_NET_STARTUP_INFO", False);
  XSync(display_, False);
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    if (event.type != ClientMessage || event.xclient.format != 8) continue;
    if (event.xclient.message_type == begin)
      partial_message_.clear();
    else if (event.xclient.message_type != more)
      continue;
    const char* bytes = event.xclient.data.b;
    // A text of 45 characters comes as 20, 20 and 5 plus the NUL; bytes after the NUL are ignored.
    for (int i = 0; i < 20; ++i) {
      if (bytes[i] == '\0') {
        startup_messages_.push_back(partial_message_);
        partial_message_.clear();
        break;
      }
      partial_message_ += bytes[i];
    }
  }
  return startup_messages_;
}

namespace {

// Goes through the shell and waits for xdotool to exit; a nonzero status throws, also when the
// program is not found.
void Xdotool(const std::string& arguments) {
  const std::string command = "xdotool " + arguments;
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

// Inside single quotes the shell leaves all but the quote itself alone, so that one closes the
// string, is escaped and reopens it: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

void ClickAt(int x, int y) {
  Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

// The double dash ends the options, so text that starts with a dash is typed as well.
void TypeText(const std::string& text) { Xdotool("type --delay 5 -- " + Quoted(text)); }

void PressKeys(const std::string& keys) { Xdotool("key " + keys); }

void PressInBox(const TopLevel& box, const std::string& keys) {
  // Positions relative to the root serve as screen coordinates: a box at x 100 and 300 wide is
  // clicked at x 250.
  ClickAt(box.x + box.width / 2, box.y + 5);
  PressKeys(keys);
}

}  // namespace e2e
