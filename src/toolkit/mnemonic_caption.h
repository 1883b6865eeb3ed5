#pragma once

#include <string>

namespace toolkit {

// A caption under the accelerator rule in GTK's mnemonic notation: "&&" is one "&", a lone "&"
// marks the next character as the mnemonic and is not shown, "_" shows as itself.
std::string MnemonicLabel(const std::string& caption);

}  // namespace toolkit
