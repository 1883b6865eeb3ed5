#include <gtest/gtest.h>

#include "support/toolkit_probe.h"
#include "support/window_fixture.h"
#include "toolkit/look.h"

namespace {

using testing_support::PumpPending;

// The instruction box shows no scroll bar where its text fits, as in the layout; where the font
// draws the text taller than the box (fontconfig offering another face in place of Arial), a
// vertical scroll bar lets the user read it to its last line.
class InstructionScroll : public testing_support::WindowTest {};

TEST_F(InstructionScroll, AScrollBarStandsOnlyWhereTheTextDoesNotFit) {
  const struct {
    const char* what;
    int font_pixels;  // 0: the layout's own font
    bool bar;
  } rows[] = {
      {"the layout's font", 0, false},
      {"a font that draws the text taller than the box", 18, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    OpenWindow();
    GtkWidget* view = Widget("MemoAnleitung");
    GtkWidget* frame = gtk_widget_get_parent(view);
    if (row.font_pixels > 0)
      toolkit::SetPanelFont(view, row.font_pixels);
    // The text is laid out anew, a bar asked for where it overflows, and the window drawn with it.
    testing_support::WaitUntilDrawn(view);
    PumpPending();
    testing_support::WaitUntilDrawn(view);
    GtkAllocation box, text;
    gtk_widget_get_allocation(frame, &box);
    GtkTextIter end;
    gtk_text_buffer_get_end_iter(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), &end);
    GdkRectangle last;
    gtk_text_view_get_iter_location(GTK_TEXT_VIEW(view), &end, &last);
    gtk_widget_get_allocation(view, &text);
    const bool fits = last.y + last.height <= text.height;
    EXPECT_EQ(box.width, 400);
    EXPECT_EQ(box.height, 465);
    GtkWidget* bar = gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(frame));
    // On screen: GTK 3 keeps a bar it does not show among the box's children, only unmapped.
    EXPECT_EQ(bar && gtk_widget_get_mapped(bar), row.bar)
        << "text to " << last.y + last.height << " px in a view of " << text.height;
    EXPECT_EQ(fits, !row.bar) << "the row does not show what it means to";
    TearDown();
    SetUp();
  }
}

}  // namespace
