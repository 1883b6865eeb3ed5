#pragma once

#include <gdk/gdk.h>

namespace toolkit {

// The whole-number scale at which the desktop asks for windows to be drawn, from 1 to `largest`:
// GDK_SCALE where it holds such a number, else the XSETTINGS manager's Gdk/WindowScalingFactor
// for `screen`, else 1. GTK 2 draws nothing larger by itself; the caller multiplies its layout.
int DesktopWindowScale(GdkScreen* screen, int largest);

}  // namespace toolkit
