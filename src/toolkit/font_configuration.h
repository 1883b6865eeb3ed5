#pragma once

namespace toolkit {

// Loads the font configuration as the font library would load it on first use (the file named
// by FONTCONFIG_FILE, else the system's fonts.conf with everything it includes: the
// distribution's rules, the user's own), but without also parsing the folder of rule templates
// that only a listing tool reads, and makes it the current one. Where that configuration cannot
// be loaded so, or names no cache folder, or FC_DEBUG asks for the library's debugging output,
// nothing is set and the library loads its own on first use (its fallback and its warnings
// included). Must run before anything else uses fonts, and while no other thread does.
void LoadFontConfiguration();

}  // namespace toolkit
