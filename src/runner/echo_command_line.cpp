#include "runner/echo_command_line.h"

#include <cstdio>
#include <cstring>

namespace runner {
namespace {

bool IsAsciiLetterOrDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Characters that bash prints as they are, unquoted, in every locale: ASCII letters, digits and a
// few signs that no shell word treats specially. Every byte from 0x80 up is left out: where a
// locale's multibyte characters can end in a backslash (Big5, GBK, Shift_JIS), bash reads such a
// byte and the escaping backslash after it as one character.
bool PrintsAsItself(unsigned char c) {
  return IsAsciiLetterOrDigit(c) || (c != '\0' && std::strchr("-_./:,+%=^@", c) != nullptr);
}

// A text that echo prints unchanged without quotes: words of such characters, one blank between
// each two. echo joins its words with one blank, so a run of blanks or a blank at an end would be
// lost.
bool IsPlainText(const std::string& text) {
  if (text.empty() || text.front() == ' ' || text.back() == ' ') return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = text[i];
    if (c == ' ' ? text[i + 1] == ' ' : !PrintsAsItself(c)) return false;
  }
  return true;
}

// The text as one bash word that prints it exactly: single-quoted, since inside single quotes no
// byte but the quote itself is special in any locale (no multibyte character ends in 0x27). A quote
// becomes \', a control character (a line break above all) bash's $'\ooo', both outside the
// quotes, so that line 4 stays one line.
std::string QuotedWord(const std::string& text) {
  std::string word;
  bool open = false;
  for (const unsigned char c : text) {
    const bool apart = c == '\'' || c < 0x20 || c == 0x7f;
    if (apart == open) {
      word += '\'';
      open = !open;
    }
    if (c == '\'') {
      word += "\\'";
    } else if (apart) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "$'\\%03o'", c);
      word += escaped;
    } else {
      word += static_cast<char>(c);
    }
  }
  if (open) word += '\'';
  return word;
}

}  // namespace

std::string EchoCommandLine(const std::string& command) {
  const std::string line = "echo Befehl: ";
  if (command.empty() || IsPlainText(command)) return line + command;
  return line + QuotedWord(command);
}

}  // namespace runner
