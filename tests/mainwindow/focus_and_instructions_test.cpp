/*
 * Drives the main window from the keyboard and checks where the focus goes and what the keys leave
 * unchanged. The fixture sends a press and release to the window and pumps the events, after which
 * a test reads the focused widget's name or the instruction box's text. The expected tab stops and
 * lines come from the layout's tables, so a reordered table needs no change here, while the count
 * of 26 lines is fixed in the test. Each test opens the window first, because the helpers look
 * their widgets up in it.
 */
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layout/instruction_text.h"
#include "layout/main_layout.h"
#include "support/key_press.h"
#include "support/window_fixture.h"
#include "toolkit/command_line.h"

namespace {

using testing_support::PumpPending;
using testing_support::PumpUntil;

class FocusAndInstructions : public testing_support::WindowTest {
 protected:
  // A real key press and release, as the keyboard makes them (support/key_press.h).
  void PressKey(guint keyval, GdkModifierType modifiers = GdkModifierType(0)) {
    // Only Shift is passed on; other modifier bits are dropped. A failed assertion leaves this
    // helper alone, so the calling test runs on with the failure recorded.
    ASSERT_TRUE(testing_support::PressKeyAtWindow(Form().Window(), keyval,
                                                  (modifiers & GDK_SHIFT_MASK) != 0));
    testing_support::SyncAndPump();
  }
  std::string FocusName() {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(Form().Window()));
    return focus ? gtk_widget_get_name(focus) : "(none)";
  }
  GtkTextBuffer* Memo() { return gtk_text_view_get_buffer(GTK_TEXT_VIEW(Widget("MemoAnleitung"))); }
  std::string MemoText() {
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(Memo(), &start, &end);
    // GTK returns a newly allocated string, hence the copy and the g_free. FALSE leaves out text
    // hidden by tags.
    gchar* text = gtk_text_buffer_get_text(Memo(), &start, &end, FALSE);
    std::string copy = text;
    g_free(text);
    return copy;
  }
};

// Which controls are tab stops, and where the abort button stands among them, is checked on the
// tables; here the window follows the order they give.
TEST_F(FocusAndInstructions, TabVisitsEveryControlInTabOrderAndWrapsAround) {
  OpenWindow();
  // "Ende / Abbruch" takes its place in the order once a Start has enabled it.
  gtk_widget_set_sensitive(Widget("ButtonAbbruch"), TRUE);
  const std::vector<const char*> order = layout::TabOrder();
  ASSERT_FALSE(order.empty());

  ASSERT_EQ(FocusName(), "PanelComputer");
  std::vector<std::string> visited;
  // One press more than there are stops: with n stops, press 1 lands on the first, press n on the
  // last and press n + 1 on the first again.
  for (std::size_t i = 0; i <= order.size(); ++i) {
    PressKey(GDK_KEY_Tab);
    visited.push_back(FocusName());
  }
  std::vector<std::string> expected(order.begin(), order.end());
  expected.push_back(order.front());  // round again, past the panel
  EXPECT_EQ(visited, expected);

  // The focus stands on the first stop after the wrap, so one step back has to reach the last one.
  PressKey(GDK_KEY_Tab, GDK_SHIFT_MASK);
  EXPECT_EQ(FocusName(), order.back()) << "Shift+Tab goes back round";
}

TEST_F(FocusAndInstructions, InstructionBoxHoldsItsLinesAndStaysReadOnly) {
  OpenWindow();
  const auto& lines = layout::InstructionLines();
  ASSERT_EQ(lines.size(), 26u);
  std::string joined;
  // The line break goes before each line but the first, so 26 lines carry 25 breaks and the text
  // has no empty 27th line.
  for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
  // The lines themselves, with their blanks, are the layout's (layout_tables_test).
  EXPECT_EQ(MemoText(), joined);
  EXPECT_EQ(gtk_text_buffer_get_line_count(Memo()), 26);

  GtkWidget* memo = Widget("MemoAnleitung");
  EXPECT_FALSE(gtk_text_view_get_editable(GTK_TEXT_VIEW(memo)));
  EXPECT_EQ(gtk_text_view_get_wrap_mode(GTK_TEXT_VIEW(memo)), GTK_WRAP_WORD);
  // The memo's direct parent is the scrolled window, which carries the border and the scroll bar
  // policies.
  GtkWidget* frame = gtk_widget_get_parent(memo);
  GtkPolicyType horizontal, vertical;
  gtk_scrolled_window_get_policy(GTK_SCROLLED_WINDOW(frame), &horizontal, &vertical);
  EXPECT_EQ(horizontal, GTK_POLICY_NEVER);
  EXPECT_EQ(vertical, GTK_POLICY_NEVER);
  EXPECT_EQ(gtk_scrolled_window_get_shadow_type(GTK_SCROLLED_WINDOW(frame)), GTK_SHADOW_IN);

  // Typing, pasting, cutting and deleting in the box change nothing.
  gtk_widget_grab_focus(memo);
  GtkClipboard* clipboard = gtk_widget_get_clipboard(memo, GDK_SELECTION_CLIPBOARD);
  // The clipboard needs content, or the paste below would leave the text unchanged even in an
  // editable box.
  gtk_clipboard_set_text(clipboard, "eingefügt", -1);
  for (guint key : {GDK_KEY_a, GDK_KEY_Return, GDK_KEY_BackSpace, GDK_KEY_Delete}) PressKey(key);
  // Emitting the signals runs the view's own paste and cut handlers without depending on a key
  // binding. The paste fetches the clipboard asynchronously, so events are pumped before the text
  // is compared.
  g_signal_emit_by_name(memo, "paste-clipboard");
  g_signal_emit_by_name(memo, "cut-clipboard");
  PumpPending();
  EXPECT_EQ(MemoText(), joined) << "the read-only box was changed";

  // Tab never enters a tab character; it moves on to the next control.
  PressKey(GDK_KEY_Tab);
  EXPECT_EQ(MemoText(), joined);
  const std::vector<const char*> order = layout::TabOrder();
  // The names are compared as strings, since equal C strings need not share an address.
  const auto memo_stop = std::find_if(order.begin(), order.end(), [](const char* name) {
    return std::string(name) == "MemoAnleitung";
  });
  // The memo must have a successor in the table, because the next line dereferences the entry
  // after it.
  ASSERT_TRUE(memo_stop != order.end() && memo_stop + 1 != order.end());
  EXPECT_EQ(FocusName(), *(memo_stop + 1));
}

TEST_F(FocusAndInstructions, EnterInTheCommandLinePressesNothingAndEscapeAbortsNothing) {
  OpenWindow();
  WaitForStartupChild();
  gtk_widget_grab_focus(Widget("EditBefehl"));
  toolkit::SetEditText(Widget("EditBefehl"), "df -h");
  // An insensitive button could not be pressed by Escape in any case, so it is enabled to give the
  // check below a meaning.
  gtk_widget_set_sensitive(Widget("ButtonAbbruch"), TRUE);
  const std::string status = Status();
  PressKey(GDK_KEY_Return);
  PressKey(GDK_KEY_Escape);
  EXPECT_EQ(TerminalStarts(), 0) << "Enter pressed Start";
  EXPECT_EQ(Status(), status);
  EXPECT_TRUE(AbortEnabled()) << "Escape pressed \"Ende / Abbruch\"";
  // This proves that the two keys before it had a live target. The x lands in front of "df -h", so
  // the caret stood at offset 0 with nothing selected.
  PressKey(GDK_KEY_x);
  EXPECT_EQ(CommandLine(), "xdf -h") << "the keys did not reach the command line at all";
}

TEST_F(FocusAndInstructions, LabelsNameTheirControlsWithoutAKeyAndTheBoxBeginsAtItsStart) {
  OpenWindow();
  const struct {
    const char* label;
    const char* text;
    const char* control;
  } cases[] = {{"LabelBefehl", "Befehl:", "EditBefehl"},
               {"LabelAnleitung", "Anleitung", "MemoAnleitung"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GtkLabel* label = GTK_LABEL(Widget(c.label));
    EXPECT_EQ(gtk_label_get_mnemonic_widget(label), Widget(c.control));
    EXPECT_STREQ(gtk_label_get_text(label), c.text);
    // get_label returns the raw string and get_text the displayed one; both equal to the plain
    // text means that no underscore or markup hides in the label.
    EXPECT_STREQ(gtk_label_get_label(label), c.text);
    EXPECT_EQ(gtk_label_get_mnemonic_keyval(label), static_cast<guint>(GDK_KEY_VoidSymbol))
        << "the label got a key of its own";
  }
  GtkTextIter caret;
  // The insert mark is the caret; filling a buffer can leave it behind the inserted text.
  gtk_text_buffer_get_iter_at_mark(Memo(), &caret, gtk_text_buffer_get_insert(Memo()));
  EXPECT_EQ(gtk_text_iter_get_offset(&caret), 0) << "the caret stands after the last line";
  EXPECT_FALSE(gtk_text_buffer_get_has_selection(Memo()));
}

}  // namespace
