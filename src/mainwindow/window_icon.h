#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "toolkit/owned.h"

namespace mainwindow {

// The program's 32 x 32, 16-colour icon, the window's and the application's. At a window scale
// above 1, the icon at the nearest larger of the sizes that the program installs (64, 128, 256
// pixels): each of its pixels repeated, as the installed icons are made from it.
toolkit::GObjectPtr<GdkPixbuf> WindowIcon(int scale = 1);

// The side of the window icon at `scale`, in pixels.
int WindowIconSize(int scale);

}  // namespace mainwindow
