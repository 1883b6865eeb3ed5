#pragma once

#include <glib.h>
#include <sys/types.h>

#include <memory>
#include <string>

namespace accessibility {

// Owns a GError that a call handed back.
struct ErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

// A D-Bus session bus of the test's own and the accessibility bus that it starts on request,
// as a desktop session has them. Ends the session bus (and so the accessibility bus) when it goes.
class AccessibilityBus {
 public:
  AccessibilityBus();
  ~AccessibilityBus();
  AccessibilityBus(const AccessibilityBus&) = delete;
  AccessibilityBus& operator=(const AccessibilityBus&) = delete;

  // Whether both buses came up; if not, Problem() says why.
  bool Up() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }
  const std::string& SessionAddress() const { return session_address_; }
  const std::string& AccessibilityAddress() const { return accessibility_address_; }

 private:
  void StartSessionBus();
  void AskForAccessibilityBus();

  pid_t session_bus_ = -1;
  std::string session_address_;
  std::string accessibility_address_;
  std::string problem_;
};

}  // namespace accessibility
