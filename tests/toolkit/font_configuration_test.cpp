#include "toolkit/font_configuration.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <set>
#include <string>

#include "support/temp_dir.h"

namespace {

std::set<std::string> ConfigFiles(FcConfig* config) {
  std::set<std::string> files;
  FcStrList* list = FcConfigGetConfigFiles(config);
  while (FcChar8* file = FcStrListNext(list)) files.insert(reinterpret_cast<char*>(file));
  FcStrListDone(list);
  return files;
}

std::set<std::string> FontFiles(FcConfig* config) {
  std::set<std::string> files;
  FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
      files.insert(reinterpret_cast<char*>(file));
  }
  return files;
}

// How many rule templates `config` knows of that it has not loaded (what a listing tool shows
// as disabled): the library's own loading parses every template of its folder.
int UnloadedTemplates(FcConfig* config) {
  int templates = 0;
  FcConfigFileInfoIter it;
  FcConfigFileInfoIterInit(config, &it);
  do {
    FcChar8 *name = nullptr, *description = nullptr;
    FcBool enabled = FcTrue;
    if (!FcConfigFileInfoIterGet(config, &it, &name, &description, &enabled)) break;
    if (!enabled) ++templates;
    FcStrFree(name);
    FcStrFree(description);
  } while (FcConfigFileInfoIterNext(config, &it));
  return templates;
}

// The file that a pattern such as "Arial:pixelsize=13" resolves to in `config`.
std::string Match(FcConfig* config, const char* name) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcChar8* file = nullptr;
  std::string found = match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch
                          ? reinterpret_cast<char*>(file)
                          : "";
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return found;
}

// Each test runs in a child of its own: the current configuration is the process's.
class FontConfigurationTest : public testing::Test {};

TEST_F(FontConfigurationTest, IsTheLibrarysOwnWithoutTheRuleTemplates) {
  EXPECT_EXIT(
      {
        FcConfig* library = FcInitLoadConfigAndFonts();
        toolkit::LoadFontConfiguration();
        FcConfig* ours = FcConfigGetCurrent();
        // Ours is current, and parsed no template where the library's own parsed some.
        bool same = ours != library && UnloadedTemplates(ours) == 0 &&
                    (UnloadedTemplates(library) > 0 ||
                     !std::ifstream("/usr/share/fontconfig/conf.avail/10-autohint.conf")) &&
                    ConfigFiles(ours) == ConfigFiles(library) && !FontFiles(ours).empty() &&
                    FontFiles(ours) == FontFiles(library);
        for (const char* name :
             {"Arial:pixelsize=13", "Arial:pixelsize=11", "Sans:bold", "Monospace", "Serif:italic"})
          same = same && !Match(ours, name).empty() && Match(ours, name) == Match(library, name);
        exit(same ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(FontConfigurationTest, HonoursFontconfigFile) {
  const testing_support::TempDir dir;
  const std::string file = dir.Path() + "/fonts.conf";
  std::ofstream(file) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << dir.Path()
                      << "</dir>\n  <cachedir>" << dir.Path()
                      << "/cache</cachedir>\n</fontconfig>\n";
  EXPECT_EXIT(
      {
        setenv("FONTCONFIG_FILE", file.c_str(), 1);
        toolkit::LoadFontConfiguration();
        FcConfig* ours = FcConfigGetCurrent();
        // Only the given file's folder, which holds no font; loaded by us, without templates.
        exit(ConfigFiles(ours) == std::set<std::string>{file} && FontFiles(ours).empty() &&
                     UnloadedTemplates(ours) == 0
                 ? 0
                 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
