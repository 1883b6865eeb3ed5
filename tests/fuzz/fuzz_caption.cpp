// Fuzzes the caption rule against GTK's own reading of the mnemonic text.
//
// Any bytes: no crash, and the mnemonic text marks at most one mnemonic. Valid UTF-8: a GTK label
// given the mnemonic text shows exactly what the accelerator rule shows of the caption, and a
// one-cell command button that fits it (any font the text falls back to, any script) draws it
// inside its frame in both directions unless fitting says it is cut.
// Needs an X server (the test command's own).
#include <gtk/gtk.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolkit/caption_fit.h"
#include "toolkit/mnemonic_caption.h"

namespace {

GtkWidget* label = nullptr;
GtkWidget* area = nullptr;  // a fixed container in a window that is never shown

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

// What the accelerator rule shows of a caption, read from the rule itself: "&&" shows one "&", a
// lone "&" is not shown, everything else shows as it is.
std::string ShownUnderTheRule(const std::string& caption) {
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') {
      shown += caption[i];
    } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
      shown += '&';
      ++i;
    }
  }
  return shown;
}

}  // namespace

// The fonts that a caption falls back to are found through fontconfig, whose patterns stay in its
// own caches until the process ends (GTK 2 never calls FcFini), held by pointers that
// LeakSanitizer cannot follow. The sanitizer build's tests suppress the same library.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  if (!gtk_init_check(argc, argv)) {
    std::fprintf(stderr, "the caption fuzzer needs an X server (DISPLAY)\n");
    std::exit(1);
  }
  label = gtk_label_new(nullptr);
  g_object_ref_sink(label);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  area = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(window), area);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string caption(reinterpret_cast<const char*>(data), size);
  const std::string mnemonic = toolkit::MnemonicLabel(caption);
  if (Marks(mnemonic) > 1) Broken("more than one mnemonic marked", caption, mnemonic);

  if (!g_utf8_validate(caption.data(), static_cast<gssize>(caption.size()), nullptr)) return 0;
  gtk_label_set_text_with_mnemonic(GTK_LABEL(label), mnemonic.c_str());
  const std::string seen = gtk_label_get_text(GTK_LABEL(label));
  if (seen != ShownUnderTheRule(caption))
    Broken("GTK shows another text than the rule shows", caption, seen);

  // A one-cell button of the catalogue, 104 x 25, with the panel font.
  constexpr int kWidth = 104, kHeight = 25;
  GtkWidget* button = gtk_button_new_with_mnemonic(mnemonic.c_str());
  GtkWidget* caption_label = gtk_bin_get_child(GTK_BIN(button));
  gtk_widget_modify_font(caption_label, toolkit::PanelFont(toolkit::kPanelFontPixels).get());
  gtk_widget_set_size_request(button, kWidth, kHeight);
  gtk_fixed_put(GTK_FIXED(area), button, 0, 0);
  const toolkit::CaptionFit fit = toolkit::FitCaption(button, kWidth, kHeight);
  if (fit != toolkit::CaptionFit::Cut) {
    GtkStyle* style = gtk_widget_get_style(button);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(gtk_label_get_layout(GTK_LABEL(caption_label)), &ink, &logical);
    const int width =
        std::max(logical.x + logical.width, ink.x + ink.width) - std::min(logical.x, ink.x);
    const int height =
        std::max(logical.y + logical.height, ink.y + ink.height) - std::min(logical.y, ink.y);
    if (width > kWidth - 2 * style->xthickness || height > kHeight - 2 * style->ythickness)
      Broken("a caption said to fit is larger than its button's inside", caption,
             std::to_string(width) + "x" + std::to_string(height) + " pixels, fit " +
                 std::to_string(static_cast<int>(fit)));
  }
  gtk_widget_destroy(button);
  return 0;
}
