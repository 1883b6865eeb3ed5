#pragma once

#include <string>
#include <vector>

#include "layout/control_spec.h"

namespace catalogue {

// What the status message adds after the caption; each text begins with the closing quote.
enum class Suffix { Plain, Package, Command, DriveLetter, ScanTime, IpAddress, InternetAddress };

enum class Background { Theme, Green };

// One command button: its place on the panel, its texts and what a press selects.
struct CommandButton {
  const char* identifier;  // the control's name, "Button_df"
  int left, top, width;    // every button is 25 pixels high
  Background background;
  layout::FontSource font;
  const char* caption;        // as stored, with any "&"
  const char* fixed_command;  // nullptr: the command is the caption
  const char* hint;
  Suffix suffix;

  std::string Command() const { return fixed_command ? fixed_command : caption; }
};

inline constexpr int kButtonHeight = 25;

// The command buttons, in the order the Tab key visits them.
const std::vector<CommandButton>& CommandButtons();

const char* SuffixText(Suffix suffix);

// The status message of a press: "Befehl in \"", the caption, the suffix.
std::string SelectionMessage(const CommandButton& button);

// The four heading labels over the groups of buttons, each sized to its text, with its top-left
// corner at `left`, `top`.
struct HeadingLabel {
  const char* identifier;
  const char* caption;
  int left, top;
};
const std::vector<HeadingLabel>& HeadingLabels();

}  // namespace catalogue
