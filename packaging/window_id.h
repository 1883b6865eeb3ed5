#pragma once
// The window id a tool of packaging/ takes on its command line: decimal or 0x hex, as xdotool
// and xwininfo print it. Gives 0 (never a window) for anything else.
#include <cstdlib>

inline unsigned long ParseWindowId(const char* text) {
  char* end = nullptr;
  const unsigned long id = std::strtoul(text, &end, 0);
  return end && end != text && *end == '\0' ? id : 0;
}
