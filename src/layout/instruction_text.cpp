/*
 * Holds the German instruction text as a table of lines and joins it into one string for the memo.
 * InstructionLines owns the table and hands out a reference; InstructionText builds a new string
 * from it at each call.
 */
#include "layout/instruction_text.h"

namespace layout {

// The table is built on the first call and later calls return the same vector, which
// InstructionText relies on when it compares addresses.
const std::vector<std::string>& InstructionLines() {
  // clang-format off
  static const std::vector<std::string> lines = {
      "",
      " Das Programm ist eine stark vereinfachte GUI",
      " von einigen Befehlen/Programmen zur einfachen Abarbeitung.",
      " Es ist selbsterklärend und intuitiv bedienbar.",
      " Alle Befehle sind in der Befehlszeile editierbar und damit ist ",
      " eine Anpassung der Befehle hinsichtlich  ",
      " Parametern und Optionen möglich (auch andere Befehle). ",
      " Besondere Vorsicht ist bei der Abarbeitung von Befehlen ",
      " mit root-Rechten geboten!  Die Abarbeitung ist im ",
      " Terminal-Fenster sichtbar. Skript wird in /tmp angelegt.",
      " Beachte Statuszeile! Beachte längere Laufzeit! ",
      " Beachte, dass Befehle durch zahlreiche Optionen und",
      " Parameter modifiziert werden können!",
      " ",
      " Wichtig: . <xterm> muss installiert sein!",
      "              . Programm in debian-Derivaten und openSuse getestet!",
      "              . Nicht funktionierende Programme nachinstallieren!",
      "",
      " Hinweis: Der Befehl",
      "              \" sync & watch -n 1 grep -e Dirty: /proc/meminfo\"",
      "              wird auf dem entsprechenden Button ohne \"&\"",
      "              dargestellt, im Befehl aber richtig übernommen.",
      "",
      " Gewidmet allen, die ihren Rechner lieber mit Knöpfen bedienen.",
      "",
      " Autor: das knopfwerk-Team, 2026 - freie Software ohne Gewähr.",
  };
  // clang-format on
  return lines;
}

std::string InstructionText() {
  std::string text;
  for (const std::string& line : InstructionLines()) {
    // Compares addresses, not text, so a later line that reads like the first still gets its
    // break. Three lines give two breaks, with none at the end.
    if (&line != &InstructionLines().front()) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace layout
