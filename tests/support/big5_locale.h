#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <string>

// A locale whose two-byte characters can end in the byte of a backslash (0x5C), made with
// localedef into a folder of the test's own and used through LOCPATH. Header only, so that the
// fuzz targets, a project of their own, use it too.
namespace testing_support {

inline constexpr const char* kBig5Locale = "zh_TW.BIG5";

// Makes zh_TW.BIG5 in `folder` (a path without quotes). Gives "" when it is there, else why not.
inline std::string MakeBig5Locale(const std::string& folder) {
  if (std::system("command -v localedef >/dev/null 2>&1") != 0)
    return "localedef is not installed (package libc-bin)";
  const std::string made = folder + "/" + kBig5Locale;
  // Exit status 1 only warns (the charmap has characters the locale's sources do not know of):
  // whether it worked shows in the files it made.
  [[maybe_unused]] const int status = std::system(("localedef -i zh_TW -f BIG5 '" + made + "' >/dev/null 2>&1").c_str());
  struct stat st;
  if (::stat((made + "/LC_CTYPE").c_str(), &st) != 0)
    return "localedef could not make " + made +
           " (the zh_TW sources and the BIG5 charmap come with the package locales)";
  return "";
}

// The environment words that make a program run in the locale made in `folder`.
inline std::string Big5Environment(const std::string& folder) {
  return "LOCPATH='" + folder + "' LC_ALL=" + kBig5Locale;
}

// Whether bash, in that locale, reads the bytes A4 5C as one character.
inline bool BashReadsBig5(const std::string& folder) {
  const std::string probe = Big5Environment(folder) +
                            " /bin/bash -c \"x=\\$'\\\\xa4\\\\x5c'; test \\${#x} = 1\" 2>/dev/null";
  return std::system(probe.c_str()) == 0;
}

}  // namespace testing_support
