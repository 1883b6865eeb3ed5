#include "accessibility/accessibility_bus.h"

#include <gio/gio.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>

#include "runner/fd.h"
#include "support/process_probe.h"
#include "support/wait.h"
#include "toolkit/owned.h"

namespace accessibility {
namespace {

using namespace std::chrono_literals;

struct VariantUnref {
  void operator()(GVariant* v) const { g_variant_unref(v); }
};

// The first line a child writes to `fd`, waiting at most `timeout_ms` in all.
std::string ReadLine(int fd, int timeout_ms) {
  std::string line;
  char c;
  pollfd p{fd, POLLIN, 0};
  while (::poll(&p, 1, timeout_ms) == 1 && ::read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

// The session bus leads a process group of its own, which the services it starts join.
void OwnProcessGroup(gpointer) { ::setpgid(0, 0); }

}  // namespace

AccessibilityBus::AccessibilityBus() {
  StartSessionBus();
  if (Up()) AskForAccessibilityBus();
}

AccessibilityBus::~AccessibilityBus() {
  if (session_bus_ > 0) {
    // The accessibility bus and its registry go with the session bus that started them.
    ::kill(-session_bus_, SIGTERM);
    int status;
    ::waitpid(session_bus_, &status, 0);
    const bool gone = testing_support::WaitFor(
        [&] { return ::kill(-session_bus_, 0) != 0 && errno == ESRCH; }, 3s);
    if (!gone) ::kill(-session_bus_, SIGKILL);
  }
}

void AccessibilityBus::StartSessionBus() {
  gchar* argv[] = {const_cast<gchar*>("dbus-daemon"),       const_cast<gchar*>("--session"),
                   const_cast<gchar*>("--nofork"),          const_cast<gchar*>("--nopidfile"),
                   const_cast<gchar*>("--print-address=1"), nullptr};
  int out = -1;
  GError* raw = nullptr;
  if (!g_spawn_async_with_pipes(
          nullptr, argv, nullptr, GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD),
          OwnProcessGroup, nullptr, &session_bus_, nullptr, &out, nullptr, &raw)) {
    const ErrorPtr error(raw);
    session_bus_ = -1;
    problem_ = std::string("no D-Bus session bus (is dbus-daemon installed?): ") + error->message;
    return;
  }
  const runner::Fd output(out);
  session_address_ = ReadLine(output.Get(), 5000);
  if (session_address_.empty()) problem_ = "dbus-daemon --session printed no bus address";
}

void AccessibilityBus::AskForAccessibilityBus() {
  // The session bus starts at-spi-bus-launcher on this first call, which brings up the
  // accessibility bus and gives its address.
  GError* raw = nullptr;
  const toolkit::GObjectPtr<GDBusConnection> session(g_dbus_connection_new_for_address_sync(
      session_address_.c_str(),
      GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                           G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &raw));
  if (!session) {
    const ErrorPtr error(raw);
    problem_ = std::string("cannot connect to the session bus: ") + error->message;
    return;
  }
  const std::unique_ptr<GVariant, VariantUnref> reply(g_dbus_connection_call_sync(
      session.get(), "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", nullptr,
      G_VARIANT_TYPE("(s)"), G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, &raw));
  if (!reply) {
    const ErrorPtr error(raw);
    problem_ = std::string("the accessibility bus did not start (is at-spi2-core installed?): ") +
               error->message;
    return;
  }
  const gchar* address = nullptr;
  g_variant_get(reply.get(), "(&s)", &address);
  accessibility_address_ = address ? address : "";
  if (accessibility_address_.empty()) problem_ = "the accessibility bus gave no address";
}

}  // namespace accessibility
