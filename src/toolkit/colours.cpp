/*
 * Converts colours to GDK's 16-bit channels and paints widget backgrounds with them.
 */
#include "toolkit/colours.h"

namespace toolkit {

GdkColor ToGdkColor(Rgb rgb) {
  GdkColor color{};
  // 257 takes 255 to 65535, full intensity; 256 would stop at 65280.
  color.red = static_cast<guint16>(rgb.red * 257);
  color.green = static_cast<guint16>(rgb.green * 257);
  color.blue = static_cast<guint16>(rgb.blue * 257);
  return color;
}

void SetBackground(GtkWidget* widget, Rgb rgb, std::initializer_list<GtkStateType> states) {
  const GdkColor color = ToGdkColor(rgb);
  for (GtkStateType state : states) gtk_widget_modify_bg(widget, state, &color);
}

}  // namespace toolkit
