#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <string>
#include <vector>

#include "support/scoped_environment.h"

// What the tests ask of the toolkit where GTK 2 and GTK 3 answer through different calls; each
// toolkit has its own file of these (support/gtk2/toolkit_probe.cpp, support/gtk3/...), chosen by
// the build. The tests themselves expect the same of both.
namespace testing_support {

// How many pixels of the screen one pixel of `widget`'s sizes covers: GTK 3 draws a window at the
// desktop's scale itself, GTK 2 draws the pixels it is given.
int DevicePixelsPerPixel(GtkWidget* widget);

// What GTK writes when the X display goes while the window is open, before the program ends with
// status 1: GTK 2 names the "Fatal IO error"; GTK 3 ends without a word (empty).
std::string LostDisplayReport();

// Where the program leaves the desktop's scale and resolution to the toolkit (GTK 3, which
// reads both from the desktop itself and multiplies the window by its scale), why; GTK 2 reads
// the scale through the program and doubles nothing by itself: none there.
std::optional<std::string> ScaleLeftToTheToolkit();

// Where no theme can cut a caption (GTK 3 gives a button at least the height of its caption's
// line, so a theme's thick frame makes the button taller instead), why; none with GTK 2, which
// gives the button the layout's size whatever its theme asks.
std::optional<std::string> ButtonsGrowForTheirCaption();

// Returns once `widget`'s window has laid out and drawn what changed: GTK 2 does so in the
// events pending, GTK 3 on the next tick of the window's frame clock.
void WaitUntilDrawn(GtkWidget* widget);

// What `widget`'s window shows, read back from the X server once everything pending is drawn:
// a rectangle in device pixels relative to the widget.
class ScreenShot {
 public:
  ScreenShot(GtkWidget* widget, int width, int height);
  ~ScreenShot();
  ScreenShot(const ScreenShot&) = delete;
  ScreenShot& operator=(const ScreenShot&) = delete;
  bool Taken() const { return pixbuf_ != nullptr; }
  // Red, green and blue at (x, y); empty outside the shot.
  std::vector<int> Pixel(int x, int y) const;

 private:
  GdkPixbuf* pixbuf_ = nullptr;
};

// Red, green and blue, 0 to 255, of the background that `widget`'s style gives it in `state`.
std::vector<int> StyleBackground(GtkWidget* widget, GtkStateType state);

// What a control's theme keeps on each side between its allocation and its inside: a button's
// frame (without the room it keeps around its caption), a frame's line.
struct Sides {
  int left, right, top, bottom;
};
Sides FrameSides(GtkWidget* widget);

// The room a label keeps around its text inside its allocation, on each side.
Sides LabelPadding(GtkWidget* label);

// A theme of a button's frame and the room inside it, in pixels on each side: the frame's line
// (`frame_x` on the left and right, `frame_y` top and bottom), the room between the frame and
// the caption, and the focus line with its padding. GTK 3 draws the focus line over the content:
// there it takes no room.
struct ButtonTheme {
  int frame_x = -1, frame_y = -1;  // -1: the theme's own
  int inner_left = -1, inner_right = -1, inner_top = -1, inner_bottom = -1;
  int focus_line = -1, focus_padding = -1;
};
// Gives `theme` to the buttons built while it lasts whose names begin with Prefix(), as a theme
// would: below what the program sets.
class ButtonThemeScope {
 public:
  explicit ButtonThemeScope(const ButtonTheme& theme);
  ~ButtonThemeScope();
  ButtonThemeScope(const ButtonThemeScope&) = delete;
  ButtonThemeScope& operator=(const ButtonThemeScope&) = delete;
  const std::string& Prefix() const { return prefix_; }

 private:
  std::string prefix_;
  void* provider_ = nullptr;
};

// Opens the windows built from now on at window scale `s`, as GDK_SCALE=s at the start would:
// GDK_SCALE is set in `environment` (for GTK 2, which the program reads when it builds its window),
// and GTK 3's display, which read the variable when it opened, takes the scale too.
void UseWindowScale(ScopedEnvironment& environment, int s);

// The window scale that a GDK_SCALE of "2.5" gives the program: GTK 2's build reads only a whole
// number there and keeps 1; GTK 3 reads the number itself and takes its whole part.
int ScaleOfAFractionalGdkScale();

// Activates the key binding of Escape on `widget`, as the key would.
void ActivateEscapeBinding(GtkWidget* widget);

}  // namespace testing_support
