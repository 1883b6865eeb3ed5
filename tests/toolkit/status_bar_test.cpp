#include "toolkit/status_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "support/status_label.h"

namespace {

void CountChange(GObject*, GParamSpec*, gpointer count) { ++*static_cast<int*>(count); }

// The bar is as high as one line of its font, whatever it shows; and measuring it leaves what it
// shows alone: its label is not set, so a screen reader hears of no text change.
TEST(StatusBar, HeightIsOneLineOfItsFontWhateverItShowsAndMeasuringChangesNothing) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* bar = toolkit::CreateStatusBar(800);
  gtk_container_add(GTK_CONTAINER(window), gtk_widget_get_parent(bar));
  GtkWidget* label = testing_support::StatusLabelOf(bar);
  ASSERT_NE(label, nullptr);
  const int height = toolkit::StatusBarHeight(bar, 0);
  EXPECT_GT(height, 0);

  const std::string texts[] = {
      "Programm knopfwerk gestartet. Die Voreinstellungen sind optimal!",
      // Letters that fall back to fonts whose lines are taller than the bar's font's.
      "Befehl in \"ls \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80\" ge\xC3\xA4ndert.",
      "zwei\nZeilen",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    toolkit::SetStatusBarText(bar, text);
    int changes = 0;
    const gulong handler =
        g_signal_connect(label, "notify::label", G_CALLBACK(CountChange), &changes);
    EXPECT_EQ(toolkit::StatusBarHeight(bar, 0), height);
    g_signal_handler_disconnect(label, handler);
    EXPECT_EQ(changes, 0) << "measuring the bar set its label's text";
    EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(label)), text.c_str());
  }
  EXPECT_EQ(toolkit::StatusBarHeight(bar, height + 7), height + 7)
      << "the least height was not kept";
  gtk_widget_destroy(window);
}

}  // namespace
