// Fuzzes the caption rule against GTK's own reading of the mnemonic text.
//
// Any bytes: no crash, the shown caption is never longer than the caption, and the mnemonic text
// marks at most one mnemonic. Valid UTF-8: a GTK label given the mnemonic text shows exactly the
// displayed caption. Needs an X server (the test command's own).
#include <gtk/gtk.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolkit/layout.h"

namespace {

GtkWidget* label = nullptr;

[[noreturn]] void Broken(const char* what, const std::string& text, const std::string& seen) {
  std::fprintf(stderr, "property broken: %s\ncaption (%zu bytes): ", what, text.size());
  for (unsigned char c : text) std::fprintf(stderr, "\\x%02x", c);
  std::fprintf(stderr, "\nseen: ");
  for (unsigned char c : seen) std::fprintf(stderr, "\\x%02x", c);
  std::fprintf(stderr, "\n");
  std::abort();
}

// How many mnemonics GTK's notation marks: "__" is a shown underscore, any other "_" a mark.
int Marks(const std::string& mnemonic) {
  int marks = 0;
  for (std::size_t i = 0; i < mnemonic.size(); ++i) {
    if (mnemonic[i] != '_') continue;
    if (i + 1 < mnemonic.size() && mnemonic[i + 1] == '_')
      ++i;
    else
      ++marks;
  }
  return marks;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (!gtk_init_check(argc, argv)) {
    std::fprintf(stderr, "the caption fuzzer needs an X server (DISPLAY)\n");
    std::exit(1);
  }
  label = gtk_label_new(nullptr);
  g_object_ref_sink(label);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string caption(reinterpret_cast<const char*>(data), size);
  const std::string shown = toolkit::DisplayedCaption(caption);
  const std::string mnemonic = toolkit::MnemonicLabel(caption);
  if (shown.size() > caption.size()) Broken("the shown caption grew", caption, shown);
  if (Marks(mnemonic) > 1) Broken("more than one mnemonic marked", caption, mnemonic);

  if (!g_utf8_validate(caption.data(), static_cast<gssize>(caption.size()), nullptr)) return 0;
  gtk_label_set_text_with_mnemonic(GTK_LABEL(label), mnemonic.c_str());
  const std::string seen = gtk_label_get_text(GTK_LABEL(label));
  if (seen != shown) Broken("GTK shows another text than the displayed caption", caption, seen);
  return 0;
}
