/* Start in the floors: the click launches the terminal as knopfwerk's Start launches it, with
 * posix_spawnp and the same words, but writes no script first, so that Start's latency has a
 * floor in the same run. */
#pragma once
#include <gtk/gtk.h>

void floor_connect_start(GtkWidget *button);
