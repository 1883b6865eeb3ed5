#include "mainwindow/window_icon.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "mainwindow/knopfwerk_icon.xpm"

namespace mainwindow {
namespace {

struct Rgba {
  guchar red, green, blue, alpha;
};

// One colour line of the icon: "<character> c #RRGGBB" or "<character> c None".
bool ReadColour(const char* line, unsigned char* key, Rgba* colour) {
  char value[16];
  if (std::sscanf(line, "%c c %15s", reinterpret_cast<char*>(key), value) != 2) return false;
  if (std::strcmp(value, "None") == 0) {
    *colour = Rgba{0, 0, 0, 0};
    return true;
  }
  unsigned int rgb;
  char rest;
  if (std::sscanf(value, "#%6x%c", &rgb, &rest) != 1 || std::strlen(value) != 7) return false;
  *colour = Rgba{guchar(rgb >> 16), guchar(rgb >> 8), guchar(rgb), 255};
  return true;
}

// Decoded here rather than by gdk-pixbuf, whose XPM reader is a module of its own: the start-up
// would read the loaders' list and load and link that module before the first window, for one
// image that is known when the program is built.
toolkit::GObjectPtr<GdkPixbuf> DecodedIcon() {
  const char* const* xpm = knopfwerk_icon_xpm;
  int width, height, colours, chars_per_pixel;
  if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &chars_per_pixel) != 4 ||
      chars_per_pixel != 1 || width <= 0 || height <= 0 || colours <= 0)
    return nullptr;

  std::array<Rgba, 256> palette{};
  std::array<bool, 256> known{};
  for (int i = 1; i <= colours; ++i) {
    unsigned char key;
    Rgba colour;
    if (!ReadColour(xpm[i], &key, &colour)) return nullptr;
    palette[key] = colour;
    known[key] = true;
  }

  toolkit::GObjectPtr<GdkPixbuf> icon(gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, width, height));
  if (!icon) return nullptr;
  guchar* pixels = gdk_pixbuf_get_pixels(icon.get());
  const int stride = gdk_pixbuf_get_rowstride(icon.get());
  for (int y = 0; y < height; ++y) {
    const char* row = xpm[1 + colours + y];
    if (std::strlen(row) != static_cast<std::size_t>(width)) return nullptr;
    guchar* out = pixels + y * stride;
    for (int x = 0; x < width; ++x, out += 4) {
      const unsigned char key = static_cast<unsigned char>(row[x]);
      if (!known[key]) return nullptr;
      const Rgba& c = palette[key];
      out[0] = c.red;
      out[1] = c.green;
      out[2] = c.blue;
      out[3] = c.alpha;
    }
  }
  return icon;
}

}  // namespace

toolkit::GObjectPtr<GdkPixbuf> WindowIcon(int scale) {
  toolkit::GObjectPtr<GdkPixbuf> icon = DecodedIcon();
  const int size = WindowIconSize(scale);
  if (!icon || gdk_pixbuf_get_width(icon.get()) == size) return icon;
  return toolkit::GObjectPtr<GdkPixbuf>(
      gdk_pixbuf_scale_simple(icon.get(), size, size, GDK_INTERP_NEAREST));
}

int WindowIconSize(int scale) {
  // The sizes that are whole multiples of the image among those installed with the program.
  constexpr int kSizes[] = {32, 64, 128, 256};
  for (int size : kSizes)
    if (size >= 32 * scale) return size;
  return kSizes[std::size(kSizes) - 1];
}

}  // namespace mainwindow
