// Writes what an X window shows as a PNG: the picture of the window at the top of the README
// (scripts/screenshot.sh starts the program and calls this). Xlib reads the window, gdk-pixbuf
// writes the file, so the tool is the same for either toolkit's build.
//
//   knopfwerk_window_png WINDOW-ID OUT.png     (decimal or 0x hex, as xdotool prints it)
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <memory>

#include "window_id.h"

// Xlib's macros (None, Bool, ...) come after everything they could clash with.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

struct CloseDisplay {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
struct DestroyImage {
  void operator()(XImage* image) const { XDestroyImage(image); }
};
struct Unref {
  void operator()(GdkPixbuf* picture) const { g_object_unref(picture); }
};

// The position of a colour mask's lowest bit and its width, as in 0x00ff0000: 16 and 8.
void MaskShape(unsigned long mask, int* shift, int* bits) {
  *shift = 0;
  *bits = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++*shift;
  }
  while (mask & 1) {
    mask >>= 1;
    ++*bits;
  }
}

unsigned char Part(unsigned long pixel, unsigned long mask) {
  int shift = 0, bits = 0;
  MaskShape(mask, &shift, &bits);
  if (bits == 0) return 0;
  const unsigned long value = (pixel & mask) >> shift, largest = (1ul << bits) - 1;
  return static_cast<unsigned char>(value * 255 / largest);
}

}  // namespace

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
  const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
  if (!display) {
    std::fprintf(stderr, "knopfwerk_window_png: cannot open the display\n");
    return 1;
  }
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display.get(), id, &attributes) || attributes.map_state != IsViewable) {
    std::fprintf(stderr, "knopfwerk_window_png: no window %s on the screen\n", argv[1]);
    return 1;
  }
  const std::unique_ptr<XImage, DestroyImage> image(XGetImage(
      display.get(), id, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap));
  if (!image) {
    std::fprintf(stderr, "knopfwerk_window_png: window %s cannot be read\n", argv[1]);
    return 1;
  }
  const std::unique_ptr<GdkPixbuf, Unref> picture(
      gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, attributes.width, attributes.height));
  guchar* pixels = gdk_pixbuf_get_pixels(picture.get());
  const int stride = gdk_pixbuf_get_rowstride(picture.get());
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long pixel = XGetPixel(image.get(), x, y);
      guchar* p = pixels + y * stride + x * 3;
      p[0] = Part(pixel, image->red_mask);
      p[1] = Part(pixel, image->green_mask);
      p[2] = Part(pixel, image->blue_mask);
    }
  }
  GError* error = nullptr;
  if (!gdk_pixbuf_save(picture.get(), argv[2], "png", &error, nullptr)) {
    std::fprintf(stderr, "knopfwerk_window_png: %s: %s\n", argv[2], error->message);
    g_error_free(error);
    return 1;
  }
  return 0;
}
