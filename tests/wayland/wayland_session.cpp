/*
 * Runs a compositor and a client program as child processes and turns the client's protocol log
 * into Toplevel records. A HeadlessWeston has to be up before a Client is made, because the client
 * is given its runtime folder and socket name. The client's output lands in a log file, which
 * WaitForShownWindow reads again at intervals through ReadToplevels until a matching window is on
 * an output. Both process owners keep a pid and must remember when it has been reaped, since a
 * reaped pid can be neither waited for nor signalled again.
 */
#include "wayland/wayland_session.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <thread>
#include <tuple>

#include "support/wait.h"

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace wayland {
namespace {

using namespace std::chrono_literals;

// The process environment without the variables that name a display or the folder of its
// sockets, then `more` (NAME=VALUE; a later one replaces an earlier of the same name).
std::vector<std::string> Environment(const std::vector<std::string>& more) {
  const char* const dropped[] = {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "GDK_BACKEND",
                                 "XDG_RUNTIME_DIR", "WAYLAND_DEBUG"};
  auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> out;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    bool drop = false;
    for (const char* name : dropped) drop = drop || name_of(entry) == name;
    if (!drop) out.push_back(entry);
  }
  for (const std::string& entry : more) {
    // Earlier entries of the same name go first, since a lookup in an environment with duplicates
    // would usually find the first one. With A=1 and then A=2 in `more`, just A=2 is left.
    for (auto it = out.begin(); it != out.end();)
      it = name_of(*it) == name_of(entry) ? out.erase(it) : it + 1;
    out.push_back(entry);
  }
  return out;
}

// The pointers lead into `strings`, which must outlive them and stay unchanged while they are in
// use. The closing null is how posix_spawn finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts `argv` with `environment`, its standard output and error to `log`; -1 where it could
// not be started.
pid_t Spawn(std::vector<std::string> argv, std::vector<std::string> environment,
            const std::string& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order they are added: descriptor 1 must be the log before 2 is made a
  // copy of it. Appending keeps what the file already holds.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> args = Pointers(argv), env = Pointers(environment);
  pid_t pid = -1;
  // posix_spawn does not search the PATH, so argv[0] has to be a path. It returns the error number
  // itself instead of setting errno.
  const int error = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -1;
}

// Whether `pid` has ended; reaps it then.
bool Ended(pid_t pid) {
  int status;
  // waitpid gives 0 while the child runs, its pid once when it has ended, and -1 after that. True
  // therefore comes a single time per process, and callers have to remember it.
  return ::waitpid(pid, &status, WNOHANG) == pid;
}

// Ends `pid` with SIGTERM, or SIGKILL where that does not do within a few seconds, and reaps it.
void End(pid_t pid) {
  ::kill(pid, SIGTERM);
  // A successful wait has already reaped the process through Ended, so nothing may signal or wait
  // for the pid afterwards.
  if (testing_support::WaitFor([pid] { return Ended(pid); }, 5s)) return;
  ::kill(pid, SIGKILL);
  int status;
  ::waitpid(pid, &status, 0);
}

// One message of the log: "[  1234.567]  -> wl_surface@7.attach(wl_buffer@16, 0, 0)", a
// request (->) or an event. Newer client libraries write objects as "wl_surface#7" and may put
// the event queue's name in braces before the message.
struct Message {
  std::string interface;
  unsigned id = 0;
  std::string name;
  // Still as written in the log: strings keep their quotes and new objects their "new id" prefix,
  // for Unquoted and ObjectId to take apart.
  std::vector<std::string> arguments;
};

// The object number of an argument ("wl_buffer@16", "new id xdg_surface@13"), 0 for "nil".
unsigned ObjectId(const std::string& argument) {
  // The number follows the last marker, so "new id xdg_surface@13" gives 13; strtoul stops at the
  // first character that is no digit.
  const std::size_t at = argument.find_last_of("@#");
  return at == std::string::npos ? 0 : static_cast<unsigned>(std::strtoul(&argument[at + 1], nullptr, 10));
}

// Splits at commas outside quotes and drops the spaces after them. The title "knopfwerk, (V. 1)"
// stays one argument, and an empty text gives no arguments at all.
std::vector<std::string> SplitArguments(const std::string& text) {
  std::vector<std::string> arguments;
  std::string current;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    if (!quoted && c == ',') {
      arguments.push_back(current);
      current.clear();
      while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
      continue;
    }
    current += c;
  }
  if (!current.empty() || !arguments.empty()) arguments.push_back(current);
  return arguments;
}

// Gives nothing for lines that are not messages, as the log also holds whatever else the program
// prints.
std::optional<Message> Parse(const std::string& line) {
  std::size_t p = line.find("] ");
  if (line.empty() || line[0] != '[' || p == std::string::npos) return std::nullopt;
  p += 2;
  auto skip_spaces = [&] { while (p < line.size() && line[p] == ' ') ++p; };
  skip_spaces();
  if (line.compare(p, 1, "{") == 0) {
    p = line.find('}', p);
    if (p == std::string::npos) return std::nullopt;
    ++p;
    skip_spaces();
  }
  if (line.compare(p, 2, "->") == 0) p += 2;
  skip_spaces();
  // These searches take the first match from the start of the message, so dots and brackets inside
  // a quoted title, which come after the opening bracket, do not disturb them.
  const std::size_t at = line.find_first_of("@#", p);
  const std::size_t dot = line.find('.', p);
  const std::size_t open = line.find('(', p);
  if (at == std::string::npos || dot == std::string::npos || open == std::string::npos ||
      !(at < dot && dot < open) || line.back() != ')')
    return std::nullopt;
  Message m;
  m.interface = line.substr(p, at - p);
  m.id = static_cast<unsigned>(std::strtoul(line.c_str() + at + 1, nullptr, 10));
  m.name = line.substr(dot + 1, open - dot - 1);
  // The 2 takes off both brackets; for "()" the length is 0.
  m.arguments = SplitArguments(line.substr(open + 1, line.size() - open - 2));
  return m;
}

std::string Unquoted(const std::string& argument) {
  const std::size_t first = argument.find('"'), last = argument.rfind('"');
  return first == std::string::npos || last <= first ? ""
                                                     : argument.substr(first + 1, last - first - 1);
}

int Int(const std::string& argument) { return std::atoi(argument.c_str()); }

}  // namespace

std::string FindWeston() {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  // An empty PATH entry stands for the current directory.
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string candidate = (dir.empty() ? "." : dir) + "/weston";
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

HeadlessWeston::HeadlessWeston(int scale) {
  const std::string weston = FindWeston();
  if (weston.empty()) {
    problem_ = "weston is not installed (Debian's package weston)";
    return;
  }
  const std::string log = runtime_.File("weston.log");
  pid_ = Spawn({weston, "--backend=headless-backend.so", "--socket=" + socket_, "--idle-time=0",
                "--no-config", "--width=1920", "--height=1080", "--scale=" + std::to_string(scale)},
               Environment({"XDG_RUNTIME_DIR=" + runtime_.Path()}), log);
  if (pid_ < 0) {
    problem_ = "weston could not be started";
    return;
  }
  bool ended = false;
  // Watching for the process's end as well as the socket lets a failed start be reported at once
  // rather than after the full timeout.
  const bool listening = testing_support::WaitFor(
      [&] {
        ended = Ended(pid_);
        return ended || testing_support::Exists(runtime_.File(socket_));
      },
      10s);
  if (ended || !listening) {
    problem_ = std::string(ended ? "weston ended" : "weston made no socket") +
               " at its start; its log:\n" + testing_support::ReadFile(log);
    if (!ended) End(pid_);
    // The process is reaped on both paths here, so the destructor must not signal a pid that may
    // since belong to another process.
    pid_ = -1;
  }
}

HeadlessWeston::~HeadlessWeston() {
  // Members are destroyed after this body, so weston has ended before its runtime folder object
  // goes.
  if (pid_ > 0) End(pid_);
}

Client::Client(const HeadlessWeston& weston, const std::string& binary, const std::string& log,
               const std::vector<std::string>& environment) {
  std::vector<std::string> more = {"XDG_RUNTIME_DIR=" + weston.RuntimeDir(),
                                   "WAYLAND_DISPLAY=" + weston.Socket(), "WAYLAND_DEBUG=1"};
  // Coming last, the caller's entries replace the compositor's of the same name in Environment.
  more.insert(more.end(), environment.begin(), environment.end());
  pid_ = Spawn({binary}, Environment(more), log);
}

Client::~Client() {
  if (pid_ > 0 && !ended_) End(pid_);
}

bool Client::Running() {
  // The result is kept because Ended would report false for a pid already reaped, and the program
  // would seem to run again.
  if (pid_ > 0 && !ended_) ended_ = Ended(pid_);
  return pid_ > 0 && !ended_;
}

std::vector<Toplevel> ReadToplevels(const std::string& log) {
  std::vector<Toplevel> toplevels;
  // Object numbers are used again once their objects are gone: each map holds the latest.
  std::map<unsigned, std::size_t> by_xdg_surface, by_toplevel, by_surface;
  std::map<unsigned, std::pair<int, int>> buffers;
  // The maps hold indices because emplace_back may move the records; for the same reason a pointer
  // from here is good just until the next one is added.
  auto find = [&](const std::map<unsigned, std::size_t>& map, unsigned id) -> Toplevel* {
    const auto it = map.find(id);
    return it == map.end() ? nullptr : &toplevels[it->second];
  };
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    // getline reaches the end of the stream within a line only if its newline is missing, so a
    // complete last line is still read.
    if (lines.eof()) break;  // a line still being written
    const std::optional<Message> m = Parse(line);
    if (!m) continue;
    const std::vector<std::string>& a = m->arguments;
    if (m->interface == "xdg_wm_base" && m->name == "get_xdg_surface" && a.size() == 2) {
      toplevels.emplace_back();
      // One record is reachable by both numbers: geometry arrives on the xdg_surface, buffers and
      // scale on the wl_surface.
      by_xdg_surface[ObjectId(a[0])] = by_surface[ObjectId(a[1])] = toplevels.size() - 1;
    } else if (m->interface == "xdg_surface" && m->name == "get_toplevel" && a.size() == 1) {
      if (find(by_xdg_surface, m->id)) by_toplevel[ObjectId(a[0])] = by_xdg_surface[m->id];
    } else if (m->interface == "xdg_surface" && m->name == "set_window_geometry" && a.size() == 4) {
      if (Toplevel* t = find(by_xdg_surface, m->id))
        t->geometry = Geometry{Int(a[0]), Int(a[1]), Int(a[2]), Int(a[3])};
    } else if (m->interface == "xdg_toplevel" && m->name == "set_title" && a.size() == 1) {
      if (Toplevel* t = find(by_toplevel, m->id)) t->title = Unquoted(a[0]);
    } else if (m->interface == "xdg_toplevel" && m->name == "set_app_id" && a.size() == 1) {
      if (Toplevel* t = find(by_toplevel, m->id)) t->app_id = Unquoted(a[0]);
    } else if (m->interface == "wl_shm_pool" && m->name == "create_buffer" && a.size() == 6) {
      // The arguments are id, offset, width, height, stride and format: "wl_buffer@16, 0, 1352,
      // 740, 5408, 0" stores 1352 by 740 under 16.
      buffers[ObjectId(a[0])] = {Int(a[2]), Int(a[3])};
    } else if (m->interface == "wl_surface" && m->name == "attach" && a.size() == 3) {
      Toplevel* t = find(by_surface, m->id);
      // The size is copied at this moment, so later reuse of the buffer's number does not change
      // it. Attaching nil looks up 0, finds no buffer and leaves the last size standing.
      const auto buffer = buffers.find(ObjectId(a[0]));
      if (t && buffer != buffers.end())
        std::tie(t->buffer_width, t->buffer_height) = buffer->second;
    } else if (m->interface == "wl_surface" && m->name == "set_buffer_scale" && a.size() == 1) {
      if (Toplevel* t = find(by_surface, m->id)) t->buffer_scale = Int(a[0]);
    } else if (m->interface == "wl_surface" && m->name == "enter") {
      if (Toplevel* t = find(by_surface, m->id)) t->on_output = true;
    }
  }
  return toplevels;
}

std::optional<Toplevel> WaitForShownWindow(Client& client, const std::string& log,
                                           const std::string& title,
                                           std::chrono::milliseconds timeout) {
  std::optional<Toplevel> shown;
  testing_support::WaitFor(
      [&] {
        for (const Toplevel& t : ReadToplevels(testing_support::ReadFile(log)))
          if (t.title == title && t.on_output && t.geometry && t.buffer_width > 0) shown = t;
        // The window is tested first, so one found in the log counts even if the client has ended
        // meanwhile.
        return shown || !client.Running();
      },
      timeout, [] { std::this_thread::sleep_for(50ms); });
  // The wait also succeeds when the client ends, so `shown` and not the wait's result tells
  // whether there was a window.
  return shown;
}

}  // namespace wayland
