#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>

#include "mainwindow/window_icon.h"
#include "toolkit/application.h"

// The window tests run in the process, against the X server that the test command started.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // A death test starts this binary again; fork alone would share the X connection.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Listing the cases (ctest does, to register each) needs no X server.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  if (!std::getenv("DISPLAY")) {
    std::fprintf(stderr, "window tests need the test command's own X server (DISPLAY unset)\n");
    return 1;
  }
  signal(SIGCHLD, SIG_DFL);
  // The keys and clicks a test sends (gdk_test_simulate_*) are core X events, which GTK 3 reads
  // only where it is told to take the core devices' events; GTK 2 reads nothing else.
  setenv("GDK_CORE_DEVICE_EVENTS", "1", 0);
  toolkit::SetApplicationTitle("knopfwerk");
  toolkit::InitApplication(&argc, &argv, mainwindow::WindowIcon().get());
  return RUN_ALL_TESTS();
}
