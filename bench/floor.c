/* The floor of the benchmark: the same window as knopfwerk's, built with nothing but GTK 2.
 *
 * One toplevel of the layout's client size holding a GtkFixed; on it a green GtkEventBox panel
 * with its own GtkFixed and a one-pixel bevel; on the panel the layout's buttons (the command
 * buttons with their captions, tooltips and colours, Start and "Ende / Abbruch"), labels, the
 * GtkEntry and the read-only GtkTextView with the instruction text in a GtkScrolledWindow;
 * below, a GtkStatusbar in a GtkEventBox. Places, sizes and texts come from floor_layout.h,
 * which the build writes from knopfwerk's tables. Every text is Arial at 13 pixels, set per
 * widget as knopfwerk does: the window as its layout gives it, so that whatever knopfwerk does
 * beyond that (fitting its captions included) counts as its own. Built with
 * FLOOR_FITTED_SIZES, it draws the two captions too wide for their buttons 1 and 2 pixels
 * smaller instead, the sizes that fitting by font size arrives at with Arial's metrics.
 * The window has a 32x32 icon and stands in the middle of the screen.
 * It writes no file and has one handler, Start's, which launches the terminal (floor_start.c). */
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

static int caption_pixels(const char *caption) {
#ifdef FLOOR_FITTED_SIZES
  if (strcmp(caption, "sudo netstat -tulp") == 0) return 12;
  if (strcmp(caption, "sudo dmesg -T -l err") == 0) return 11;
#else
  (void)caption;
#endif
  return 13;
}

static void set_font_size(GtkWidget *widget, int pixels) {
  PangoFontDescription *font = pango_font_description_new();
  pango_font_description_set_family(font, "Arial");
  pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
  gtk_widget_modify_font(widget, font);
  pango_font_description_free(font);
}

static void set_font(GtkWidget *widget) { set_font_size(widget, 13); }

static const GdkColor money_green = {0, 192 * 257, 220 * 257, 192 * 257};
static const GdkColor cream = {0, 255 * 257, 251 * 257, 240 * 257};

static gboolean draw_bevel(GtkWidget *panel, GdkEventExpose *event, gpointer data) {
  GtkAllocation a;
  GtkStyle *style = gtk_widget_get_style(panel);
  cairo_t *cr = gdk_cairo_create(gtk_widget_get_window(panel));
  (void)event;
  (void)data;
  gtk_widget_get_allocation(panel, &a);
  cairo_set_line_width(cr, 1.0);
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
  cairo_destroy(cr);
  return FALSE;
}

static GtkWidget *add_button(GtkFixed *area, int left, int top, int width, int height,
                             const char *caption, const char *hint, int green) {
  GtkWidget *button = gtk_button_new_with_mnemonic(caption);
  GtkWidget *label = gtk_bin_get_child(GTK_BIN(button));
  gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
  set_font_size(label, caption_pixels(caption));
  if (green) {
    gtk_widget_modify_bg(button, GTK_STATE_NORMAL, &money_green);
    gtk_widget_modify_bg(button, GTK_STATE_PRELIGHT, &money_green);
    gtk_widget_modify_bg(button, GTK_STATE_ACTIVE, &money_green);
    gtk_widget_modify_bg(button, GTK_STATE_SELECTED, &money_green);
  }
  if (hint) gtk_widget_set_tooltip_text(button, hint);
  gtk_widget_set_size_request(button, width, height);
  gtk_fixed_put(area, button, left, top);
  return button;
}

static void add_label(GtkFixed *area, int left, int top, const char *text) {
  GtkWidget *label = gtk_label_new(text);
  gtk_misc_set_alignment(GTK_MISC(label), 0.0f, 0.0f);
  set_font(label);
  gtk_fixed_put(area, label, left, top);
}

static GtkWidget *add_memo(GtkFixed *area, const struct floor_control *c) {
  GtkWidget *frame = gtk_scrolled_window_new(NULL, NULL);
  GtkWidget *view = gtk_text_view_new();
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(frame), GTK_POLICY_NEVER, GTK_POLICY_NEVER);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(frame), GTK_SHADOW_IN);
  gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD);
  gtk_text_view_set_accepts_tab(GTK_TEXT_VIEW(view), FALSE);
  gtk_widget_modify_base(view, GTK_STATE_NORMAL, &cream);
  set_font(view);
  gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), c->text, -1);
  gtk_container_add(GTK_CONTAINER(frame), view);
  gtk_widget_set_size_request(frame, c->width, c->height);
  gtk_fixed_put(area, frame, c->left, c->top);
  return frame;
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
      set_font(entry);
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
  GtkWidget *window, *client, *panel, *area, *holder, *bar, *message_frame;
  GdkPixbuf *icon;
  GList *icons;
  GdkScreen *screen;
  size_t i;

  gtk_init(&argc, &argv);
  icon = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 32, 32);
  gdk_pixbuf_fill(icon, 0xc0dcc0ffu);
  icons = g_list_append(NULL, icon);
  gtk_window_set_default_icon_list(icons);
  g_list_free(icons);

  window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_window_set_title(GTK_WINDOW(window), "bench floor (V. 4.2)");
  gtk_window_set_default_size(GTK_WINDOW(window), FLOOR_CLIENT_WIDTH, FLOOR_CLIENT_HEIGHT);
  client = gtk_fixed_new();
  gtk_widget_set_size_request(client, 1, 1);
  gtk_container_add(GTK_CONTAINER(window), client);

  panel = gtk_event_box_new();
  gtk_widget_modify_bg(panel, GTK_STATE_NORMAL, &money_green);
  gtk_widget_set_size_request(panel, FLOOR_PANEL_WIDTH, FLOOR_PANEL_HEIGHT);
  g_signal_connect_after(panel, "expose-event", G_CALLBACK(draw_bevel), NULL);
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
  gtk_statusbar_set_has_resize_grip(GTK_STATUSBAR(bar), TRUE);
  message_frame = gtk_widget_get_parent(gtk_statusbar_get_message_area(GTK_STATUSBAR(bar)));
  gtk_widget_set_size_request(message_frame, FLOOR_STATUS_PANEL_WIDTH, -1);
  gtk_box_set_child_packing(GTK_BOX(bar), message_frame, FALSE, FALSE, 0, GTK_PACK_START);
  gtk_container_add(GTK_CONTAINER(holder), bar);
  gtk_widget_set_size_request(holder, FLOOR_CLIENT_WIDTH, FLOOR_STATUS_HEIGHT);
  gtk_fixed_put(GTK_FIXED(client), holder, 0, FLOOR_CLIENT_HEIGHT - FLOOR_STATUS_HEIGHT);
  gtk_statusbar_push(GTK_STATUSBAR(bar), 1, FLOOR_GREETING);

  screen = gtk_widget_get_screen(window);
  gtk_window_move(GTK_WINDOW(window), (gdk_screen_get_width(screen) - FLOOR_CLIENT_WIDTH) / 2,
                  (gdk_screen_get_height(screen) - FLOOR_CLIENT_HEIGHT) / 2);
  gtk_widget_show_all(window);
  gtk_main();
  g_object_unref(icon);
  return 0;
}
