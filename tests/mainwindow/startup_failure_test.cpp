#include <gtest/gtest.h>

#include "runner/script_file.h"
#include "runner/script_path.h"
#include "support/expected_texts.h"
#include "support/window_fixture.h"
#include "toolkit/status_bar.h"

namespace {

using testing_support::Answer;
using testing_support::DialogAnswerer;

TEST(StartupFailure, MissingChmodIsReportedBeforeTheWindowWhichThenOpensWithoutGreeting) {
  testing_support::ScriptPathGuard guard;
  testing_support::TempDir no_chmod;
  testing_support::ScopedEnvironment environment;
  environment.Set("PATH", no_chmod.Path());
  {
    DialogAnswerer answers({Answer::Press("gtk-ok")});
    TFormknopfwerk form;
    ASSERT_EQ(answers.Seen().size(), 1u) << "no report";
    const auto& report = answers.Seen()[0];
    EXPECT_EQ(report.title, "knopfwerk");
    EXPECT_EQ(report.kind, GTK_MESSAGE_ERROR);
    EXPECT_EQ(report.text.substr(0, report.text.find('\n')), "Executable not found: \"chmod\".");
    EXPECT_FALSE(report.main_window_visible) << "the window showed before the report";

    form.Show();
    testing_support::PumpUntil([&] { return gtk_widget_get_mapped(form.Window()); });
    EXPECT_EQ(toolkit::StatusBarText(form.Control("StatusBar")), "")
        << "the greeting was not skipped";
    EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(form.Control("EditBefehl"))), "man man");
    EXPECT_FALSE(gtk_widget_is_sensitive(form.Control("ButtonAbbruch")));
    EXPECT_EQ(testing_support::ReadFile(runner::kScriptPath), testing_support::kStartupForm);
  }
}

class PanelPaint : public testing_support::WindowTest {};

TEST_F(PanelPaint, PanelIsPaintedGreenWithAOnePixelRaisedBevel) {
  OpenWindow();
  GtkWidget* panel = Widget("PanelComputer");
  testing_support::SyncAndPump();
  gdk_window_process_all_updates();
  GdkPixbuf* shot = gdk_pixbuf_get_from_drawable(nullptr, gtk_widget_get_window(panel), nullptr, 0,
                                                 0, 0, 0, 1280, 620);
  ASSERT_NE(shot, nullptr);
  auto pixel = [&](int x, int y) {
    const guchar* p = gdk_pixbuf_get_pixels(shot) + y * gdk_pixbuf_get_rowstride(shot) +
                      x * gdk_pixbuf_get_n_channels(shot);
    return std::vector<int>{p[0], p[1], p[2]};
  };
  auto rgb = [](const GdkColor& c) {
    return std::vector<int>{c.red >> 8, c.green >> 8, c.blue >> 8};
  };
  GtkStyle* style = gtk_widget_get_style(panel);
  EXPECT_EQ(pixel(700, 450), (std::vector<int>{192, 220, 192})) << "the free panel is not green";
  EXPECT_EQ(pixel(1, 1), (std::vector<int>{192, 220, 192})) << "the bevel is wider than a pixel";
  EXPECT_EQ(pixel(0, 300), rgb(style->light[GTK_STATE_NORMAL])) << "left edge";
  EXPECT_EQ(pixel(640, 0), rgb(style->light[GTK_STATE_NORMAL])) << "top edge";
  EXPECT_EQ(pixel(1279, 300), rgb(style->dark[GTK_STATE_NORMAL])) << "right edge";
  EXPECT_NE(rgb(style->light[GTK_STATE_NORMAL]), rgb(style->dark[GTK_STATE_NORMAL]));
  g_object_unref(shot);
}

}  // namespace
