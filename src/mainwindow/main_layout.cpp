#include "mainwindow/main_layout.h"

#include <cstring>
#include <iterator>

#include "catalogue/command_catalogue.h"
#include "mainwindow/instruction_text.h"
#include "toolkit/colours.h"

namespace mainwindow {

const std::vector<toolkit::ControlSpec>& PanelControls() {
  using toolkit::ControlKind;
  // clang-format off
  static const std::vector<toolkit::ControlSpec> controls = {
    // name, kind, left, top, width, height, text, hint
    {"BitBtnStart", ControlKind::Button, 71, 576, 112, 26, "Start Befehl", nullptr},
    {"LabelBefehl", ControlKind::Label, 24, 536, 0, 0, "Befehl:", nullptr},
    {"EditBefehl", ControlKind::Edit, 71, 536, 521, 25, "", "auszuführender Befehl"},
    {"ButtonAbbruch", ControlKind::Button, 480, 576, 112, 26, "Ende / Abbruch", nullptr},
    {"LabelAnleitung", ControlKind::Label, 856, 16, 0, 0, "Anleitung", nullptr,
     toolkit::FontSource::Own, nullptr, /*takes_clicks=*/true},
    {"MemoAnleitung", ControlKind::Memo, 856, 40, 400, 465, InstructionText(), nullptr,
     toolkit::FontSource::Own, &toolkit::clCream},
  };
  // clang-format on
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

constexpr TabStop kTabStops[] = {
    Control("BitBtnStart"),
    Control("EditBefehl"),
    Control("MemoAnleitung"),
    ButtonsThrough("Button_BIOS"),
    Control("ButtonAbbruch"),
    kRemainingButtons,
};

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

}  // namespace mainwindow
