#include "mainwindow/main_layout.h"

#include "mainwindow/instruction_text.h"
#include "toolkit/colours.h"

namespace mainwindow {

const std::vector<toolkit::ControlSpec>& PanelControls() {
  using toolkit::ControlKind;
  // clang-format off
  static const std::vector<toolkit::ControlSpec> controls = {
    // name, kind, left, top, width, height, tab order, text, hint
    {"BitBtnStart", ControlKind::Button, 71, 576, 112, 26, 0, "Start Befehl", nullptr},
    {"LabelBefehl", ControlKind::Label, 24, 536, 0, 0, -1, "Befehl:", nullptr},
    {"EditBefehl", ControlKind::Edit, 71, 536, 521, 25, 1, "", "auszuführender Befehl"},
    {"ButtonAbbruch", ControlKind::Button, 480, 576, 112, 26, 33, "Ende / Abbruch", nullptr},
    {"LabelAnleitung", ControlKind::Label, 856, 16, 0, 0, -1, "Anleitung", nullptr,
     toolkit::FontSource::Own, nullptr, /*takes_clicks=*/true},
    {"MemoAnleitung", ControlKind::Memo, 856, 40, 400, 465, 2, InstructionText(), nullptr,
     toolkit::FontSource::Own, &toolkit::clCream},
  };
  // clang-format on
  return controls;
}

const std::vector<LabelledControl>& LabelledControls() {
  static const std::vector<LabelledControl> pairs = {
      {"LabelBefehl", "EditBefehl"},
      {"LabelAnleitung", "MemoAnleitung"},
  };
  return pairs;
}

}  // namespace mainwindow
