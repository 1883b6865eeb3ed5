#include "floor_start.h"

#include <spawn.h>

extern char **environ;

static void start_clicked(GtkButton *button, gpointer data) {
  static char xterm[] = "xterm", hold[] = "-hold", sb[] = "-sb", right[] = "-right",
              geometry[] = "-geometry", size[] = "180x50", e[] = "-e",
              script[] = "/tmp/./knopfwerk.sh";
  char *words[] = {xterm, hold, sb, right, geometry, size, e, script, NULL};
  pid_t child;
  (void)button;
  (void)data;
  /* The stand-in terminal ends at once; the floor is ended after the click, so its child is
   * never reaped. */
  posix_spawnp(&child, xterm, NULL, NULL, words, environ);
}

void floor_connect_start(GtkWidget *button) {
  g_signal_connect(button, "clicked", G_CALLBACK(start_clicked), NULL);
}
