// Fuzzes the cutting of a launch command into words.
//
// Any text: no crash, no empty word, and no word longer than the text.
// The input's NUL bytes also cut it into a list of words; each is written the way a user writes
// it (bare, or in the one kind of quotes it does not contain), and the splitter must give back
// exactly that list.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runner/split_launch_command.h"

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

[[noreturn]] void Broken(const char* what, const std::string& text) {
  std::fprintf(stderr, "property broken: %s\ninput (%zu bytes): ", what, text.size());
  for (unsigned char c : text) std::fprintf(stderr, "\\x%02x", c);
  std::fprintf(stderr, "\n");
  std::abort();
}

// A word as it is written in a launch command, or nothing when it cannot be written.
bool Written(const std::string& word, std::string* out) {
  bool blank = false, dq = false, sq = false;
  for (char c : word) {
    blank = blank || IsWhiteSpace(c);
    dq = dq || c == '"';
    sq = sq || c == '\'';
  }
  if (word.empty() || (dq && sq)) return false;
  if (!blank && !dq && !sq) {
    *out = word;
  } else {
    const char quote = dq ? '\'' : '"';
    *out = quote + word + quote;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::vector<std::string> words = runner::SplitLaunchCommand(text);
  std::size_t total = 0;
  for (const std::string& word : words) {
    if (word.empty()) Broken("an empty word", text);
    total += word.size();
  }
  if (total > text.size()) Broken("the words hold more than the text", text);

  std::vector<std::string> wanted;
  std::string command;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    std::string written;
    if (Written(text.substr(start, end - start), &written)) {
      wanted.push_back(text.substr(start, end - start));
      command += (command.empty() ? "" : " ") + written;
    }
    start = end + 1;
  }
  if (runner::SplitLaunchCommand(command) != wanted)
    Broken("the written words did not come back as they were", text);
  return 0;
}
