#include <gtest/gtest.h>

#include "toolkit/mnemonic_caption.h"

namespace {

TEST(CaptionDisplay, FollowsTheAcceleratorRule) {
  const struct {
    const char* caption;
    const char* shown;
    const char* gtk_mnemonic_label;
  } cases[] = {
      {"df -h", "df -h", "df -h"},
      {"sync & watch -n 1 grep -e Dirty: /proc/meminfo",
       "sync  watch -n 1 grep -e Dirty: /proc/meminfo",
       "sync _ watch -n 1 grep -e Dirty: /proc/meminfo"},
      {"echo $XDG_SESSION_TYPE", "echo $XDG_SESSION_TYPE", "echo $XDG__SESSION__TYPE"},
      {"a && b", "a & b", "a & b"},
      {"&&", "&", "&"},
      {"&Start", "Start", "_Start"},
      {"&a &b", "a b", "_a b"},  // only the first lone "&" makes a mnemonic
      {"trailing &", "trailing ", "trailing "},
      {"für &über", "für über", "für _über"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(toolkit::DisplayedCaption(c.caption), c.shown);
    EXPECT_EQ(toolkit::MnemonicLabel(c.caption), c.gtk_mnemonic_label);
  }
}

}  // namespace
