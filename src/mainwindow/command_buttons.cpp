/*
 * Puts the catalogue's headings and command buttons on the panel and answers clicks on the
 * buttons. BuildCatalogue turns each row into a spec, builds the widget and records it in
 * controls_ by identifier; a click then passes the button's row to SelectCommand.
 */
#include "catalogue/command_catalogue.h"
#include "mainwindow/form_knopfwerk.h"
#include "toolkit/colours.h"
#include "toolkit/control_spec.h"
#include "toolkit/controls.h"
#include "toolkit/dispatch.h"

void TFormknopfwerk::BuildCatalogue() {
  // The panel must exist by now, as the controls go into the GtkFixed that is its child.
  GtkFixed* area = GTK_FIXED(gtk_bin_get_child(GTK_BIN(PanelComputer)));
  for (const catalogue::HeadingLabel& label : catalogue::HeadingLabels()) {
    const layout::ControlSpec spec =
        layout::LabelSpec(label.identifier, label.caption, label.left, label.top);
    controls_[label.identifier] = toolkit::BuildControl(area, spec).widget;
  }
  for (const catalogue::CommandButton& row : catalogue::CommandButtons()) {
    const layout::ControlSpec spec =
        layout::ButtonSpec(row.identifier, row.caption, row.left, row.top, row.width,
                           catalogue::kButtonHeight)
            .WithHint(row.hint)
            .WithFont(row.font)
            .WithBackground(row.background == catalogue::Background::Green ? &layout::clMoneyGreen
                                                                           : nullptr);
    GtkWidget* widget = toolkit::BuildControl(area, spec).widget;
    // A repeated identifier would replace the earlier widget here, so identifiers must differ
    // across headings and buttons.
    controls_[row.identifier] = widget;
    // The table lives as long as the program, so the connection may keep a pointer to its row.
    const catalogue::CommandButton* selected = &row;
    toolkit::ConnectClick(widget, [this, selected](GtkWidget*) { SelectCommand(*selected); });
  }
}

void TFormknopfwerk::SelectCommand(const catalogue::CommandButton& row) {
  toolkit::SetEditText(EditBefehl, row.Command());
  SetStatusText(catalogue::SelectionMessage(row));
}
