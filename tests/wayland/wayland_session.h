#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace wayland {

// A Wayland compositor of the test's own: weston's headless backend with one output of
// 1920x1080 (in the output's logical pixels) at `scale`, no input devices and no weston.ini, its
// socket in a runtime folder of its own. Ends the compositor when it goes.
class HeadlessWeston {
 public:
  explicit HeadlessWeston(int scale = 1);
  ~HeadlessWeston();
  HeadlessWeston(const HeadlessWeston&) = delete;
  HeadlessWeston& operator=(const HeadlessWeston&) = delete;

  // Whether weston runs and takes clients; if not, Problem() says why.
  bool Up() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }
  const std::string& RuntimeDir() const { return runtime_.Path(); }
  const std::string& Socket() const { return socket_; }

 private:
  testing_support::TempDir runtime_;
  std::string socket_ = "knopfwerk-test";
  pid_t pid_ = -1;
  std::string problem_;
};

// Where weston is on the PATH, "" where it is not.
std::string FindWeston();

// A program started as a client of `weston`: the test's environment without any display's
// variables (DISPLAY, WAYLAND_DISPLAY, WAYLAND_SOCKET, GDK_BACKEND, XDG_RUNTIME_DIR), then the
// compositor's, then `environment` (NAME=VALUE, last wins), and WAYLAND_DEBUG=1 so that the
// client library writes the program's own protocol messages to its standard error, which goes to
// `log`. Ends the program when it goes.
class Client {
 public:
  Client(const HeadlessWeston& weston, const std::string& binary, const std::string& log,
         const std::vector<std::string>& environment = {});
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  pid_t Pid() const { return pid_; }
  // Whether it has not ended yet (an ended one is reaped).
  bool Running();

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
};

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// A top-level window (xdg_toplevel) as the client's protocol log shows it: what the client said
// of it, and whether the compositor has shown its surface on an output.
struct Toplevel {
  std::string title;
  std::string app_id;
  // The window's own rectangle in its surface (xdg_surface.set_window_geometry): what the
  // compositor takes for the window, without the shadows that the buffer holds around it.
  std::optional<Geometry> geometry;
  // The last buffer attached to its surface, in buffer pixels, and the surface's buffer scale.
  int buffer_width = 0, buffer_height = 0;
  int buffer_scale = 1;
  bool on_output = false;  // the compositor sent wl_surface.enter
};

// The client's window titled `title` once the compositor has shown it (its surface has entered
// the output, with a rectangle and a buffer), as `log`, the client's protocol log, tells it;
// nothing where that does not come within `timeout` or the client ends first.
std::optional<Toplevel> WaitForShownWindow(Client& client, const std::string& log,
                                           const std::string& title,
                                           std::chrono::milliseconds timeout);

// The top-level windows of a client's protocol log (WAYLAND_DEBUG=1), in the order they were
// made, from its complete lines.
std::vector<Toplevel> ReadToplevels(const std::string& log);

}  // namespace wayland
