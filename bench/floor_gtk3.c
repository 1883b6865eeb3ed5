/* The GTK 3 floor of the benchmark: the same window as knopfwerk's, built with nothing but GTK 3.
 *
 * The widgets, places, sizes and texts of the GTK 2 floor (floor.c), from the same
 * floor_layout.h: a toplevel holding a GtkFixed; on it a green GtkEventBox panel with its own
 * GtkFixed and a one-pixel raised bevel drawn in "draw"; on the panel the layout's buttons,
 * labels, the GtkEntry and the read-only GtkTextView in a GtkScrolledWindow; below, a
 * GtkStatusbar in a GtkEventBox. The look is one style sheet at the application's priority, as
 * a plain GTK 3 program sets its own: Arial at 13 pixels for every text on the panel, the
 * theme's least sizes and padding given up where the layout's sizes are smaller, the panel's
 * and the green buttons' background, the memo's text background. The status bar's margins are
 * widget properties, which CSS does not reach: they are set in code. Every caption is drawn at 13 pixels: whatever
 * knopfwerk does to fit one counts as its own.
 * The window has a 32x32 icon and stands in the middle of the screen.
 * It writes no file, sets no environment and handles nothing but its drawing and Start, which
 * launches the terminal (floor_start.c). */
#include <gtk/gtk.h>
#include <string.h>

enum floor_kind { FLOOR_BUTTON, FLOOR_LABEL, FLOOR_EDIT, FLOOR_MEMO };

struct floor_control {
  const char *name;
  enum floor_kind kind;
  int left, top, width, height;
  const char *text; /* a button's in GTK's mnemonic notation */
  const char *hint;
};

struct floor_button {
  int left, top, width, green;
  const char *caption; /* in GTK's mnemonic notation, as knopfwerk hands it over */
  const char *hint;
};

#include "floor_layout.h"
#include "floor_start.h"

static const char style_sheet[] =
    "#panel label, #panel entry, #panel textview { font-family: Arial; font-size: 13px; }\n"
    "button { min-height: 0; min-width: 0; padding: 0 2px; }\n"
    "entry { min-height: 0; padding: 0 3px; }\n"
    "#panel, button.green { background-color: #c0dcc0; background-image: none; }\n"
    "textview text { background-color: #fffbf0; }\n";

/* The panel's bevel: GTK 2's light and dark shades of its green. */
static gboolean draw_bevel(GtkWidget *panel, cairo_t *cr, gpointer data) {
  const double width = gtk_widget_get_allocated_width(panel);
  const double height = gtk_widget_get_allocated_height(panel);
  (void)data;
  cairo_set_line_width(cr, 1.0);
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_move_to(cr, 0.5, height - 1.0);
  cairo_line_to(cr, 0.5, 0.5);
  cairo_line_to(cr, width - 1.0, 0.5);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 122 / 255.0, 166 / 255.0, 122 / 255.0);
  cairo_move_to(cr, width - 0.5, 0.0);
  cairo_line_to(cr, width - 0.5, height - 0.5);
  cairo_line_to(cr, 0.0, height - 0.5);
  cairo_stroke(cr);
  return FALSE;
}

static GtkWidget *add_button(GtkFixed *area, int left, int top, int width, int height,
                             const char *caption, const char *hint, int green) {
  GtkWidget *button = gtk_button_new_with_mnemonic(caption);
  GtkWidget *label = gtk_bin_get_child(GTK_BIN(button));
  gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
  if (green) gtk_style_context_add_class(gtk_widget_get_style_context(button), "green");
  if (hint) gtk_widget_set_tooltip_text(button, hint);
  gtk_widget_set_size_request(button, width, height);
  gtk_fixed_put(area, button, left, top);
  return button;
}

static void add_label(GtkFixed *area, int left, int top, const char *text) {
  GtkWidget *label = gtk_label_new(text);
  gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
  gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
  gtk_fixed_put(area, label, left, top);
}

static void add_memo(GtkFixed *area, const struct floor_control *c) {
  GtkWidget *frame = gtk_scrolled_window_new(NULL, NULL);
  GtkWidget *view = gtk_text_view_new();
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(frame), GTK_POLICY_NEVER, GTK_POLICY_NEVER);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(frame), GTK_SHADOW_IN);
  gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD);
  gtk_text_view_set_accepts_tab(GTK_TEXT_VIEW(view), FALSE);
  gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), c->text, -1);
  gtk_container_add(GTK_CONTAINER(frame), view);
  gtk_widget_set_size_request(frame, c->width, c->height);
  gtk_fixed_put(area, frame, c->left, c->top);
}

static void add_control(GtkFixed *area, const struct floor_control *c) {
  GtkWidget *button, *entry;
  switch (c->kind) {
    case FLOOR_BUTTON:
      button = add_button(area, c->left, c->top, c->width, c->height, c->text, c->hint, 0);
      /* The abort button stays disabled until a terminal runs. */
      gtk_widget_set_sensitive(button, strcmp(c->name, "ButtonAbbruch") != 0);
      if (strcmp(c->name, "BitBtnStart") == 0) floor_connect_start(button);
      break;
    case FLOOR_LABEL:
      add_label(area, c->left, c->top, c->text);
      break;
    case FLOOR_EDIT:
      entry = gtk_entry_new();
      if (c->hint) gtk_widget_set_tooltip_text(entry, c->hint);
      gtk_widget_set_size_request(entry, c->width, c->height);
      gtk_fixed_put(area, entry, c->left, c->top);
      gtk_entry_set_text(GTK_ENTRY(entry), "man man");
      break;
    case FLOOR_MEMO:
      add_memo(area, c);
      break;
  }
}

#define COUNT(table) (sizeof(table) / sizeof((table)[0]))

int main(int argc, char **argv) {
  GtkWidget *window, *client, *panel, *area, *holder, *bar, *message_area, *message_frame;
  GtkCssProvider *style;
  GdkPixbuf *icon;
  GList *icons;
  size_t i;

  gtk_init(&argc, &argv);
  style = gtk_css_provider_new();
  gtk_css_provider_load_from_data(style, style_sheet, -1, NULL);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(style),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  icon = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 32, 32);
  gdk_pixbuf_fill(icon, 0xc0dcc0ffu);
  icons = g_list_append(NULL, icon);
  gtk_window_set_default_icon_list(icons);
  g_list_free(icons);

  window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_window_set_title(GTK_WINDOW(window), "bench floor (V. 4.2)");
  gtk_window_set_default_size(GTK_WINDOW(window), FLOOR_CLIENT_WIDTH, FLOOR_CLIENT_HEIGHT);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
  client = gtk_fixed_new();
  gtk_widget_set_size_request(client, 1, 1);
  gtk_container_add(GTK_CONTAINER(window), client);

  panel = gtk_event_box_new();
  gtk_widget_set_name(panel, "panel");
  gtk_widget_set_size_request(panel, FLOOR_PANEL_WIDTH, FLOOR_PANEL_HEIGHT);
  g_signal_connect_after(panel, "draw", G_CALLBACK(draw_bevel), NULL);
  area = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(panel), area);
  gtk_fixed_put(GTK_FIXED(client), panel, FLOOR_PANEL_LEFT, FLOOR_PANEL_TOP);

  for (i = 0; i < COUNT(panel_controls); ++i) add_control(GTK_FIXED(area), &panel_controls[i]);
  for (i = 0; i < COUNT(heading_labels); ++i) add_control(GTK_FIXED(area), &heading_labels[i]);
  for (i = 0; i < COUNT(command_buttons); ++i) {
    const struct floor_button *b = &command_buttons[i];
    add_button(GTK_FIXED(area), b->left, b->top, b->width, FLOOR_BUTTON_HEIGHT, b->caption,
               b->hint, b->green);
  }

  holder = gtk_event_box_new();
  bar = gtk_statusbar_new();
  /* GTK 3's bar keeps wide margins around its panel and its text; the window's sits on the
   * window's edges and keeps its text two pixels inside the panel. */
  gtk_widget_set_margin_start(bar, 0);
  gtk_widget_set_margin_end(bar, 0);
  gtk_widget_set_margin_top(bar, 0);
  gtk_widget_set_margin_bottom(bar, 0);
  message_area = gtk_statusbar_get_message_area(GTK_STATUSBAR(bar));
  gtk_widget_set_margin_start(message_area, 2);
  gtk_widget_set_margin_end(message_area, 2);
  gtk_widget_set_margin_top(message_area, 2);
  gtk_widget_set_margin_bottom(message_area, 2);
  message_frame = gtk_widget_get_parent(message_area);
  gtk_widget_set_size_request(message_frame, FLOOR_STATUS_PANEL_WIDTH, -1);
  gtk_box_set_child_packing(GTK_BOX(bar), message_frame, FALSE, FALSE, 0, GTK_PACK_START);
  gtk_container_add(GTK_CONTAINER(holder), bar);
  gtk_widget_set_size_request(holder, FLOOR_CLIENT_WIDTH, FLOOR_STATUS_HEIGHT);
  gtk_fixed_put(GTK_FIXED(client), holder, 0, FLOOR_CLIENT_HEIGHT - FLOOR_STATUS_HEIGHT);
  gtk_statusbar_push(GTK_STATUSBAR(bar), 1, FLOOR_GREETING);

  gtk_widget_show_all(window);
  gtk_main();
  g_object_unref(icon);
  g_object_unref(style);
  return 0;
}
