#pragma once

#include <functional>
#include <string>

namespace testing_support {

// Runs `body` in a forked child, so that what it changes of the process (a mount namespace, a
// signal, an ended program) stays there; its answer comes back through a pipe: "" when all held,
// else what went wrong. "skip: ..." asks the test to skip. An exception that escapes `body` and a
// child that does not end normally are part of the answer.
std::string InChild(const std::function<std::string()>& body);

}  // namespace testing_support
