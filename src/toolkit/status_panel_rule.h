#pragma once

#include <functional>
#include <string>
#include <vector>

// How wide the status bar's panel and the bar itself are drawn, decided over measured widths
// only: the toolkit side measures (status_bar.cpp), this decides. No toolkit here, so that the
// rule is tested without a display.
namespace toolkit {

// The panel, in the pixels of the screen: the width it keeps for any text that fits it, and
// what its frame, borders and the label's padding take beside the text, both sides summed.
struct StatusPanelBox {
  int least_width;
  int around_text;
};

// The panel's width for a text `text_width` wide: its own width for a text that fits it, else
// as wide as the text needs to be read whole.
int StatusPanelWidth(const StatusPanelBox& panel, int text_width);

// How wide a text is drawn in the bar's font.
using MeasureText = std::function<int(const std::string& text)>;

// How wide the bar must be, `bar_height` high, to show each of `texts` whole in its panel clear
// of the size grip right of it (no wider than the bar is high), and at least `least`.
int StatusBarWidth(const StatusPanelBox& panel, int bar_height, int least,
                   const std::vector<std::string>& texts, const MeasureText& measure);

}  // namespace toolkit
