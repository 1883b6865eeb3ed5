#pragma once

#include <gdk/gdk.h>

#include <optional>

#include "toolkit/work_area.h"

namespace toolkit {

// The desktop's work area for its current desktop, as the root window's _NET_WORKAREA and
// _NET_CURRENT_DESKTOP announce it on the X display of `screen` (an X display only), in the X
// screen's pixels. GDK 2 has no call for it, and GDK 3 reads it only where a window manager
// announces that it keeps it, which a bare X server's root does not. Any client may set these
// properties: a desktop number without an area, a list that is not whole areas, or an area that
// is empty or leaves `whole` is no work area.
std::optional<Rect> DesktopWorkArea(GdkScreen* screen, const Rect& whole);

}  // namespace toolkit
