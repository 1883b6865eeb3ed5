#include "mainwindow/window_icon.h"

#include "mainwindow/knopfwerk_icon.xpm"

namespace mainwindow {

toolkit::GObjectPtr<GdkPixbuf> WindowIcon() {
  return toolkit::GObjectPtr<GdkPixbuf>(
      gdk_pixbuf_new_from_xpm_data(const_cast<const char**>(knopfwerk_icon_xpm)));
}

}  // namespace mainwindow
