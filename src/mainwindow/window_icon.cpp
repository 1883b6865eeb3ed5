#include "mainwindow/window_icon.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <memory>

namespace mainwindow {
namespace {

constexpr int kSide = 32;

// The icon is compiled in as its pixels rather than read through one of gdk-pixbuf's image
// loaders: those are modules that a release may leave out (XPM is no longer built by default)
// or, in newer releases, decode in a sandboxed process of their own.
//
// The picture, one character a pixel; kColours says which colour each character stands for.
// clang-format off
constexpr const char* kRows[kSide] = {
    "                                ",
    " .............................. ",
    " .wwwwwwwwwwwwwwwwwwwwwwwwwwww. ",
    " .wggggggggggggggggggggggggggG. ",
    " .wggggggggggggggggggggggggggG. ",
    " .wggwwwwwdgwwwwwdgg........gG. ",
    " .wggwbbbbdgwbbbbdgg.tttttt.gG. ",
    " .wggwbbbbdgwbbbbdgg.tttttt.gG. ",
    " .wggddddddgddddddgg.tptttt.gG. ",
    " .wggggggggggggggggg.ttpttt.gG. ",
    " .wggwwwwwdgwwwwwdgg.tptppt.gG. ",
    " .wggwbbbbdgwbbbbdgg.tttttt.gG. ",
    " .wggwbbbbdgwbbbbdgg.tttttt.gG. ",
    " .wggddddddgddddddgg.tttttt.gG. ",
    " .wggggggggggggggggg.tttttt.gG. ",
    " .wggwwwwwdgwwwwwdgg.tttttt.gG. ",
    " .wggwbbbbdgwbbbbdgg.tttttt.gG. ",
    " .wggwbbbbdgwbbbbdgg.tttttt.gG. ",
    " .wggddddddgddddddgg........gG. ",
    " .wggggggggggggggggggggggggggG. ",
    " .wggggggggggggggggggggggggggG. ",
    " .wgg.......................gG. ",
    " .wgg.ccccccccccccccccccccc.gG. ",
    " .wgg.......................gG. ",
    " .wggggggggggggggggggggggggggG. ",
    " .wggwwwwwwwwwGggwwwwwwwwwRggG. ",
    " .wggwppppppppGggwrrrrrrrrRggG. ",
    " .wggGGGGGGGGGGggRRRRRRRRRRggG. ",
    " .wggggggggggggggggggggggggggG. ",
    " .wGGGGGGGGGGGGGGGGGGGGGGGGGGG. ",
    " .............................. ",
    "                                ",
};
// clang-format on

struct Colour {
  char key;
  guint8 red, green, blue, alpha;
};
// clang-format off
constexpr Colour kColours[] = {
    {' ', 0x00, 0x00, 0x00, 0},  // transparent
    {'.', 0x00, 0x00, 0x00, 255},
    {'G', 0x6A, 0x9A, 0x6A, 255},
    {'R', 0x8C, 0x20, 0x20, 255},
    {'b', 0xD4, 0xD0, 0xC8, 255},
    {'c', 0xFF, 0xFB, 0xF0, 255},
    {'d', 0x80, 0x80, 0x80, 255},
    {'g', 0xC0, 0xDC, 0xC0, 255},
    {'p', 0x3C, 0xDC, 0x3C, 255},
    {'r', 0xC8, 0x3C, 0x3C, 255},
    {'t', 0x1E, 0x1E, 0x1E, 255},
    {'w', 0xFF, 0xFF, 0xFF, 255},
};
// clang-format on
static_assert(std::size(kColours) <= 16, "the icon is a 16-colour image");

// The colour that `key` stands for; a character missing from kColours stops the build.
constexpr Colour ColourOf(char key) {
  for (const Colour& colour : kColours)
    if (colour.key == key) return colour;
  throw "a character of the icon that kColours does not name";
}

constexpr bool RowsAreWhole() {
  for (const char* row : kRows) {
    int length = 0;
    while (row[length] != '\0') ++length;
    if (length != kSide) return false;
  }
  return true;
}
static_assert(RowsAreWhole(), "every row of the icon is kSide pixels long");

constexpr int kStride = 4 * kSide;
constexpr int kBytes = kStride * kSide;

// The picture as gdk-pixbuf's RGBA rows, made when the program is built.
constexpr std::array<guint8, kBytes> Pixels() {
  std::array<guint8, kBytes> pixels{};
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const Colour colour = ColourOf(kRows[y][x]);
      const std::size_t at = std::size_t(y) * kStride + 4 * x;
      pixels[at] = colour.red;
      pixels[at + 1] = colour.green;
      pixels[at + 2] = colour.blue;
      pixels[at + 3] = colour.alpha;
    }
  return pixels;
}
constexpr std::array<guint8, kBytes> kPixels = Pixels();

}  // namespace

toolkit::GObjectPtr<GdkPixbuf> WindowIcon(int scale) {
  const toolkit::BytesPtr bytes(
      g_bytes_new_static(kPixels.data(), kPixels.size()));
  toolkit::GObjectPtr<GdkPixbuf> icon(
      gdk_pixbuf_new_from_bytes(bytes.get(), GDK_COLORSPACE_RGB, TRUE, 8, kSide, kSide, kStride));
  const int size = WindowIconSize(scale);
  if (!icon || size == kSide) return icon;
  return toolkit::GObjectPtr<GdkPixbuf>(
      gdk_pixbuf_scale_simple(icon.get(), size, size, GDK_INTERP_NEAREST));
}

int WindowIconSize(int scale) {
  // The sizes that are whole multiples of the image among those installed with the program.
  constexpr int kSizes[] = {32, 64, 128, 256};
  for (int size : kSizes)
    if (size >= kSide * scale) return size;
  return kSizes[std::size(kSizes) - 1];
}

}  // namespace mainwindow
