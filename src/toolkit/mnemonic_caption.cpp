#include "toolkit/mnemonic_caption.h"

namespace toolkit {
namespace {

// Converts a caption under the accelerator rule; `markers` says whether to write GTK's mnemonic
// markers ("_" before the mnemonic, "__" for a shown underscore) or the bare shown text.
std::string ConvertCaption(const std::string& caption, bool markers) {
  std::string out;
  bool mnemonic_taken = false;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    const char c = caption[i];
    if (c == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      } else if (markers && !mnemonic_taken && i + 1 < caption.size() && caption[i + 1] != '_') {
        out += '_';
        mnemonic_taken = true;
      }
    } else if (c == '_' && markers) {
      out += "__";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string MnemonicLabel(const std::string& caption) { return ConvertCaption(caption, true); }

std::string DisplayedCaption(const std::string& caption) { return ConvertCaption(caption, false); }

}  // namespace toolkit
