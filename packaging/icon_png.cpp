// Turns the program's window icon (src/mainwindow/window_icon.cpp) into the PNGs that the
// desktop shows in its menus and software centres, so that all of them come from the one image.
// The 32-pixel image is pixel art: sizes that are whole multiples of it repeat each pixel (they
// stay crisp); the other sizes are smoothed from it.
//
//   knopfwerk_icon_png SIZE OUT.png     writes the icon SIZE pixels square as a PNG
//   knopfwerk_icon_png --compare FILE   exits 0 if FILE holds exactly the pixels of the icon at
//                                       FILE's size
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "mainwindow/window_icon.h"

namespace {

// The image the program's window shows.
GdkPixbuf* IconPixbuf(int size) {
  GdkPixbuf* icon = mainwindow::WindowIcon(1).release();
  if (!icon) {
    std::fprintf(stderr, "knopfwerk_icon_png: the icon cannot be made\n");
    return nullptr;
  }
  const int own = gdk_pixbuf_get_width(icon);
  if (size == own) return icon;
  const GdkInterpType how = size % own == 0 ? GDK_INTERP_NEAREST : GDK_INTERP_HYPER;
  GdkPixbuf* scaled = gdk_pixbuf_scale_simple(icon, size, size, how);
  g_object_unref(icon);
  return scaled;
}

int Write(int size, const char* path) {
  GdkPixbuf* icon = IconPixbuf(size);
  if (!icon) return 1;
  GError* error = nullptr;
  const gboolean saved = gdk_pixbuf_save(icon, path, "png", &error, nullptr);
  g_object_unref(icon);
  if (!saved) {
    std::fprintf(stderr, "knopfwerk_icon_png: %s: %s\n", path, error->message);
    g_error_free(error);
    return 1;
  }
  return 0;
}

// Pixel by pixel, fully transparent pixels counting as equal whatever their colour channels.
int Compare(const char* path) {
  GError* error = nullptr;
  GdkPixbuf* file = gdk_pixbuf_new_from_file(path, &error);
  if (!file) {
    std::fprintf(stderr, "knopfwerk_icon_png: %s: %s\n", path, error->message);
    g_error_free(error);
    return 1;
  }
  GdkPixbuf* icon = IconPixbuf(gdk_pixbuf_get_width(file));
  if (!icon) {
    g_object_unref(file);
    return 1;
  }
  int status = 0;
  const int width = gdk_pixbuf_get_width(icon);
  const int height = gdk_pixbuf_get_height(icon);
  if (gdk_pixbuf_get_width(file) != width || gdk_pixbuf_get_height(file) != height) {
    std::fprintf(stderr, "knopfwerk_icon_png: %s is %dx%d, the icon is %dx%d\n", path,
                 gdk_pixbuf_get_width(file), gdk_pixbuf_get_height(file), width, height);
    status = 1;
  } else {
    GdkPixbuf* a = gdk_pixbuf_add_alpha(icon, FALSE, 0, 0, 0);
    GdkPixbuf* b = gdk_pixbuf_add_alpha(file, FALSE, 0, 0, 0);
    int differing = 0;
    for (int y = 0; y < height; ++y) {
      const guchar* row_a = gdk_pixbuf_get_pixels(a) + y * gdk_pixbuf_get_rowstride(a);
      const guchar* row_b = gdk_pixbuf_get_pixels(b) + y * gdk_pixbuf_get_rowstride(b);
      for (int x = 0; x < width; ++x) {
        const guchar* pa = row_a + 4 * x;
        const guchar* pb = row_b + 4 * x;
        const bool same = pa[3] == pb[3] && (pa[3] == 0 || std::memcmp(pa, pb, 3) == 0);
        if (!same && differing++ < 5) {
          std::fprintf(stderr,
                       "knopfwerk_icon_png: %s at (%d,%d): %02x%02x%02x/%02x, the icon has "
                       "%02x%02x%02x/%02x\n",
                       path, x, y, pb[0], pb[1], pb[2], pb[3], pa[0], pa[1], pa[2], pa[3]);
        }
      }
    }
    if (differing) {
      std::fprintf(stderr, "knopfwerk_icon_png: %s: %d pixels differ from the icon\n", path,
                   differing);
      status = 1;
    }
    g_object_unref(a);
    g_object_unref(b);
  }
  g_object_unref(icon);
  g_object_unref(file);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--compare") == 0) return Compare(argv[2]);
  if (argc == 3) {
    const int size = std::atoi(argv[1]);
    if (size >= 8 && size <= 1024) return Write(size, argv[2]);
  }
  std::fprintf(stderr, "usage: knopfwerk_icon_png SIZE OUT.png | --compare FILE\n");
  return 2;
}
