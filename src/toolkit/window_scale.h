#pragma once

#include <gdk/gdk.h>

namespace toolkit {

// How many times its pixels the program draws its layout, from 1 to `largest`. GTK 2 draws
// nothing larger by itself: there it is the desktop's window scale, GDK_SCALE where that holds
// such a number, else the XSETTINGS manager's Gdk/WindowScalingFactor for `screen`, else 1.
// GTK 3 draws the whole window at the desktop's scale itself: there it is 1.
int DesktopWindowScale(GdkScreen* screen, int largest);

// The scale at which the toolkit draws the program's windows on `screen`, from 1 to `largest`,
// where the program draws its layout at `window_scale` (DesktopWindowScale's): the desktop's
// window scale in both toolkits (GTK 2 through the program's own multiplication, GTK 3 by
// itself). An image the program hands over, such as its icon, is wanted at this scale.
int DrawingScale(GdkScreen* screen, int window_scale, int largest);

// Draws the theme's fonts (the status line's, the message boxes') `scale` times as large as at a
// scale of 1, where the desktop's resolution does not make them so already. Call it before the
// first window is built.
void ScaleThemeFonts(int scale);

}  // namespace toolkit
