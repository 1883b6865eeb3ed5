/*
 * Takes the largest of several minimums, so a wide text can only widen the result and the order of
 * the texts does not matter.
 */
#include "toolkit/status_panel_rule.h"

#include <algorithm>

namespace toolkit {

int StatusPanelWidth(const StatusPanelBox& panel, int text_width) {
  return std::max(panel.least_width, text_width + panel.around_text);
}

int StatusBarWidth(const StatusPanelBox& panel, int bar_height, int least,
                   const std::vector<std::string>& texts, const MeasureText& measure) {
  // With no texts at all, the panel at its own width and the grip still fit.
  int width = std::max(least, StatusPanelWidth(panel, 0) + bar_height);
  for (const std::string& text : texts)
    width = std::max(width, StatusPanelWidth(panel, measure(text)) + bar_height);
  return width;
}

}  // namespace toolkit
