// What the panel shows, as the window lays it out: the labels take the size their text needs,
// which only the window knows, so this is checked here and not in the layout's tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/command_catalogue.h"
#include "layout/main_layout.h"
#include "support/window_fixture.h"
#include "toolkit/owned.h"

namespace {

using testing_support::Box;
using testing_support::PlaceIn;
using testing_support::WindowTest;

// A label that takes clicks stands in an invisible box, the memo in a frame: the control inside
// carries the name.
std::string NameOf(GtkWidget* outer) {
  GtkWidget* named =
      GTK_IS_BIN(outer) && !GTK_IS_BUTTON(outer) ? gtk_bin_get_child(GTK_BIN(outer)) : outer;
  return gtk_widget_get_name(named);
}

TEST_F(WindowTest, NothingOnThePanelCoversAnythingElseOrLeavesThePanel) {
  OpenWindow();
  GtkWidget* panel = Widget("PanelComputer");
  const Box p = PlaceIn(panel, panel);
  struct Placed {
    std::string name;
    Box box;
  };
  std::vector<Placed> placed;
  const toolkit::ListPtr children(
      gtk_container_get_children(GTK_CONTAINER(gtk_widget_get_parent(Widget("Button_df")))));
  for (GList* l = children.get(); l; l = l->next) {
    GtkWidget* outer = GTK_WIDGET(l->data);
    placed.push_back({NameOf(outer), PlaceIn(outer, panel)});
  }
  EXPECT_EQ(placed.size(), layout::PanelControls().size() + catalogue::HeadingLabels().size() +
                               catalogue::CommandButtons().size());

  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Placed& a = placed[i];
    EXPECT_TRUE(a.box.width > 0 && a.box.height > 0) << a.name << " has no size";
    EXPECT_TRUE(a.box.left >= 0 && a.box.top >= 0 && a.box.Right() <= p.width &&
                a.box.top + a.box.height <= p.height)
        << a.name << " leaves the panel";
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const Placed& b = placed[j];
      const bool apart = a.box.Right() <= b.box.left || b.box.Right() <= a.box.left ||
                         a.box.top + a.box.height <= b.box.top ||
                         b.box.top + b.box.height <= a.box.top;
      EXPECT_TRUE(apart) << a.name << " covers " << b.name;
    }
  }
}

}  // namespace
