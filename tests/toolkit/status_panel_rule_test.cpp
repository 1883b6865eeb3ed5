/*
 * Checks the width arithmetic of the status panel and of the bar around it, without a window or a
 * font. The panel keeps its width until the text and the space beside it need more; the bar takes
 * the larger of a given least width and what the panel and the grip need for the widest text. Text
 * widths come from a callback, so the bar's test supplies invented ones and records the calls.
 */
#include "toolkit/status_panel_rule.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using toolkit::StatusPanelBox;

// The 800 px panel, with 10 px of frame, borders and padding beside its text.
constexpr StatusPanelBox kPanel{800, 10};

// The 800 px panel is full at 800 - 10 = 790 px of text; 791 needs 791 + 10 = 801.
TEST(StatusPanelRule, KeepsItsWidthUntilATextNeedsMore) {
  const struct {
    StatusPanelBox panel;
    int text_width, panel_width;
  } cases[] = {
      {kPanel, 0, 800},     {kPanel, 400, 800},       {kPanel, 790, 800},       {kPanel, 791, 801},
      {kPanel, 1200, 1210}, {{1600, 20}, 1580, 1600}, {{1600, 20}, 1581, 1601},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text_width);
    EXPECT_EQ(toolkit::StatusPanelWidth(c.panel, c.text_width), c.panel_width);
  }
}

// The grip counts as wide as the bar is high: without text 800 + 21 = 821, with the 1400 px text
// 1400 + 10 + 21 = 1431. At height 42 that sum is 1452, so the least width of 2000 stands.
TEST(StatusPanelRule, TheBarHoldsEveryText) {
  const std::string short_text = "Ende / Abbruch angefordert.";
  const std::string long_text(100, 'x');
  const std::string longer_text(120, 'W');
  const std::map<std::string, int> widths{
      {short_text, 170}, {long_text, 900}, {longer_text, 1400}, {"", 0}};
  const struct {
    const char* what;
    int bar_height, least;
    std::vector<std::string> texts;
    int bar_width;
  } cases[] = {
      // what, bar height, least width, texts, bar width
      {"no text", 21, 1000, {}, 1000},
      {"the panel and the grip need more than the least", 21, 700, {}, 821},
      {"texts that fit", 21, 1000, {short_text, long_text, ""}, 1000},
      {"a text wider than the bar, wherever it stands", 21, 1000,
       {long_text, longer_text, short_text}, 1431},
      {"the widest text decides", 21, 1000, {longer_text, long_text}, 1431},
      {"twice the size", 42, 2000, {longer_text, long_text}, 2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> measured;
    const int width = toolkit::StatusBarWidth(kPanel, c.bar_height, c.least, c.texts,
                                              [&](const std::string& text) {
                                                measured.push_back(text);
                                                // Throws for a text that is missing from the table,
                                                // so a new case needs its texts added there.
                                                return widths.at(text);
                                              });
    EXPECT_EQ(width, c.bar_width);
    EXPECT_EQ(measured, c.texts) << "every text is measured, once";
  }
}

}  // namespace
