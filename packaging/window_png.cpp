// Writes what an X window shows as a PNG: the picture of the window at the top of the README
// (scripts/screenshot.sh starts the program and calls this).
//
//   knopfwerk_window_png WINDOW-ID OUT.png     (decimal or 0x hex, as xdotool prints it)
#include <gdk/gdk.h>

#include <cstdio>

#include "window_id.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: knopfwerk_window_png WINDOW-ID OUT.png\n");
    return 2;
  }
  const unsigned long id = ParseWindowId(argv[1]);
  if (id == 0) {
    std::fprintf(stderr, "knopfwerk_window_png: not a window id: %s\n", argv[1]);
    return 2;
  }
  if (!gdk_init_check(&argc, &argv)) {
    std::fprintf(stderr, "knopfwerk_window_png: cannot open the display\n");
    return 1;
  }
  GdkWindow* window = gdk_window_foreign_new(static_cast<GdkNativeWindow>(id));
  if (!window) {
    std::fprintf(stderr, "knopfwerk_window_png: no window %s\n", argv[1]);
    return 1;
  }
  int width = 0;
  int height = 0;
  gdk_drawable_get_size(window, &width, &height);
  GdkPixbuf* picture =
      gdk_pixbuf_get_from_drawable(nullptr, window, nullptr, 0, 0, 0, 0, width, height);
  g_object_unref(window);
  if (!picture) {
    std::fprintf(stderr, "knopfwerk_window_png: window %s cannot be read\n", argv[1]);
    return 1;
  }
  GError* error = nullptr;
  const gboolean saved = gdk_pixbuf_save(picture, argv[2], "png", &error, nullptr);
  g_object_unref(picture);
  if (!saved) {
    std::fprintf(stderr, "knopfwerk_window_png: %s: %s\n", argv[2], error->message);
    g_error_free(error);
    return 1;
  }
  return 0;
}
