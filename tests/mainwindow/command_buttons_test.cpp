/*
 * Holds the window's command buttons against the catalogue, first in how they look, then in what a
 * press does. Tests that cover every button walk the catalogue and find each widget by its entry's
 * identifier. A press is judged by its traces: command line, caret, selection, status text, abort
 * button, script file and number of terminals. Tests that compare the script file wait for the
 * startup child before they read it.
 */
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/command_catalogue.h"
#include "mainwindow/window_places.h"
#include "runner/script_file.h"
#include "runner/script_path.h"
#include "support/expected_texts.h"
#include "support/toolkit_probe.h"
#include "support/window_fixture.h"
#include "toolkit/command_line.h"
#include "toolkit/owned.h"

namespace {

using catalogue::CommandButton;
using catalogue::CommandButtons;
using testing_support::PumpUntil;
using testing_support::ReadFile;
using window_places::kGreen;

class CommandButtonsTest : public testing_support::WindowTest {
 protected:
  GtkWidget* Edit() { return Widget("EditBefehl"); }
  // Without a selection GTK sets both bounds to the caret, so {0, 0} means nothing selected and
  // the caret at the start. The -1 values would show that nothing was filled in.
  std::pair<int, int> Selection() {
    int start = -1, end = -1;
    gtk_editable_get_selection_bounds(GTK_EDITABLE(Edit()), &start, &end);
    return {start, end};
  }
  int Caret() { return gtk_editable_get_position(GTK_EDITABLE(Edit())); }
};

// What a button's caption shows: the caption as stored, but for the one whose lone "&" marks the
// mnemonic and is not shown.
std::string ShownCaption(const CommandButton& entry) {
  // The blanks on either side of the hidden "&" now meet, hence two of them after "sync".
  if (std::string(entry.identifier) == "Button_sync")
    return "sync  watch -n 1 grep -e Dirty: /proc/meminfo";
  return entry.caption;
}

// Where each button stands and the font of its caption are checked at every window scale
// (window_scale_test); that its caption is read whole, with the other texts of the window
// (texts_shown_whole_test).
TEST_F(CommandButtonsTest, EveryButtonCarriesItsCaptionHintAndColour) {
  OpenWindow();
  // A button of the theme's own, held and released by the test (a floating widget that nobody
  // sinks is never freed).
  const toolkit::GObjectPtr<GtkWidget> plain_button(
      GTK_WIDGET(g_object_ref_sink(gtk_button_new())));
  const std::vector<int> theme_bg =
      testing_support::StyleBackground(plain_button.get(), GTK_STATE_NORMAL);
  // Were the theme's background the same green, a button left uncoloured would pass for a coloured
  // one, so the test stops here.
  ASSERT_NE(theme_bg, kGreen) << "the theme's own buttons cannot show the difference";
  GtkWidget* panel = Widget("PanelComputer");
  // One picture of the whole panel serves all buttons, which is why each place below is taken
  // relative to the panel.
  const testing_support::ScreenShot shot(panel, 1280, 620);
  ASSERT_TRUE(shot.Taken());
  for (const CommandButton& entry : CommandButtons()) {
    SCOPED_TRACE(entry.identifier);
    GtkWidget* button = Widget(entry.identifier);
    ASSERT_TRUE(GTK_IS_BUTTON(button));
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(button));
    EXPECT_EQ(gtk_label_get_text(GTK_LABEL(label)), ShownCaption(entry));
    // GTK hands out a newly allocated copy, freed below. EXPECT_STREQ also takes null: a button
    // without a tooltip matches only an entry whose hint is null.
    gchar* hint = gtk_widget_get_tooltip_text(button);
    EXPECT_STREQ(hint, entry.hint);
    g_free(hint);
    EXPECT_TRUE(gtk_widget_get_visible(button) && gtk_widget_is_sensitive(button));

    // A GTK style keeps one background per state, so a button coloured for the normal state alone
    // would lose its green under the pointer or while pressed.
    for (GtkStateType state :
         {GTK_STATE_NORMAL, GTK_STATE_PRELIGHT, GTK_STATE_ACTIVE, GTK_STATE_SELECTED}) {
      if (entry.background == catalogue::Background::Green) {
        EXPECT_EQ(testing_support::StyleBackground(button, state), kGreen) << "state " << state;
      }
    }
    // As drawn: above the caption, inside the button's frame.
    const testing_support::Box place = testing_support::PlaceIn(button, panel);
    // A button at left 100, top 40 and 80 wide is read at (140, 43).
    const std::vector<int> drawn = shot.Pixel(place.left + place.width / 2, place.top + 3);
    if (entry.background == catalogue::Background::Theme) {
      EXPECT_EQ(testing_support::StyleBackground(button, GTK_STATE_NORMAL), theme_bg);
      EXPECT_NE(drawn, kGreen);
    } else {
      EXPECT_EQ(drawn, kGreen);
    }
  }
  // Destroying drops what GTK holds on the widget; the reference in plain_button keeps the pointer
  // valid until the scope ends.
  gtk_widget_destroy(plain_button.get());
}

TEST_F(CommandButtonsTest, SyncShowsNoAmpersandAndDisplayServerKeepsItsUnderscores) {
  OpenWindow();
  GtkWidget* sync = gtk_bin_get_child(GTK_BIN(Widget("Button_sync")));
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(sync)),
               "sync  watch -n 1 grep -e Dirty: /proc/meminfo");
  // The mnemonic is the character after the "&", here a blank.
  EXPECT_EQ(gtk_label_get_mnemonic_keyval(GTK_LABEL(sync)), static_cast<guint>(GDK_KEY_space));
  GtkWidget* display = gtk_bin_get_child(GTK_BIN(Widget("Button_Displayserver")));
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(display)), "echo $XDG_SESSION_TYPE");
  // GDK_KEY_VoidSymbol is GTK's answer for a label without a mnemonic.
  EXPECT_EQ(gtk_label_get_mnemonic_keyval(GTK_LABEL(display)), static_cast<guint>(GDK_KEY_VoidSymbol))
      << "an underscore became a mnemonic";
}

TEST_F(CommandButtonsTest, SyncsMnemonicIsARealAcceleratorOfTheWindow) {
  TFormknopfwerk& form = OpenWindow();
  GtkWindow* window = GTK_WINDOW(form.Window());
  // The only mnemonic on its key: activating it presses the button, which shows itself pressed
  // for a moment and then clicks.
  EXPECT_TRUE(
      gtk_window_mnemonic_activate(window, GDK_KEY_space, gtk_window_get_mnemonic_modifier(window)));
  // The click follows the activation with a delay, so the loop must run until "man man", the text
  // the window opens with, is gone. If the wait runs out, the comparison below fails.
  PumpUntil([&] { return CommandLine() != "man man"; }, 2000);
  EXPECT_EQ(CommandLine(), "sync & watch -n 1 grep -e Dirty: /proc/meminfo");
}

TEST_F(CommandButtonsTest, EachPressPutsItsCommandAndMessageAndNothingElse) {
  OpenWindow();
  WaitForStartupChild();
  const std::string script = ReadFile(runner::kScriptPath);
  for (const CommandButton& entry : CommandButtons()) {
    SCOPED_TRACE(entry.identifier);
    // Foreign text with characters 2 to 6 selected makes every press start from a state it has to
    // change: text, caret and selection left over from before would all show.
    toolkit::SetEditText(Edit(), "vom Benutzer editiert");
    gtk_editable_select_region(GTK_EDITABLE(Edit()), 2, 6);
    Click(entry.identifier);
    EXPECT_EQ(CommandLine(), entry.Command());
    EXPECT_EQ(Caret(), 0);
    EXPECT_EQ(Selection(), (std::pair<int, int>{0, 0})) << "a selection was left";
    EXPECT_EQ(Status(), testing_support::ExpectedSelectionMessage(entry.identifier, entry.caption));
    EXPECT_FALSE(AbortEnabled());
  }
  // Compared once after the loop, this covers the presses of all buttons together.
  EXPECT_EQ(ReadFile(runner::kScriptPath), script) << "a selection wrote the script file";
  EXPECT_FALSE(Form().Process().ProcessRunning()) << "a selection launched something";
  EXPECT_EQ(TerminalStarts(), 0);
}

TEST_F(CommandButtonsTest, SecondPressKeepsCaretAndSelectionAndAPressAfterAnEditRestores) {
  OpenWindow();
  Click("Button_df");
  // Selects "f -" out of "df -h". Setting the same text anew would lose this selection, so its
  // survival shows that the second press left the edit alone.
  gtk_editable_select_region(GTK_EDITABLE(Edit()), 1, 4);
  Click("Button_df");
  EXPECT_EQ(Selection(), (std::pair<int, int>{1, 4})) << "an unchanged command line was touched";
  EXPECT_EQ(Status(), testing_support::ExpectedSelectionMessage("Button_df", "df -h"));

  gtk_editable_set_position(GTK_EDITABLE(Edit()), -1);
  // The insert position is passed by address: 5 is the end of "df -h", and GTK moves it past the 6
  // inserted bytes to 11.
  int end = 5;
  gtk_editable_insert_text(GTK_EDITABLE(Edit()), " /home", 6, &end);
  EXPECT_EQ(CommandLine(), "df -h /home");
  // Position 8 lies beyond the 5 characters of "df -h", so the caret cannot simply stay where it
  // was when the text is restored.
  gtk_editable_set_position(GTK_EDITABLE(Edit()), 8);
  Click("Button_df");
  EXPECT_EQ(CommandLine(), "df -h");
  EXPECT_EQ(Caret(), 0);
}

TEST_F(CommandButtonsTest, PressWhileATerminalRunsTouchesNeitherLauncherNorAbort) {
  OpenWindow();
  WaitForStartupChild();
  toolkit::SetEditText(Edit(), "df -h");
  Click("BitBtnStart");
  // The terminal must have reported its start before the presses, or the count of 1 at the end
  // would prove nothing.
  ASSERT_TRUE(PumpUntil([&] { return TerminalStarts() == 1; }));
  const pid_t terminal = Form().Process().ChildPid();
  // Read after Start, so it holds the script of the running command, which the presses must not
  // replace.
  const std::string script = ReadFile(runner::kScriptPath);
  for (const CommandButton& entry : CommandButtons()) Click(entry.identifier);
  // The same process id together with an unchanged count of starts rules out that a press ended
  // the terminal and opened another.
  EXPECT_EQ(Form().Process().ChildPid(), terminal);
  EXPECT_TRUE(Form().Process().ProcessRunning());
  EXPECT_TRUE(AbortEnabled());
  EXPECT_EQ(ReadFile(runner::kScriptPath), script);
  EXPECT_EQ(CommandLine(), CommandButtons().back().Command()) << "the last press did not count";
  EXPECT_EQ(TerminalStarts(), 1);
}

}  // namespace
