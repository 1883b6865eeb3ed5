#include "toolkit/window_scale.h"

// GTK 3 draws every window, its texts and the theme's fonts at the desktop's scale itself.
namespace toolkit {

int DesktopWindowScale(GdkScreen*, int) { return 1; }

void ScaleThemeFonts(int) {}

}  // namespace toolkit
