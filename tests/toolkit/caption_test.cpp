/*
 * Checks the translation of captions with "&" into GTK's underscore notation, first as a string
 * and then through a real GtkLabel, which has to show the expected text and report the expected
 * key.
 */
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include "toolkit/mnemonic_caption.h"
#include "toolkit/owned.h"

namespace {

// The caption in GTK's notation, and what a label given it shows and which key it answers to.
TEST(CaptionDisplay, FollowsTheAcceleratorRule) {
  // A literal underscore is doubled so that GTK shows it. In "&_x" the mnemonic's underscore meets
  // the literal one, and GTK reads the pair as one plain underscore, hence no key.
  const struct {
    const char* caption;
    const char* shown;
    const char* gtk_mnemonic_label;
    guint key;
  } cases[] = {
      {"df -h", "df -h", "df -h", GDK_KEY_VoidSymbol},
      {"sync & watch -n 1 grep -e Dirty: /proc/meminfo",
       "sync  watch -n 1 grep -e Dirty: /proc/meminfo",
       "sync _ watch -n 1 grep -e Dirty: /proc/meminfo", GDK_KEY_space},
      {"echo $XDG_SESSION_TYPE", "echo $XDG_SESSION_TYPE", "echo $XDG__SESSION__TYPE",
       GDK_KEY_VoidSymbol},
      {"a && b", "a & b", "a & b", GDK_KEY_VoidSymbol},
      {"&&", "&", "&", GDK_KEY_VoidSymbol},
      {"&Start", "Start", "_Start", GDK_KEY_s},
      {"&a &b", "a b", "_a b", GDK_KEY_a},  // only the first lone "&" makes a mnemonic
      {"trailing &", "trailing ", "trailing ", GDK_KEY_VoidSymbol},
      {"&_x", "_x", "__x", GDK_KEY_VoidSymbol},
      {"für &über", "für über", "für _über", GDK_KEY_udiaeresis},
      {"", "", "", GDK_KEY_VoidSymbol},
  };
  // A new widget has a floating reference; sinking it gives the pointer one of its own to release,
  // as no container adopts this label.
  const toolkit::GObjectPtr<GtkWidget> label(GTK_WIDGET(g_object_ref_sink(gtk_label_new(nullptr))));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    const std::string mnemonic = toolkit::MnemonicLabel(c.caption);
    EXPECT_EQ(mnemonic, c.gtk_mnemonic_label);
    gtk_label_set_text_with_mnemonic(GTK_LABEL(label.get()), mnemonic.c_str());
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label.get())), c.shown);
    EXPECT_EQ(gtk_label_get_mnemonic_keyval(GTK_LABEL(label.get())), c.key);
  }
}

}  // namespace
