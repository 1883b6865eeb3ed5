#include "toolkit/status_panel_rule.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using toolkit::StatusPanelBox;

// The 800 px panel, with 10 px of frame, borders and padding beside its text.
constexpr StatusPanelBox kPanel{800, 10};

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

TEST(StatusPanelRule, TheBarHoldsEveryTextAndMeasuresOnlyThoseThatMayNotFit) {
  const std::string short_text = "Ende / Abbruch angefordert.";
  const std::string long_text(100, 'x');
  const std::string longer_text(120, 'W');
  // 60 characters in 120 bytes: judged by its characters, it clearly fits.
  std::string umlauts;
  for (int i = 0; i < 60; ++i) umlauts += "\xc3\xa4";
  const std::map<std::string, int> widths{
      {short_text, 170}, {long_text, 900}, {longer_text, 1400}, {umlauts, 420}, {"", 0}};
  const struct {
    const char* what;
    int bar_height, least, average;
    std::vector<std::string> texts;
    int bar_width;
    std::vector<std::string> measured;
  } cases[] = {
      // clang-format off
      // what, bar height, least width, average character, texts, bar width, texts measured
      {"no text", 21, 1000, 7, {}, 1000, {}},
      {"the panel and the grip need more than the least", 21, 700, 7, {}, 821, {}},
      {"short texts are not measured", 21, 1000, 7, {short_text, umlauts}, 1000, {}},
      {"a long text that still fits", 21, 1000, 7, {short_text, long_text}, 1000, {long_text}},
      {"a text wider than the bar", 21, 1000, 7, {long_text, longer_text, short_text}, 1431,
       {long_text, longer_text}},
      // Once the bar is wide, a text that would have been measured before is clearly narrower.
      {"judged against the width so far", 21, 1000, 7, {longer_text, long_text}, 1431,
       {longer_text}},
      {"twice the size", 42, 2000, 14, {longer_text, long_text}, 2000, {longer_text, long_text}},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> measured;
    const int width = toolkit::StatusBarWidth(kPanel, c.bar_height, c.least, c.texts, c.average,
                                              [&](const std::string& text) {
                                                measured.push_back(text);
                                                return widths.at(text);
                                              });
    EXPECT_EQ(width, c.bar_width);
    EXPECT_EQ(measured, c.measured);
  }
}

}  // namespace
