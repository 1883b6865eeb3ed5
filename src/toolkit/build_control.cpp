#include "toolkit/build_control.h"

#include "toolkit/caption_fit.h"
#include "toolkit/command_line.h"
#include "toolkit/look.h"
#include "toolkit/mnemonic_caption.h"

namespace toolkit {
namespace {

// What stands on the panel (`outer`) and the control itself (`widget`); they differ for the memo
// and for a label that takes clicks.
struct Control {
  GtkWidget* outer;
  GtkWidget* widget;
};

using layout::ControlKind;
using layout::ControlSpec;
using layout::kSizedToText;

GtkWidget* BuildButton(const ControlSpec& spec) {
  GtkWidget* button = gtk_button_new_with_mnemonic(MnemonicLabel(spec.text).c_str());
  // The button never grows; FitCaption fits its caption once the button stands in the window.
  if (spec.background) SetBackground(button, *spec.background);
  TakeLayoutSize(button);
  return button;
}

GtkWidget* BuildLabel(const ControlSpec& spec) {
  GtkWidget* label = gtk_label_new(nullptr);
  if (spec.text.find('&') != std::string::npos)
    gtk_label_set_text_with_mnemonic(GTK_LABEL(label), MnemonicLabel(spec.text).c_str());
  else
    gtk_label_set_text(GTK_LABEL(label), spec.text.c_str());
  // The alignment's properties, which both toolkits have under one name.
  g_object_set(label, "xalign", 0.0, "yalign", 0.0, nullptr);
  return label;
}

// No scroll bar where the memo's text fits the box; a vertical one from the moment it does not
// (a font that draws wider or taller than the layout's), so that every line can be read. Asked
// for only then: a box that may show a bar lays its text out for both widths.
void ShowScrollBarWhereTextOverflows(GtkScrolledWindow* frame) {
  // Before the box is on screen its range passes through sizes of no meaning.
  if (!gtk_widget_get_mapped(GTK_WIDGET(frame))) return;
  GtkAdjustment* range = gtk_scrolled_window_get_vadjustment(frame);
  if (gtk_adjustment_get_upper(range) - gtk_adjustment_get_lower(range) >
      gtk_adjustment_get_page_size(range) + 0.5)
    gtk_scrolled_window_set_policy(frame, GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
}

void OnRangeChanged(GtkAdjustment*, gpointer frame) {
  ShowScrollBarWhereTextOverflows(GTK_SCROLLED_WINDOW(frame));
}

// GTK 3 may settle the range for good before the box is mapped: the size it has then counts.
void OnFrameMapped(GtkWidget* frame, gpointer) {
  ShowScrollBarWhereTextOverflows(GTK_SCROLLED_WINDOW(frame));
}

Control BuildMemo(const ControlSpec& spec) {
  GtkWidget* frame = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(frame), GTK_POLICY_NEVER, GTK_POLICY_NEVER);
  g_signal_connect(gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(frame)), "changed",
                   G_CALLBACK(OnRangeChanged), frame);
  g_signal_connect_after(frame, "map", G_CALLBACK(OnFrameMapped), nullptr);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(frame), GTK_SHADOW_IN);
  GtkWidget* view = gtk_text_view_new();
  gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD);
  gtk_text_view_set_accepts_tab(GTK_TEXT_VIEW(view), FALSE);
  gtk_text_view_set_justification(GTK_TEXT_VIEW(view), GTK_JUSTIFY_LEFT);
  if (spec.background) SetTextBackground(view, *spec.background);
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
  gtk_text_buffer_set_text(buffer, spec.text.c_str(), -1);
  // Setting the text leaves the caret at its end; a reader starts at the first line.
  GtkTextIter start;
  gtk_text_buffer_get_start_iter(buffer, &start);
  gtk_text_buffer_place_cursor(buffer, &start);
  gtk_container_add(GTK_CONTAINER(frame), view);
  return {frame, view};
}

}  // namespace

GtkWidget* BuildControl(GtkFixed* area, const ControlSpec& spec, int font_pixels) {
  Control control{};
  switch (spec.kind) {
    case ControlKind::Button:
      control.widget = control.outer = BuildButton(spec);
      break;
    case ControlKind::Label:
      control.widget = control.outer = BuildLabel(spec);
      if (spec.takes_clicks) {
        // A label has no window of its own; an invisible box beneath it receives the clicks.
        control.outer = gtk_event_box_new();
        gtk_event_box_set_visible_window(GTK_EVENT_BOX(control.outer), FALSE);
        gtk_container_add(GTK_CONTAINER(control.outer), control.widget);
      }
      break;
    case ControlKind::Edit:
      control.widget = control.outer = NewCommandLine();
      TakeLayoutSize(control.widget);
      break;
    case ControlKind::Memo:
      control = BuildMemo(spec);
      break;
  }
  gtk_widget_set_name(control.widget, spec.name);
  // A button's caption is drawn by its label.
  GtkWidget* text =
      GTK_IS_BUTTON(control.widget) ? gtk_bin_get_child(GTK_BIN(control.widget)) : control.widget;
  // A control with its parent's font (FontSource::Parent) is given the panel's, which is the
  // same: GTK 2 hands no font down to children.
  SetPanelFont(text, font_pixels);
  if (spec.hint) gtk_widget_set_tooltip_text(control.widget, spec.hint);
  if (spec.width != kSizedToText && spec.height != kSizedToText)
    gtk_widget_set_size_request(control.outer, spec.width, spec.height);
  gtk_fixed_put(area, control.outer, spec.left, spec.top);
  if (spec.kind == ControlKind::Button && spec.width > 0 && spec.height > 0)
    FitCaption(control.widget, spec.width, spec.height, ScaledCaptionRule(font_pixels));
  return control.widget;
}

void LabelControl(GtkWidget* label, GtkWidget* control) {
  // Without an underline in its text the label has no mnemonic key; the link alone is what the
  // accessibility layer reports as label-for and labelled-by.
  gtk_label_set_mnemonic_widget(GTK_LABEL(label), control);
}

}  // namespace toolkit
