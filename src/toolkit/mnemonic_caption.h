#pragma once

#include <string>

namespace toolkit {

// The text a caption shows under the accelerator rule, in GTK's mnemonic notation: "&&" is one
// "&", a lone "&" marks the next character as the mnemonic and is not shown, "_" shows as itself.
std::string MnemonicLabel(const std::string& caption);

// The caption as it is seen on screen, without any mnemonic marker.
std::string DisplayedCaption(const std::string& caption);

}  // namespace toolkit
