#include "toolkit/application.h"

#include <pango/pangocairo.h>

#include <clocale>
#include <cstdlib>
#include <future>
#include <system_error>
#include <thread>

#include "toolkit/font_configuration.h"
#include "toolkit/owned.h"

namespace toolkit {
namespace {

std::string& Title() {
  static std::string title;
  return title;
}

GtkWindow* main_window = nullptr;

// The start-up notification id the program was started with, until a window takes it.
std::string& PendingStartupId() {
  static std::string id;
  return id;
}

// gtk_init would take DESKTOP_STARTUP_ID out of the environment itself, and by then the font
// configuration is being read in a thread that looks variables up: glibc's unsetenv moves the
// entries of the environment unlocked, so such a lookup could miss one. Taken out here, while
// the program has no other thread; launched programs do not inherit it either way. The id then
// goes to the first window shown (GiveStartupNotification), which is what GDK does with it.
void TakeStartupIdFromEnvironment() {
  const char* id = std::getenv("DESKTOP_STARTUP_ID");
  if (!id || !*id) return;
  if (g_utf8_validate(id, -1, nullptr)) PendingStartupId() = id;
  ::unsetenv("DESKTOP_STARTUP_ID");
}

// Whether gtk_init would change the environment after all: GDK sets GDK_NATIVE_WINDOWS to ""
// where it is set, so that launched programs do not inherit it.
bool ToolkitChangesEnvironment() { return std::getenv("GDK_NATIVE_WINDOWS") != nullptr; }

void ForgetMainWindow(GtkWidget*, gpointer) { main_window = nullptr; }

// The thread that works beside the toolkit's start: it reads the font configuration and makes
// the font map from it, which the toolkit waits for, and then does the program's own work of
// that kind, which nothing waits for. It is joined when the program ends.
class StartThread {
 public:
  StartThread() = default;
  StartThread(const StartThread&) = delete;
  StartThread& operator=(const StartThread&) = delete;
  ~StartThread() {
    if (thread_.joinable()) thread_.join();
  }

  // Answers false where no thread could be made: then nothing of it runs.
  bool Start(bool read_fonts, std::function<void()> then) {
    try {
      thread_ = std::thread([this, read_fonts, then = std::move(then)] {
        if (read_fonts) {
          LoadFontConfiguration();
          // Made here, it starts the thread in which Pango reads the configuration (finding it
          // read) away from the main thread too. Only the main thread uses it, once handed over.
          font_map_.set_value(GObjectPtr<PangoFontMap>(pango_cairo_font_map_new()));
        }
        try {
          if (then) then();
        } catch (...) {
          // Work beside the start is work the program can do without.
        }
      });
    } catch (const std::system_error&) {
      return false;
    }
    return true;
  }

  // Waits for the font map and makes it the calling thread's, which GDK takes for every widget.
  void AwaitFonts() {
    const GObjectPtr<PangoFontMap> font_map = font_map_.get_future().get();
    pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(font_map.get()));
  }

 private:
  std::promise<GObjectPtr<PangoFontMap>> font_map_;
  std::thread thread_;
};

StartThread& BesideStart() {
  static StartThread thread;
  return thread;
}

}  // namespace

void SetApplicationTitle(const std::string& title) {
  Title() = title;
  g_set_application_name(title.c_str());
}

const std::string& ApplicationTitle() { return Title(); }

void InitApplication(int* argc, char*** argv, GdkPixbuf* icon,
                     std::function<void()> beside_start) {
  // The locale is set first, as gtk_init would set it, and gtk_init is told not to set it again:
  // setlocale must not run while the font configuration is read in the thread started below,
  // which parses its numbers in the locale.
  if (!setlocale(LC_ALL, ""))
    g_log("Gtk", G_LOG_LEVEL_WARNING,
          "Locale not supported by C library.\n\tUsing the fallback 'C' locale.");
  gtk_disable_setlocale();
  TakeStartupIdFromEnvironment();
  // The font configuration is read once, the longest step of the start-up before the window
  // (LoadFontConfiguration). It is read, and the font map made from it, in a thread of ours
  // while gtk_init opens the display, which uses no font. No thread may run while the
  // environment changes, so where gtk_init would still change it, the reading comes after it,
  // the font map is made when the first widget needs it, and the thread only then starts, for
  // the other work beside the start.
  //
  // Nothing comes between gtk_init and the program's first own requests to the X server: the
  // server answers them at once while it is busy with the toolkit's, but wakes up slowly for a
  // request a moment later on a virtual machine (a millisecond against a tenth).
  StartThread& thread = BesideStart();
  const bool beside_toolkit = !ToolkitChangesEnvironment();
  if (beside_toolkit && thread.Start(true, std::move(beside_start))) {
    gtk_init(argc, argv);
    thread.AwaitFonts();
  } else {
    gtk_init(argc, argv);
    LoadFontConfiguration();
    if (!beside_toolkit && beside_start) thread.Start(false, std::move(beside_start));
  }
  GList icons{icon, nullptr, nullptr};
  gtk_window_set_default_icon_list(&icons);
}

void SetMainWindow(GtkWindow* window) {
  main_window = window;
  g_signal_connect(window, "destroy", G_CALLBACK(ForgetMainWindow), nullptr);
}

GtkWindow* MainWindow() { return main_window; }

void GiveStartupNotification(GtkWindow* window) {
  std::string& id = PendingStartupId();
  if (id.empty()) return;
  gtk_window_set_startup_id(window, id.c_str());
  id.clear();
}

void TerminateProgram() { std::exit(0); }

}  // namespace toolkit
