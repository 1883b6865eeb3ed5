#include "toolkit/window_scale.h"

// GTK 3 draws every window, its texts and the theme's fonts at the desktop's scale itself.
namespace toolkit {

int DesktopWindowScale(GdkScreen*, int) { return 1; }

int DrawingScale(GdkScreen* screen, int, int largest) {
  const int scale = gdk_window_get_scale_factor(gdk_screen_get_root_window(screen));
  return scale < 1 ? 1 : scale > largest ? largest : scale;
}

void ScaleThemeFonts(int) {}

}  // namespace toolkit
