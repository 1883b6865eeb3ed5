#pragma once

#include <string>
#include <utility>

#include "layout/colours.h"

namespace layout {

enum class ControlKind { Button, Label, Edit, Memo };

// Whether a control carries the Arial font itself or takes its parent's (which is the same).
enum class FontSource { Own, Parent };

// The character size of every font of the layout, in pixels at a window scale of 1.
inline constexpr int kFontPixels = 13;

// The width and height of a control that takes the size its text needs (a label).
inline constexpr int kSizedToText = 0;

// One control of a stored layout: everything the window needs to build and place it. Rows are
// made by the makers below and the additions after them, so that every value stands by its name:
//   EditSpec("EditBefehl", 71, 536, 521, 25).WithHint("auszuführender Befehl")
struct ControlSpec {
  const char* name;
  ControlKind kind;
  int left, top;
  int width = kSizedToText, height = kSizedToText;
  std::string text;            // caption (with "&" marks), or the whole text of a memo
  const char* hint = nullptr;  // nullptr: no tooltip
  FontSource font = FontSource::Own;
  const Rgb* background = nullptr;  // nullptr: the theme's
  bool takes_clicks = false;        // a label with a click handler of its own

  ControlSpec WithHint(const char* tooltip) && {
    hint = tooltip;
    return std::move(*this);
  }
  ControlSpec WithFont(FontSource source) && {
    font = source;
    return std::move(*this);
  }
  ControlSpec WithBackground(const Rgb* colour) && {
    background = colour;
    return std::move(*this);
  }
  ControlSpec TakingClicks() && {
    takes_clicks = true;
    return std::move(*this);
  }
};

// A label sized to its text, with its top-left corner at `left`, `top`.
inline ControlSpec LabelSpec(const char* name, std::string text, int left, int top) {
  return {name, ControlKind::Label, left, top, kSizedToText, kSizedToText, std::move(text)};
}
inline ControlSpec ButtonSpec(const char* name, std::string caption, int left, int top, int width,
                              int height) {
  return {name, ControlKind::Button, left, top, width, height, std::move(caption)};
}
// A one-line text field, empty.
inline ControlSpec EditSpec(const char* name, int left, int top, int width, int height) {
  return {name, ControlKind::Edit, left, top, width, height, std::string()};
}
// A read-only text of several lines in a bordered frame.
inline ControlSpec MemoSpec(const char* name, std::string text, int left, int top, int width,
                            int height) {
  return {name, ControlKind::Memo, left, top, width, height, std::move(text)};
}

}  // namespace layout

namespace layout {

// The row at a window scale of `scale`: its place and size `scale` times its pixels (a size
// taken from the text stays so).
inline ControlSpec Scaled(ControlSpec spec, int scale) {
  spec.left *= scale;
  spec.top *= scale;
  spec.width *= scale;
  spec.height *= scale;
  return spec;
}

}  // namespace layout
