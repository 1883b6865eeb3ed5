#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// A window on the test's X server as another client sees it.
struct TopLevel {
  Window id;
  std::string name;   // WM_NAME
  std::string klass;  // the class part of WM_CLASS
  pid_t pid;          // _NET_WM_PID, 0 when not set
  int x, y, width, height;
};

// A connection of the test's own to the X server the test command started.
class XSession {
 public:
  XSession();
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  // The mapped top-level windows (there is no window manager, so the root's children).
  std::vector<TopLevel> MappedWindows();
  std::optional<TopLevel> WaitForWindow(const std::function<bool(const TopLevel&)>& match,
                                        std::chrono::milliseconds timeout);
  bool WaitUntilGone(const std::function<bool(const TopLevel&)>& match,
                     std::chrono::milliseconds timeout);
  // Asks a window to close, as a title bar's close control does (WM_DELETE_WINDOW).
  void Close(Window window);

  // A window's property as text (UTF8_STRING or STRING), nothing where it is not set.
  std::optional<std::string> TextProperty(Window window, const char* name);
  // The names of the atoms in a window's ATOM-list property (_NET_WM_STATE).
  std::vector<std::string> AtomsProperty(Window window, const char* name);
  // The items of a window's property of 32-bit items (WINDOW, CARDINAL), none where it is not
  // set.
  std::vector<unsigned long> NumbersProperty(Window window, const char* name);
  // How many items a window's property holds, 0 where it is not set (_NET_WM_ICON).
  unsigned long PropertyItems(Window window, const char* name);

  // From now on notes the start-up notification messages that clients send to the root window;
  // StartupMessages gives each whole message noted so far ("remove: ID=...").
  void WatchStartupMessages();
  std::vector<std::string> StartupMessages();

 private:
  Display* display_;
  std::string partial_message_;
  std::vector<std::string> startup_messages_;
};

// Real input through the X server (xdotool's XTEST events).
void ClickAt(int x, int y);
void TypeText(const std::string& text);
void PressKeys(const std::string& keys);
// Presses `keys` in a message box, clicked on first near its top edge so that the keyboard goes
// to it.
void PressInBox(const TopLevel& box, const std::string& keys);

}  // namespace e2e
