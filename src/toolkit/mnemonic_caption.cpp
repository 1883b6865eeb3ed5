#include "toolkit/mnemonic_caption.h"

namespace toolkit {

// GTK's notation marks the mnemonic with "_" and writes a shown underscore as "__". Only the
// first lone "&" makes a mnemonic; one that stands last, or before an underscore, marks nothing.
std::string MnemonicLabel(const std::string& caption) {
  std::string out;
  bool mnemonic_taken = false;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    const char c = caption[i];
    if (c == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      } else if (!mnemonic_taken && i + 1 < caption.size() && caption[i + 1] != '_') {
        out += '_';
        mnemonic_taken = true;
      }
    } else if (c == '_') {
      out += "__";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace toolkit
