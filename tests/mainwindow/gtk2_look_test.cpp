#include <gtest/gtest.h>

#include <vector>

#include "mainwindow/window_places.h"
#include "support/window_fixture.h"

// What only the GTK 2 build has or derives.
namespace {

using window_places::kBevelDark;
using window_places::kBevelLight;
using testing_support::WindowTest;
using window_places::kGreen;

std::vector<int> Rgb(const GdkColor& c) { return {c.red >> 8, c.green >> 8, c.blue >> 8}; }

TEST_F(WindowTest, Gtk2StatusBarHasASizeGrip) {
  OpenWindow();
  EXPECT_TRUE(gtk_statusbar_get_has_resize_grip(GTK_STATUSBAR(Widget("StatusBar"))));
}

// The bevel's shades that every build draws are GTK 2's own shading of the panel's green.
TEST_F(WindowTest, Gtk2PanelStyleShadesTheGreenIntoTheBevelsLightAndDark) {
  OpenWindow();
  const GtkStyle* style = gtk_widget_get_style(Widget("PanelComputer"));
  EXPECT_EQ(Rgb(style->bg[GTK_STATE_NORMAL]), kGreen);
  EXPECT_EQ(Rgb(style->light[GTK_STATE_NORMAL]), kBevelLight);
  EXPECT_EQ(Rgb(style->dark[GTK_STATE_NORMAL]), kBevelDark);
}

}  // namespace
