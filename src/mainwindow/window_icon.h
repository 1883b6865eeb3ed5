#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "toolkit/gobject_ptr.h"

namespace mainwindow {

// The program's 32 x 32, 16-colour icon, the window's and the application's.
toolkit::GObjectPtr<GdkPixbuf> WindowIcon();

}  // namespace mainwindow
