#include "toolkit/layout.h"

#include <algorithm>
#include <memory>

#include "toolkit/caption_fit.h"
#include "toolkit/gobject_ptr.h"

namespace toolkit {
namespace {

constexpr int kStatusContext = 1;

struct ListFree {
  void operator()(GList* list) const { g_list_free(list); }
};
using ListPtr = std::unique_ptr<GList, ListFree>;

struct CairoFree {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

constexpr const char* kStatusPanelWidthKey = "knopfwerk-status-panel-width";

// Converts a caption under the accelerator rule; `markers` says whether to write GTK's mnemonic
// markers ("_" before the mnemonic, "__" for a shown underscore) or the bare shown text.
std::string ConvertCaption(const std::string& caption, bool markers) {
  std::string out;
  bool mnemonic_taken = false;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    const char c = caption[i];
    if (c == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      } else if (markers && !mnemonic_taken && i + 1 < caption.size() && caption[i + 1] != '_') {
        out += '_';
        mnemonic_taken = true;
      }
    } else if (c == '_' && markers) {
      out += "__";
    } else {
      out += c;
    }
  }
  return out;
}

void SetBackground(GtkWidget* widget, Rgb rgb, std::initializer_list<GtkStateType> states) {
  const GdkColor color = ToGdkColor(rgb);
  for (GtkStateType state : states) gtk_widget_modify_bg(widget, state, &color);
}

gboolean DrawRaisedBevel(GtkWidget* panel, GdkEventExpose*, gpointer) {
  GtkAllocation a;
  gtk_widget_get_allocation(panel, &a);
  GtkStyle* style = gtk_widget_get_style(panel);
  const std::unique_ptr<cairo_t, CairoFree> owner(gdk_cairo_create(gtk_widget_get_window(panel)));
  cairo_t* cr = owner.get();
  cairo_set_line_width(cr, 1.0);
  // Light on the top and left edges, dark on the bottom and right: one pixel, raised.
  gdk_cairo_set_source_color(cr, &style->light[GTK_STATE_NORMAL]);
  cairo_move_to(cr, 0.5, a.height - 1.0);
  cairo_line_to(cr, 0.5, 0.5);
  cairo_line_to(cr, a.width - 1.0, 0.5);
  cairo_stroke(cr);
  gdk_cairo_set_source_color(cr, &style->dark[GTK_STATE_NORMAL]);
  cairo_move_to(cr, a.width - 0.5, 0.0);
  cairo_line_to(cr, a.width - 0.5, a.height - 0.5);
  cairo_line_to(cr, 0.0, a.height - 0.5);
  cairo_stroke(cr);
  return FALSE;
}

GtkWidget* BuildButton(const ControlSpec& spec) {
  GtkWidget* button = gtk_button_new_with_mnemonic(MnemonicLabel(spec.text).c_str());
  // The button never grows; FitCaption fits its caption once the button stands in the window.
  if (spec.background)
    SetBackground(button, *spec.background,
                  {GTK_STATE_NORMAL, GTK_STATE_PRELIGHT, GTK_STATE_ACTIVE, GTK_STATE_SELECTED});
  return button;
}

GtkWidget* BuildLabel(const ControlSpec& spec) {
  GtkWidget* label = gtk_label_new(nullptr);
  if (spec.text.find('&') != std::string::npos)
    gtk_label_set_text_with_mnemonic(GTK_LABEL(label), MnemonicLabel(spec.text).c_str());
  else
    gtk_label_set_text(GTK_LABEL(label), spec.text.c_str());
  gtk_misc_set_alignment(GTK_MISC(label), 0.0f, 0.0f);
  return label;
}

// No scroll bar where the memo's text fits the box; a vertical one from the moment it does not
// (a font that draws wider or taller than the layout's), so that every line can be read. Asked
// for only then: a box that may show a bar lays its text out for both widths.
void ShowScrollBarWhereTextOverflows(GtkAdjustment* range, gpointer frame) {
  // Before the box is on screen its range passes through sizes of no meaning.
  if (gtk_widget_get_mapped(GTK_WIDGET(frame)) &&
      gtk_adjustment_get_upper(range) - gtk_adjustment_get_lower(range) >
          gtk_adjustment_get_page_size(range) + 0.5)
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(frame), GTK_POLICY_NEVER,
                                   GTK_POLICY_AUTOMATIC);
}

Control BuildMemo(const ControlSpec& spec) {
  GtkWidget* frame = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(frame), GTK_POLICY_NEVER, GTK_POLICY_NEVER);
  g_signal_connect(gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(frame)), "changed",
                   G_CALLBACK(ShowScrollBarWhereTextOverflows), frame);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(frame), GTK_SHADOW_IN);
  GtkWidget* view = gtk_text_view_new();
  gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD);
  gtk_text_view_set_accepts_tab(GTK_TEXT_VIEW(view), FALSE);
  gtk_text_view_set_justification(GTK_TEXT_VIEW(view), GTK_JUSTIFY_LEFT);
  if (spec.background) {
    const GdkColor color = ToGdkColor(*spec.background);
    gtk_widget_modify_base(view, GTK_STATE_NORMAL, &color);
  }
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

std::string MnemonicLabel(const std::string& caption) { return ConvertCaption(caption, true); }

std::string DisplayedCaption(const std::string& caption) { return ConvertCaption(caption, false); }

GdkColor ToGdkColor(Rgb rgb) {
  GdkColor color{};
  color.red = static_cast<guint16>(rgb.red * 257);
  color.green = static_cast<guint16>(rgb.green * 257);
  color.blue = static_cast<guint16>(rgb.blue * 257);
  return color;
}

void ApplyPanelFont(GtkWidget* widget) {
  gtk_widget_modify_font(widget, PanelFont(kPanelFontPixels).get());
}

GtkWidget* CreatePanel(Rgb background, int width, int height, GtkWidget** area) {
  GtkWidget* panel = gtk_event_box_new();
  SetBackground(panel, background, {GTK_STATE_NORMAL});
  gtk_widget_set_size_request(panel, width, height);
  g_signal_connect_after(panel, "expose-event", G_CALLBACK(DrawRaisedBevel), nullptr);
  ApplyPanelFont(panel);
  *area = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(panel), *area);
  return panel;
}

Control BuildControl(GtkFixed* area, const ControlSpec& spec) {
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
      control.widget = control.outer = gtk_entry_new();
      break;
    case ControlKind::Memo:
      control = BuildMemo(spec);
      break;
  }
  gtk_widget_set_name(control.widget, spec.name);
  // A button's caption is drawn by its label.
  GtkWidget* text =
      GTK_IS_BUTTON(control.widget) ? gtk_bin_get_child(GTK_BIN(control.widget)) : control.widget;
  if (spec.font == FontSource::Own) {
    ApplyPanelFont(text);
  } else {
    // GTK hands no font down to children: the control is given the panel's, which is the same.
    GtkWidget* panel = gtk_widget_get_parent(GTK_WIDGET(area));
    gtk_widget_modify_font(text, gtk_widget_get_modifier_style(panel)->font_desc);
  }
  if (spec.hint) gtk_widget_set_tooltip_text(control.widget, spec.hint);
  if (spec.width > 0 && spec.height > 0)
    gtk_widget_set_size_request(control.outer, spec.width, spec.height);
  gtk_fixed_put(area, control.outer, spec.left, spec.top);
  if (spec.kind == ControlKind::Button && spec.width > 0 && spec.height > 0)
    FitCaption(control.widget, spec.width, spec.height);
  return control;
}

void LabelControl(GtkWidget* label, GtkWidget* control) {
  // Without an underline in its text the label has no mnemonic key; the link alone is what the
  // accessibility layer reports as label-for and labelled-by.
  gtk_label_set_mnemonic_widget(GTK_LABEL(label), control);
}

void SetTabOrder(GtkContainer* area, const std::vector<GtkWidget*>& controls) {
  GList* chain = nullptr;
  for (GtkWidget* control : controls) {
    GtkWidget* child = control;
    while (child && gtk_widget_get_parent(child) != GTK_WIDGET(area))
      child = gtk_widget_get_parent(child);
    chain = g_list_append(chain, child ? child : control);
  }
  const ListPtr owner(chain);
  gtk_container_set_focus_chain(area, chain);
}

namespace {

gboolean OnPanelFocus(GtkWidget* panel, GtkDirectionType direction, gpointer) {
  if (!gtk_widget_get_can_focus(panel) || !gtk_widget_is_focus(panel)) return FALSE;
  // The panel gives the focus away for good: from now on Tab only visits its children.
  gtk_widget_set_can_focus(panel, FALSE);
  return gtk_widget_child_focus(panel, direction);
}

void OnSetFocus(GtkWindow*, GtkWidget* focus, gpointer panel) {
  if (focus && focus != panel) gtk_widget_set_can_focus(GTK_WIDGET(panel), FALSE);
}

}  // namespace

void HoldInitialFocus(GtkWidget* panel) {
  GtkWidget* window = gtk_widget_get_toplevel(panel);
  gtk_widget_set_can_focus(panel, TRUE);
  g_signal_connect(panel, "focus", G_CALLBACK(OnPanelFocus), nullptr);
  g_signal_connect_after(window, "set-focus", G_CALLBACK(OnSetFocus), panel);
  gtk_window_set_focus(GTK_WINDOW(window), panel);
}

namespace {

GtkWidget* StatusLabel(GtkWidget* status_bar) {
  GtkWidget* area = gtk_statusbar_get_message_area(GTK_STATUSBAR(status_bar));
  const ListPtr children(gtk_container_get_children(GTK_CONTAINER(area)));
  for (GList* l = children.get(); l; l = l->next)
    if (GTK_IS_LABEL(l->data)) return GTK_WIDGET(l->data);
  return nullptr;
}

// The width of the status panel for `text`: its own width for a text that fits it, else as wide as
// the text needs to be read whole in the bar's font.
int StatusPanelWidthFor(GtkWidget* status_bar, const std::string& text) {
  GtkWidget* label = StatusLabel(status_bar);
  GtkWidget* area = gtk_statusbar_get_message_area(GTK_STATUSBAR(status_bar));
  GtkWidget* frame = gtk_widget_get_parent(area);
  gtk_widget_ensure_style(label);
  gtk_widget_ensure_style(frame);
  gint label_padding = 0;
  gtk_misc_get_padding(GTK_MISC(label), &label_padding, nullptr);
  const int around_text =
      2 * (label_padding + static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(area))) +
           static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(frame))) +
           gtk_widget_get_style(frame)->xthickness);
  const int width = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(status_bar), kStatusPanelWidthKey));
  return std::max(width, TextWidth(label, text.c_str()) + around_text);
}

// The status panel keeps its width for a text that fits it and widens to show a longer one whole.
void FitStatusPanel(GtkWidget* status_bar, const std::string& text) {
  GtkWidget* frame = gtk_widget_get_parent(gtk_statusbar_get_message_area(GTK_STATUSBAR(status_bar)));
  gtk_widget_set_size_request(frame, StatusPanelWidthFor(status_bar, text), -1);
}

}  // namespace

GtkWidget* CreateStatusBar(int panel_width) {
  GtkWidget* holder = gtk_event_box_new();
  GtkWidget* bar = gtk_statusbar_new();
  gtk_statusbar_set_has_resize_grip(GTK_STATUSBAR(bar), TRUE);
  GtkWidget* frame = gtk_widget_get_parent(gtk_statusbar_get_message_area(GTK_STATUSBAR(bar)));
  gtk_widget_set_size_request(frame, panel_width, -1);
  g_object_set_data(G_OBJECT(bar), kStatusPanelWidthKey, GINT_TO_POINTER(panel_width));
  gtk_box_set_child_packing(GTK_BOX(bar), frame, FALSE, FALSE, 0, GTK_PACK_START);
  gtk_container_add(GTK_CONTAINER(holder), bar);
  return bar;
}

void SetStatusBarText(GtkWidget* status_bar, const std::string& text) {
  FitStatusPanel(status_bar, text);
  gtk_statusbar_pop(GTK_STATUSBAR(status_bar), kStatusContext);
  gtk_statusbar_push(GTK_STATUSBAR(status_bar), kStatusContext, text.c_str());
}

int StatusBarHeight(GtkWidget* status_bar, int least) {
  GtkWidget* label = StatusLabel(status_bar);
  // The bar's own request for one line of its font, whatever text it holds now.
  const std::string text = StatusBarText(status_bar);
  gtk_label_set_text(GTK_LABEL(label), "Ag");
  GtkRequisition request;
  gtk_widget_size_request(status_bar, &request);
  gtk_label_set_text(GTK_LABEL(label), text.c_str());
  return std::max(least, request.height);
}

int StatusBarWidthFor(GtkWidget* status_bar, const std::vector<std::string>& texts,
                      int bar_height, int least) {
  // Measuring a text costs its shaping: only a text that may need more than `least` is measured, judged by its length in characters at half as much again as the font's average
  // character width (each text here is letters, digits, blanks and punctuation).
  GtkWidget* label = StatusLabel(status_bar);
  gtk_widget_ensure_style(label);
  const std::unique_ptr<PangoFontMetrics, void (*)(PangoFontMetrics*)> metrics(
      pango_context_get_metrics(gtk_widget_get_pango_context(label),
                                gtk_widget_get_style(label)->font_desc, nullptr),
      pango_font_metrics_unref);
  const int average = PANGO_PIXELS_CEIL(pango_font_metrics_get_approximate_char_width(metrics.get()));
  // The size grip right of the panel is no wider than the bar is high.
  int width = std::max(least, StatusPanelWidthFor(status_bar, "") + bar_height);
  for (const std::string& text : texts) {
    const long characters = g_utf8_strlen(text.c_str(), -1);
    if (characters * average * 3 / 2 + bar_height < width) continue;
    width = std::max(width, StatusPanelWidthFor(status_bar, text) + bar_height);
  }
  return width;
}

std::string StatusBarText(GtkWidget* status_bar) {
  GtkWidget* label = StatusLabel(status_bar);
  return label ? gtk_label_get_text(GTK_LABEL(label)) : std::string();
}

namespace {

struct Dock {
  GtkWidget* child;
  int height;
};

void OnClientAllocate(GtkWidget*, GtkAllocation* client, gpointer data) {
  const auto* dock = static_cast<const Dock*>(data);
  GtkAllocation a{client->x, client->y + client->height - dock->height, client->width,
                  dock->height};
  gtk_widget_size_allocate(dock->child, &a);
}

void FreeDock(gpointer data, GClosure*) { std::unique_ptr<Dock>(static_cast<Dock*>(data)); }

}  // namespace

void DockToBottom(GtkWidget* client, GtkWidget* child, int height) {
  g_signal_connect_data(client, "size-allocate", G_CALLBACK(OnClientAllocate),
                        std::make_unique<Dock>(Dock{child, height}).release(), FreeDock,
                        G_CONNECT_AFTER);
}

}  // namespace toolkit
