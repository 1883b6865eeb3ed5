#include "toolkit/status_panel_rule.h"

#include <algorithm>
#include <cstdint>

namespace toolkit {
namespace {

// The characters of a UTF-8 text: every byte but the continuation bytes starts one.
std::int64_t Characters(const std::string& text) {
  return static_cast<std::int64_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace

int StatusPanelWidth(const StatusPanelBox& panel, int text_width) {
  return std::max(panel.least_width, text_width + panel.around_text);
}

int StatusBarWidth(const StatusPanelBox& panel, int bar_height, int least,
                   const std::vector<std::string>& texts, int average_character_width,
                   const MeasureText& measure) {
  int width = std::max(least, StatusPanelWidth(panel, 0) + bar_height);
  for (const std::string& text : texts) {
    const std::int64_t estimate = Characters(text) * average_character_width * 3 / 2;
    if (estimate + panel.around_text + bar_height < width) continue;
    width = std::max(width, StatusPanelWidth(panel, measure(text)) + bar_height);
  }
  return width;
}

}  // namespace toolkit
