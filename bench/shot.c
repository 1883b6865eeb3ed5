/* Writes a part of the screen to a PNG file, as it stands, and optionally enlarged.
 *
 *   knopfwerk_bench_shot X Y WIDTH HEIGHT SCALE FILE.png
 *
 * Takes the rectangle of the root window of $DISPLAY; with SCALE above 1 every pixel becomes a
 * SCALE x SCALE square, so that the letters' pixels can be seen one by one. */
#include <gtk/gtk.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv) {
  int x, y, width, height, scale;
  GdkPixbuf *shot, *out;
  GError *error = NULL;
  if (argc != 7) {
    fprintf(stderr, "usage: %s X Y WIDTH HEIGHT SCALE FILE.png\n", argv[0]);
    return 2;
  }
  gtk_init(&argc, &argv);
  x = atoi(argv[1]);
  y = atoi(argv[2]);
  width = atoi(argv[3]);
  height = atoi(argv[4]);
  scale = atoi(argv[5]);
  if (width < 1 || height < 1 || scale < 1) {
    fprintf(stderr, "knopfwerk_bench_shot: width, height and scale must be positive\n");
    return 2;
  }
  shot = gdk_pixbuf_get_from_drawable(NULL, gdk_get_default_root_window(), NULL, x, y, 0, 0,
                                      width, height);
  if (!shot) {
    fprintf(stderr, "knopfwerk_bench_shot: the rectangle is not on the screen\n");
    return 1;
  }
  out = scale == 1 ? g_object_ref(shot)
                   : gdk_pixbuf_scale_simple(shot, width * scale, height * scale,
                                             GDK_INTERP_NEAREST);
  if (!gdk_pixbuf_save(out, argv[6], "png", &error, NULL)) {
    fprintf(stderr, "knopfwerk_bench_shot: %s\n", error->message);
    return 1;
  }
  g_object_unref(out);
  g_object_unref(shot);
  return 0;
}
