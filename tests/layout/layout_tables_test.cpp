#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/command_catalogue.h"
#include "layout/instruction_text.h"
#include "layout/main_layout.h"

namespace {

using layout::ControlKind;

std::vector<std::string> TabSequence() {
  const std::vector<const char*> order = layout::TabOrder();
  return {order.begin(), order.end()};
}

// The panel's own controls, the heading labels and the command buttons come from two tables;
// the window finds each control by its name, so a name may stand once in all of them.
TEST(LayoutTables, EveryControlOfThePanelHasANameOfItsOwn) {
  std::map<std::string, int> names;
  for (const layout::ControlSpec& spec : layout::PanelControls()) ++names[spec.name];
  for (const catalogue::HeadingLabel& label : catalogue::HeadingLabels()) ++names[label.identifier];
  for (const catalogue::CommandButton& button : catalogue::CommandButtons())
    ++names[button.identifier];
  ++names["PanelComputer"];
  ++names["StatusBar"];
  for (const auto& [name, count] : names) EXPECT_EQ(count, 1) << name << " stands more than once";
}

// Every button, the command line and the instruction text are tab stops, once each, and no label.
TEST(LayoutTables, TabOrderNamesEveryFocusableControlOnce) {
  std::set<std::string> focusable;
  for (const layout::ControlSpec& spec : layout::PanelControls())
    if (spec.kind != ControlKind::Label) focusable.insert(spec.name);
  for (const catalogue::CommandButton& button : catalogue::CommandButtons())
    focusable.insert(button.identifier);

  const std::vector<std::string> order = TabSequence();
  std::map<std::string, int> seen;
  for (const std::string& name : order) ++seen[name];
  for (const auto& [name, count] : seen) {
    EXPECT_EQ(count, 1) << name << " is visited more than once";
    EXPECT_TRUE(focusable.count(name)) << name << " is not a focusable control of the panel";
  }
  for (const std::string& name : focusable)
    EXPECT_TRUE(seen.count(name)) << name << " is no tab stop";

  // The command buttons keep their catalogue order within the sequence.
  std::vector<std::string> buttons_in_order;
  for (const std::string& name : order)
    if (name.rfind("Button_", 0) == 0) buttons_in_order.push_back(name);
  std::vector<std::string> catalogue_order;
  for (const catalogue::CommandButton& button : catalogue::CommandButtons())
    catalogue_order.push_back(button.identifier);
  EXPECT_EQ(buttons_in_order, catalogue_order);
}

// The places in the tab sequence that do not follow from the catalogue's order.
TEST(LayoutTables, TabOrderStartsWithTheCommandLineRowAndPutsAbortAfterTheBiosButton) {
  const std::vector<std::string> order = TabSequence();
  ASSERT_GE(order.size(), 5u);
  EXPECT_EQ((std::vector<std::string>(order.begin(), order.begin() + 5)),
            (std::vector<std::string>{"BitBtnStart", "EditBefehl", "MemoAnleitung", "Button_top",
                                      "Button_fdisk"}))
      << "after htop comes sudo fdisk -l, whatever the grid";
  const auto abort = std::find(order.begin(), order.end(), "ButtonAbbruch");
  ASSERT_NE(abort, order.end());
  ASSERT_TRUE(abort != order.begin() && abort + 1 != order.end());
  EXPECT_EQ(*(abort - 1), "Button_BIOS");
  EXPECT_EQ(*(abort + 1), "Button_btop");
}

// Nothing on the panel covers anything else: the controls with a size of their own and the command
// buttons, all inside the panel. The labels take the size of their text, which only the window
// knows (panel_overlap_test).
TEST(LayoutTables, NothingOnThePanelOverlaps) {
  struct Place {
    std::string name;
    int left, top, width, height;
  };
  std::vector<Place> places;
  for (const layout::ControlSpec& spec : layout::PanelControls())
    if (spec.width != layout::kSizedToText && spec.height != layout::kSizedToText)
      places.push_back({spec.name, spec.left, spec.top, spec.width, spec.height});
  for (const catalogue::CommandButton& b : catalogue::CommandButtons())
    places.push_back({b.identifier, b.left, b.top, b.width, catalogue::kButtonHeight});
  for (std::size_t i = 0; i < places.size(); ++i) {
    const Place& a = places[i];
    EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.left + a.width <= layout::kPanelWidth &&
                a.top + a.height <= layout::kPanelHeight)
        << a.name << " leaves the panel";
    for (std::size_t j = i + 1; j < places.size(); ++j) {
      const Place& b = places[j];
      const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                         a.top + a.height <= b.top || b.top + b.height <= a.top;
      EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
  }
}

// The instruction box's 26 lines; those whose blanks at the start or end are easy to lose.
TEST(InstructionText, KeepsTheBlanksAroundItsLines) {
  const auto& lines = layout::InstructionLines();
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[5], " eine Anpassung der Befehle hinsichtlich  ");
  EXPECT_EQ(lines[8], " mit root-Rechten geboten!  Die Abarbeitung ist im ");
  EXPECT_EQ(lines[13], " ");
  EXPECT_EQ(lines[15],
            std::string(14, ' ') + ". Programm in debian-Derivaten und openSuse getestet!");
  EXPECT_EQ(lines[19],
            std::string(14, ' ') + "\" sync & watch -n 1 grep -e Dirty: /proc/meminfo\"");
  EXPECT_EQ(lines[20], std::string(14, ' ') + "wird auf dem entsprechenden Button ohne \"&\"");
}

}  // namespace
