#include "layout/main_layout.h"

#include <cstring>
#include <iterator>

#include "catalogue/command_catalogue.h"
#include "layout/colours.h"
#include "layout/instruction_text.h"

namespace layout {

const std::vector<ControlSpec>& PanelControls() {
  static const std::vector<ControlSpec> controls = {
      // name, text, left, top, width, height
      ButtonSpec("BitBtnStart", "Start Befehl", 71, 576, 112, 26),
      LabelSpec("LabelBefehl", "Befehl:", 24, 536),
      EditSpec("EditBefehl", 71, 536, 521, 25).WithHint("auszuführender Befehl"),
      ButtonSpec("ButtonAbbruch", "Ende / Abbruch", 480, 576, 112, 26),
      LabelSpec("LabelAnleitung", "Anleitung", 856, 16).TakingClicks(),
      MemoSpec("MemoAnleitung", InstructionText(), 856, 40, 400, 465).WithBackground(&clCream),
  };
  return controls;
}

namespace {

// One entry of the tab sequence: a control of the panel by its name, or the next command buttons
// in catalogue order, through the one named (or through the last).
struct TabStop {
  const char* control;
  const char* buttons_through;
};
constexpr TabStop Control(const char* name) { return {name, nullptr}; }
constexpr TabStop ButtonsThrough(const char* last) { return {nullptr, last}; }
constexpr TabStop kRemainingButtons{nullptr, nullptr};

// clang-format off
constexpr TabStop kTabStops[] = {
    Control("BitBtnStart"),
    Control("EditBefehl"),
    Control("MemoAnleitung"),
    ButtonsThrough("Button_BIOS"),
    Control("ButtonAbbruch"),
    kRemainingButtons,
};
// clang-format on

}  // namespace

std::vector<const char*> TabOrder() {
  const auto& buttons = catalogue::CommandButtons();
  std::vector<const char*> order;
  order.reserve(buttons.size() + std::size(kTabStops));
  auto next = buttons.begin();
  for (const TabStop& stop : kTabStops) {
    if (stop.control) {
      order.push_back(stop.control);
      continue;
    }
    while (next != buttons.end()) {
      const char* name = (next++)->identifier;
      order.push_back(name);
      if (stop.buttons_through && std::strcmp(name, stop.buttons_through) == 0) break;
    }
  }
  return order;
}

const std::vector<LabelledControl>& LabelledControls() {
  static const std::vector<LabelledControl> pairs = {
      {"LabelBefehl", "EditBefehl"},
      {"LabelAnleitung", "MemoAnleitung"},
  };
  return pairs;
}

}  // namespace layout
