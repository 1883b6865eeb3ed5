/*
 * Scans the text once, gathering one word at a time with its quotes still in it, and strips a
 * matching outer pair only when the word is complete.
 */
#include <cstring>

#include "runner/split_launch_command.h"

namespace runner {
namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsQuote(char c) { return c == '"' || c == '\''; }

}  // namespace

std::vector<std::string> SplitLaunchCommand(const std::string& text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsWhiteSpace(text[i])) ++i;
    std::string word;
    char open_quote = 0;
    for (; i < text.size(); ++i) {
      const char c = text[i];
      if (open_quote == 0 && IsWhiteSpace(c)) break;
      if (open_quote == 0 && IsQuote(c))
        open_quote = c;
      else if (c == open_quote)
        open_quote = 0;
      word += c;
    }
    // Quotes further inside stay: `a"b c"` is kept as it is, while `"b c"` becomes `b c`. A lone
    // quote or an empty pair leaves an empty word, which is dropped.
    if (!word.empty() && IsQuote(word.front()) && word.back() == word.front())
      word = word.size() >= 2 ? word.substr(1, word.size() - 2) : std::string();
    if (!word.empty()) words.push_back(std::move(word));
  }
  return words;
}

}  // namespace runner
