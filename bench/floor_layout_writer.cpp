// Writes the benchmark floor's layout as a C header, from knopfwerk's own tables: the panel's
// controls, the heading labels, the command buttons and the instruction text. The floor is built
// from this header, so that it always stands for the window that the tables describe; at run
// time it has nothing of knopfwerk's.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "catalogue/command_catalogue.h"
#include "layout/control_spec.h"
#include "layout/main_layout.h"
#include "mainwindow/status_messages.h"
#include "toolkit/mnemonic_caption.h"
#include "toolkit/owned.h"

namespace {

// A C string literal. Octal escapes take three digits, so no following character joins them.
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c == 0x7f) {
      char octal[5];
      std::snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string Literal(const char* text) { return text ? Literal(std::string(text)) : "NULL"; }

// What a label shows of `caption`: its text in GTK's mnemonic notation, read as GTK reads it.
std::string ShownText(const std::string& caption) {
  const toolkit::GCharPtr escaped(
      g_markup_escape_text(toolkit::MnemonicLabel(caption).c_str(), -1));
  gchar* text = nullptr;
  if (!pango_parse_markup(escaped.get(), -1, '_', nullptr, &text, nullptr, nullptr)) {
    std::fprintf(stderr, "floor_layout_writer: Pango cannot read the caption %s\n",
                 caption.c_str());
    std::exit(1);
  }
  const toolkit::GCharPtr owner(text);
  return text;
}

const char* KindName(layout::ControlKind kind) {
  switch (kind) {
    case layout::ControlKind::Button:
      return "FLOOR_BUTTON";
    case layout::ControlKind::Label:
      return "FLOOR_LABEL";
    case layout::ControlKind::Edit:
      return "FLOOR_EDIT";
    case layout::ControlKind::Memo:
      return "FLOOR_MEMO";
  }
  return "FLOOR_LABEL";
}

}  // namespace

int main() {
  std::printf("/* Written by floor_layout_writer from knopfwerk's tables; do not edit. */\n");
  std::printf("#define FLOOR_CLIENT_WIDTH %d\n#define FLOOR_CLIENT_HEIGHT %d\n",
              layout::kClientWidth, layout::kClientHeight);
  std::printf("#define FLOOR_PANEL_LEFT %d\n#define FLOOR_PANEL_TOP %d\n", layout::kPanelLeft,
              layout::kPanelTop);
  std::printf("#define FLOOR_PANEL_WIDTH %d\n#define FLOOR_PANEL_HEIGHT %d\n", layout::kPanelWidth,
              layout::kPanelHeight);
  std::printf("#define FLOOR_STATUS_HEIGHT %d\n#define FLOOR_STATUS_PANEL_WIDTH %d\n",
              layout::kStatusBarHeight, layout::kStatusPanelWidth);
  std::printf("#define FLOOR_GREETING %s\n", Literal(mainwindow::kGreeting).c_str());
  std::printf("#define FLOOR_BUTTON_HEIGHT %d\n\n", catalogue::kButtonHeight);

  // The controls that are not command buttons, in the order the window creates them.
  std::printf("static const struct floor_control panel_controls[] = {\n");
  for (const layout::ControlSpec& c : layout::PanelControls()) {
    const std::string text = c.kind == layout::ControlKind::Button  ? toolkit::MnemonicLabel(c.text)
                             : c.kind == layout::ControlKind::Label ? ShownText(c.text)
                                                                    : c.text;
    std::printf("  {%s, %s, %d, %d, %d, %d, %s, %s},\n", Literal(c.name).c_str(), KindName(c.kind),
                c.left, c.top, c.width, c.height, Literal(text).c_str(), Literal(c.hint).c_str());
  }
  std::printf("};\n\nstatic const struct floor_control heading_labels[] = {\n");
  for (const catalogue::HeadingLabel& l : catalogue::HeadingLabels())
    std::printf("  {%s, FLOOR_LABEL, %d, %d, 0, 0, %s, NULL},\n", Literal(l.identifier).c_str(),
                l.left, l.top, Literal(ShownText(l.caption)).c_str());
  // Captions in GTK's mnemonic notation, as the window hands them to its buttons.
  std::printf("};\n\nstatic const struct floor_button command_buttons[] = {\n");
  for (const catalogue::CommandButton& b : catalogue::CommandButtons())
    std::printf("  {%d, %d, %d, %d, %s, %s},\n", b.left, b.top, b.width,
                b.background == catalogue::Background::Green ? 1 : 0,
                Literal(toolkit::MnemonicLabel(b.caption)).c_str(), Literal(b.hint).c_str());
  std::printf("};\n");
  return 0;
}
