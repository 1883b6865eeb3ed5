#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "catalogue/command_catalogue.h"
#include "support/expected_texts.h"

namespace {

using catalogue::Background;
using catalogue::CommandButton;
using catalogue::CommandButtons;

TEST(CommandCatalogue, ButtonsHaveUniqueNamesAndATextForEachField) {
  std::set<std::string> names;
  for (const CommandButton& b : CommandButtons()) {
    SCOPED_TRACE(b.identifier);
    EXPECT_TRUE(names.insert(b.identifier).second) << "twice in the catalogue";
    EXPECT_EQ(std::string(b.identifier).rfind("Button_", 0), 0u) << "not named Button_...";
    EXPECT_STRNE(b.caption, "");
    EXPECT_STRNE(b.hint, "");
    EXPECT_FALSE(b.Command().empty());
  }
}

// The window has 51 command buttons.
TEST(CommandCatalogue, HoldsFiftyOneButtons) {
  EXPECT_EQ(CommandButtons().size(), std::size_t{51});
}

// The rows that differ from a plain button (the theme's colour, the font of its own, the caption
// as its command), field by field. A new plain button leaves this table alone. What the status
// message adds after the caption is what a user reads: the messages stand written out once in
// expected_texts.h, and StatusMessagesNameTheCaptionAndTheButtonsSuffix compares each button's.
TEST(CommandCatalogue, OnlyTheNamedButtonsDifferFromAPlainOne) {
  struct Special {
    std::string fixed_command;
    bool green = false;
    bool parent_font = false;
    bool operator==(const Special& o) const {
      return fixed_command == o.fixed_command && green == o.green && parent_font == o.parent_font;
    }
  };
  std::map<std::string, Special> seen;
  for (const CommandButton& b : CommandButtons()) {
    const Special row{b.fixed_command ? b.fixed_command : "", b.background == Background::Green,
                      b.font == layout::FontSource::Parent};
    if (!(row == Special{})) seen[b.identifier] = row;
    if (!b.fixed_command) {
      EXPECT_EQ(b.Command(), b.caption) << b.identifier;
    }
  }
  const std::map<std::string, Special> expected{
      {"Button_ping", {"", false, true}},
      {"Button_traceroute", {"", false, true}},
      {"Button_hardinfo", {"", true}},
      {"Button_ipscan", {"sh /usr/bin/ipscan", true}},
      {"Button_linssid", {"linssid-pkexec", true}},
      {"Button_gparted", {"", true}},
      {"Button_psensor", {"", true}},
      {"Button_bleachbit", {"", true}},
      {"Button_bleachbitRoot", {"pkexec bleachbit", true}},
  };
  for (const auto& [name, row] : expected) {
    SCOPED_TRACE(name);
    const auto found = seen.find(name);
    ASSERT_NE(found, seen.end()) << "a plain button, or none of that name";
    EXPECT_EQ(found->second.fixed_command, row.fixed_command);
    EXPECT_EQ(found->second.green, row.green);
    EXPECT_EQ(found->second.parent_font, row.parent_font);
  }
  for (const auto& entry : seen)
    EXPECT_TRUE(expected.count(entry.first)) << entry.first << " is not a plain button";
}

// That they overlap nothing on the panel is checked with the panel's own controls.
TEST(CommandCatalogue, ButtonsStandOnTheGrid) {
  const std::set<int> cell_lefts{24, 136, 249, 376, 488, 616, 728};
  // A button covering several cells ends where the last of them ends.
  const std::map<int, std::map<int, int>> right_edge{
      {104, {{24, 128}, {136, 240}, {249, 353}, {376, 480}, {488, 592}, {616, 720}, {728, 832}}},
      {216, {{24, 240}, {376, 592}, {616, 832}}},
      {329, {{24, 353}}},
  };
  const std::map<std::string, int> one_pixel_left{{"Button_keyboard", 23},
                                                  {"Button_bleachbit", 248}};
  for (const CommandButton& b : CommandButtons()) {
    SCOPED_TRACE(b.identifier);
    const auto shifted = one_pixel_left.find(b.identifier);
    const int cell = shifted == one_pixel_left.end() ? b.left : b.left + 1;
    if (shifted != one_pixel_left.end()) {
      EXPECT_EQ(b.left, shifted->second);
    }
    EXPECT_TRUE(cell_lefts.count(cell));
    ASSERT_TRUE(right_edge.at(b.width).count(cell)) << "a wide button that leaves its group";
    EXPECT_EQ(cell + b.width, right_edge.at(b.width).at(cell));
    EXPECT_TRUE(b.top >= 40 && b.top <= 480 && b.top % 40 == 0) << "top " << b.top;
  }
}

TEST(CommandCatalogue, StatusMessagesNameTheCaptionAndTheButtonsSuffix) {
  for (const CommandButton& row : CommandButtons()) {
    SCOPED_TRACE(row.identifier);
    EXPECT_EQ(catalogue::SelectionMessage(row),
              testing_support::ExpectedSelectionMessage(row.identifier, row.caption));
  }
}

// Each heading stands at the left edge of a button below it, the first of the group it heads.
TEST(CommandCatalogue, HeadingLabelsStandOverAButtonOfTheirGroup) {
  for (const catalogue::HeadingLabel& l : catalogue::HeadingLabels()) {
    SCOPED_TRACE(l.identifier);
    EXPECT_EQ(std::string(l.identifier).rfind("Label", 0), 0u) << "not named Label...";
    const auto& buttons = CommandButtons();
    EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(), [&](const CommandButton& b) {
      return b.left == l.left && b.top > l.top && b.top - l.top <= 40;
    })) << "no button of its group stands right below it";
  }
}

}  // namespace
