#pragma once

#include <string>
#include <vector>

namespace layout {

// The lines of the instruction box, blanks at their starts and ends included.
const std::vector<std::string>& InstructionLines();

// The lines joined by line breaks, as the box holds them.
std::string InstructionText();

}  // namespace layout
