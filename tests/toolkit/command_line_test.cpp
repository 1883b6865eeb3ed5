#include "toolkit/command_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>

#include "support/expected_texts.h"
#include "support/wait.h"

namespace {

using namespace std::chrono_literals;

// A command line in a shown window, so that it lays out and draws its text as on screen.
class CommandLine : public ::testing::Test {
 protected:
  void Open(std::size_t longest) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    edit_ = toolkit::NewCommandLine(longest);
    toolkit::ConnectRefusedInsertion(edit_, [this] { ++refusals_; });
    gtk_widget_set_size_request(edit_, 521, 25);
    gtk_container_add(GTK_CONTAINER(window_), edit_);
    gtk_widget_show_all(window_);
    Settle();
  }
  void TearDown() override {
    if (window_) gtk_widget_destroy(window_);
    Settle();
  }
  static void Settle() {
    while (gtk_events_pending()) gtk_main_iteration();
  }

  std::string Text() { return toolkit::EditText(edit_); }
  std::pair<int, int> Selection() {
    int start = 0, end = 0;
    gtk_editable_get_selection_bounds(GTK_EDITABLE(edit_), &start, &end);
    return {start, end};
  }
  int Caret() { return gtk_editable_get_position(GTK_EDITABLE(edit_)); }
  void Select(int start, int end) { gtk_editable_select_region(GTK_EDITABLE(edit_), start, end); }

  // Ctrl+V: the clipboard's text through the X server, as from another program; returns once
  // the command line has taken or refused it.
  void Paste(const std::string& text) {
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text.data(),
                           static_cast<gint>(text.size()));
    const std::string before = Text();
    const int refusals = refusals_;
    g_signal_emit_by_name(edit_, "paste-clipboard");
    ASSERT_TRUE(testing_support::WaitFor([&] { return Text() != before || refusals_ != refusals; },
                                         60s, [] { gtk_main_iteration_do(FALSE); }))
        << "the paste neither arrived nor was refused";
    Settle();
  }

  GtkWidget* window_ = nullptr;
  GtkWidget* edit_ = nullptr;
  int refusals_ = 0;
};

TEST_F(CommandLine, APasteOfAnyLengthReplacesTheSelectionWhole) {
  Open(toolkit::kLongestCommandLine);
  // Just over what GTK's own entry keeps, 1 MiB, and a text of two-byte characters.
  std::string umlauts;
  while (umlauts.size() < 70'000) umlauts += "\xC3\xA4";
  for (const std::string& pasted : {testing_support::NumberedCommand(65'540),
                                    testing_support::NumberedCommand(1 << 20), umlauts}) {
    SCOPED_TRACE(pasted.size());
    toolkit::SetEditText(edit_, "man man");
    Select(0, -1);
    const auto start = std::chrono::steady_clock::now();
    Paste(pasted);
    const auto shown = std::chrono::steady_clock::now() - start;
    RecordProperty(
        "paste_ms_" + std::to_string(pasted.size()),
        std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(shown).count()));
    ASSERT_EQ(Text().size(), pasted.size());
    EXPECT_TRUE(Text() == pasted) << "the pasted text changed on its way";
    const int characters = static_cast<int>(g_utf8_strlen(pasted.c_str(), -1));
    EXPECT_EQ(Caret(), characters);
    EXPECT_EQ(Selection(), std::make_pair(characters, characters));
    EXPECT_EQ(refusals_, 0);
  }
}

// The setter's rules hold for a text longer than GTK's own entry keeps.
TEST_F(CommandLine, SettingALongTextReplacesItWholeOnlyWhenItDiffers) {
  Open(toolkit::kLongestCommandLine);
  const std::string text = testing_support::NumberedCommand(100'000);
  toolkit::SetEditText(edit_, text);
  EXPECT_TRUE(Text() == text);
  EXPECT_EQ(Caret(), 0);
  EXPECT_EQ(Selection(), std::make_pair(0, 0));
  Select(5, 99'000);
  toolkit::SetEditText(edit_, text);
  EXPECT_EQ(Selection(), std::make_pair(5, 99'000)) << "an equal text changed the selection";
  toolkit::SetEditText(edit_, "df -h");
  EXPECT_EQ(Text(), "df -h");
  EXPECT_EQ(Caret(), 0);
}

// What fits in a command line of 16 bytes and what it refuses whole: positions are characters,
// the limit counts bytes ("ä" is two).
TEST_F(CommandLine, AnInsertionThatWouldNotFitIsRefusedWholeAndTheTextStays) {
  struct Case {
    const char* name;
    const char* text;
    int select_start, select_end;  // -1, -1: no selection, the caret at the end
    bool paste;                    // else inserted at the caret, as typing does
    const char* added;
    const char* expected;  // nullptr: refused, the text and its selection stay
  };
  const Case cases[] = {
      {"paste up to the limit", "echo 1234", -1, -1, true, "5678901", "echo 12345678901"},
      {"paste one byte over", "echo 1234", -1, -1, true, "56789012", nullptr},
      {"paste that fits in place of the selection", "echo abcdefghijk", 5, 16, true, "zzzzzzzzzzz",
       "echo zzzzzzzzzzz"},
      {"paste too long even in place of the selection", "echo abcdefghijk", 5, 16, true,
       "zzzzzzzzzzzz", nullptr},
      {"typed up to the limit", "echo 12345678", -1, -1, false, "abc", "echo 12345678abc"},
      {"typed one byte over", "echo 1234567890", -1, -1, false, "ab", nullptr},
      {"a two-byte character on the last free byte", "echo 1234567890", -1, -1, false, "\xC3\xA4",
       nullptr},
      {"typed between two-byte characters", "gr\xC3\xBC\xC3\x9F", 3, 3, false, "\xC3\xA4",
       "gr\xC3\xBC\xC3\xA4\xC3\x9F"},
  };
  Open(16);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    toolkit::SetEditText(edit_, c.text);
    if (c.select_start < 0) {
      gtk_editable_set_position(GTK_EDITABLE(edit_), -1);
    } else {
      Select(c.select_start, c.select_end);
    }
    const auto selection = Selection();
    const int refusals = refusals_;
    if (c.paste) {
      Paste(c.added);
    } else {
      int position = Caret();
      gtk_editable_insert_text(GTK_EDITABLE(edit_), c.added, -1, &position);
      Settle();
    }
    if (c.expected) {
      EXPECT_EQ(Text(), c.expected);
      EXPECT_EQ(refusals_, refusals);
    } else {
      EXPECT_EQ(Text(), c.text);
      EXPECT_EQ(Selection(), selection);
      EXPECT_EQ(refusals_, refusals + 1) << "the refusal was not reported once";
    }
  }
}

TEST_F(CommandLine, DeletingKeepsTheCharactersAroundWhole) {
  Open(toolkit::kLongestCommandLine);
  toolkit::SetEditText(edit_, "gr\xC3\xBC\xC3\x9F Gott");
  gtk_editable_delete_text(GTK_EDITABLE(edit_), 2, 4);
  EXPECT_EQ(Text(), "gr Gott");
  gtk_editable_delete_text(GTK_EDITABLE(edit_), 2, -1);
  EXPECT_EQ(Text(), "gr");
}

}  // namespace
