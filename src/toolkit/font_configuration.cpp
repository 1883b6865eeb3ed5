#include "toolkit/font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace toolkit {
namespace {

bool NamesCacheFolder(FcConfig* config) {
  FcStrList* folders = FcConfigGetCacheDirs(config);
  if (!folders) return false;
  const bool any = FcStrListNext(folders) != nullptr;
  FcStrListDone(folders);
  return any;
}

}  // namespace

void LoadFontConfiguration() {
  // The library's own loading also switches on its debugging output.
  if (std::getenv("FC_DEBUG")) return;
  FcConfig* config = FcConfigCreate();
  if (!config) return;
  // Null: FONTCONFIG_FILE, else the default file, with FONTCONFIG_PATH and FONTCONFIG_SYSROOT
  // as the library reads them.
  if (!FcConfigParseAndLoad(config, nullptr, FcTrue) || !NamesCacheFolder(config) ||
      !FcConfigBuildFonts(config) || !FcConfigSetCurrent(config)) {
    FcConfigDestroy(config);
    return;
  }
  // Ours stays held, as the library holds the one it loads itself, for the program's life.
}

}  // namespace toolkit
