/* The floor of the benchmark: the same window as knopfwerk's, built with nothing but GTK 2.
 *
 * One toplevel of 1300x650 holding a GtkFixed; on it a green GtkEventBox panel with its own
 * GtkFixed and a one-pixel bevel; on the panel 53 GtkButtons (51 command buttons with their
 * captions, tooltips and colours, Start and "Ende / Abbruch"), 6 GtkLabels, one GtkEntry and one
 * read-only GtkTextView with the same instruction text in a GtkScrolledWindow; below, a
 * GtkStatusbar in a GtkEventBox. Every text is Arial at 13 pixels, set per widget as knopfwerk
 * does, but for the two captions that knopfwerk shows 1 and 2 pixels smaller so that they fit
 * their buttons with Arial's metrics: here their sizes are given, knopfwerk measures to find
 * them. The window has a 32x32 icon and stands in the middle of the screen.
 * It writes no file, starts no process and has no handlers: what knopfwerk costs beyond this is
 * its own. */
#include <gtk/gtk.h>
#include <string.h>

struct button_row {
  int left, top, width, green;
  const char *caption; /* in GTK's mnemonic notation, as knopfwerk hands it over */
  const char *hint;
};

static const struct button_row command_buttons[] = {
  {24, 400, 104, 0, "htop", "Anzeige Prozesse"},
  {376, 40, 104, 0, "sudo fdisk -l", "Anzeige Partitionsinformationen"},
  {24, 120, 216, 0, "sudo dmidecode -t 2", "Anzeige Motherboard-Information"},
  {249, 40, 104, 0, "uname -a", "Anzeige installiertes OS"},
  {24, 40, 104, 0, "man <Paket>", "Anzeige Hilfe zu Paket"},
  {249, 120, 104, 0, "lscpu", "ausführliche Anzeige cpu-Daten"},
  {24, 200, 104, 0, "sudo blkid", "Anzeige BlockGeräteAttribute"},
  {24, 80, 104, 0, "sudo lshw", "ausführliche Anzeige Hardware"},
  {376, 80, 104, 0, "df -h", "Anzeige Festplattenbelegung"},
  {136, 160, 104, 0, "lspci -k", "Anzeige pci-Geräte mit Treiber/Modul"},
  {24, 160, 104, 0, "lsblk", "Anzeige Blockgeräte"},
  {249, 160, 104, 0, "lsusb", "Anzeige usb-Geräte"},
  {616, 40, 104, 0, "ip addr", "ausführliche Anzeige Netzwerkgeräte"},
  {616, 80, 104, 0, "sudo netstat -tulp", "ausführliche Anzeige Netzwerkverbindungen"},
  {23, 440, 329, 0, "sudo dpkg-reconfigure keyboard-configuration", "Einstellen Tastaturlayout"},
  {136, 40, 104, 0, "help <Befehl>", "Anzeige Hilfe zu Befehl"},
  {616, 120, 104, 0, "sudo nethogs", "übersichtliche Anzeige Netzwerkverbindungen (Netzwerkschweine)"},
  {728, 40, 104, 0, "sudo iftop", "übersichtliche Anzeige Netzwerkgeräte"},
  {488, 40, 104, 0, "sudo ncdu /", "Anzeige Verzeichnisgröße"},
  {24, 360, 104, 0, "sudo dmesg -T", "Anzeige Kernel-Protokoll"},
  {136, 360, 104, 0, "sudo dmesg -T -l err", "Anzeige Fehler Kernel-Protokoll"},
  {24, 240, 216, 0, "systemd-analyze time", "Anzeige boot-Startzeiten"},
  {616, 200, 216, 0, "nmap -sP 192.168.178.*", "Anzeige laufende Netzgeräte. Achtung! Ohne Parameter \"-sP\" werden zusätzlich geöffnete Ports angezeigt."},
  {728, 80, 104, 0, "rfkill list", "Liste der im System verfügbaren Funkgeräte"},
  {728, 120, 104, 0, "ping <IP> -c 3", "3 * ping auf IP (empfohlen: 127.0.0.1 / 192.168.178.1)"},
  {616, 240, 216, 0, "sudo traceroute <Internet-Adresse>", "Route IP-Paket zu Internet-Host"},
  {616, 160, 104, 0, "sudo arp -a", "Zeigt Umsetzungstabellen für Umsetzung von Internetadressen in Adapteradressen umgekehrt an."},
  {488, 80, 104, 0, "sudo iotop", "Anzeige Festplattenzugriffe"},
  {24, 280, 216, 0, "cat /proc/driver/rtc", "Anzeige Batteriestatus"},
  {24, 320, 329, 0, "sudo dmidecode -t0 | grep -Ei \"BIOS boot|UEFI\"", "Anzeige Verwendung BIOS oder UEFI"},
  {136, 400, 104, 0, "btop", "erweiterte Anzeige Prozesse"},
  {376, 120, 104, 0, "duf", "Anzeige gemountete Geräte"},
  {24, 480, 329, 0, "sync _ watch -n 1 grep -e Dirty: /proc/meminfo", "Überwacht Cache des Linuxkernels (für langes Kopieren)"},
  {249, 400, 104, 0, "fastfetch", "übersichtliche Anzeige Rechnerinformationen"},
  {376, 200, 216, 0, "sudo smartctl -a /dev/sd[x]", "ausführliche Anzeige Zustand HD (auch NVMe; Achtung! Parameter \"-t offline\" aktualisiert Offline-SMART-Werte; Laufwerksbuchstabe editieren!)"},
  {376, 160, 216, 0, "sudo hdparm -t /dev/sd[x]", "Anzeige Lesegeschwindigkeit Laufwerk (auch NVMe; Laufwerksbuchstabe editieren!)"},
  {376, 240, 216, 0, "sudo sgdisk --zap-all /dev/sd[x]", "Zerstört alle (!) Partitionstabellen auf Datenträger (Laufwerksbuchstabe nach Prüfung editieren!)"},
  {136, 80, 104, 0, "sudo inxi -v8", "übersichtliche Anzeige Hardware (max. Gesprächigkeit)"},
  {376, 440, 216, 0, "timeout <s> <Befehl>", "Abbruch Befehl zeitgesteuert (<s>=Sekunden und <Befehl> müssen editiert werden!)"},
  {376, 480, 216, 0, "timeout -s SIGKILL <s> <Befehl>", "Töten Befehl zeitgesteuert (<s>=Sekunden und <Befehl> müssen editiert werden!)"},
  {376, 320, 216, 0, "echo $XDG__SESSION__TYPE", "Anzeige Displayserver (X11 oder Wayland)"},
  {136, 200, 104, 0, "sensors", "Anzeige Sensorwerte"},
  {249, 80, 104, 1, "hardinfo", "graphische Anzeige Hardware"},
  {616, 280, 104, 1, "IP-Scanner", "Zeigt Geräte im Netzwerk an."},
  {728, 280, 104, 1, "LinSSID", "Zeigt empfangbare wlan-Netzwerke an."},
  {488, 120, 104, 1, "sudo gparted", "Manipulation Datenträger"},
  {249, 200, 104, 1, "psensor", "graphische Anzeige Sensorwerte"},
  {728, 160, 104, 0, "vnstat -l", "Anzeige Datenmenge an Netzweradapter (Livekontrolle)"},
  {376, 360, 104, 0, "xkill", "FensterProzess beenden (auch Strg+Alt+ESC; rechte Maustaste beendet xkill)"},
  {248, 240, 104, 1, "bleachbit", "löscht Systemdateien"},
  {249, 280, 104, 1, "bleachbit (root)", "löscht Systemdateien als root"},
};

/* The captions that knopfwerk shows smaller, and their size in pixels; every other is 13. */
static const struct {
  const char *caption;
  int pixels;
} smaller_captions[] = {
  {"sudo netstat -tulp", 12},
  {"sudo dmesg -T -l err", 11},
};

static int caption_pixels(const char *caption) {
  size_t i;
  for (i = 0; i < sizeof smaller_captions / sizeof smaller_captions[0]; ++i)
    if (strcmp(caption, smaller_captions[i].caption) == 0) return smaller_captions[i].pixels;
  return 13;
}

static const char instruction_text[] =
    "\n"
    " Das Programm ist eine stark vereinfachte GUI\n"
    " von einigen Befehlen/Programmen zur einfachen Abarbeitung.\n"
    " Es ist selbsterklärend und intuitiv bedienbar.\n"
    " Alle Befehle sind in der Befehlszeile editierbar und damit ist \n"
    " eine Anpassung der Befehle hinsichtlich  \n"
    " Parametern und Optionen möglich (auch andere Befehle). \n"
    " Besondere Vorsicht ist bei der Abarbeitung von Befehlen \n"
    " mit root-Rechten geboten!  Die Abarbeitung ist im \n"
    " Terminal-Fenster sichtbar. Skript wird in /tmp angelegt.\n"
    " Beachte Statuszeile! Beachte längere Laufzeit! \n"
    " Beachte, dass Befehle durch zahlreiche Optionen und\n"
    " Parameter modifiziert werden können!\n"
    " \n"
    " Wichtig: . <xterm> muss installiert sein!\n"
    "              . Programm in debian-Derivaten und openSuse getestet!\n"
    "              . Nicht funktionierende Programme nachinstallieren!\n"
    "\n"
    " Hinweis: Der Befehl\n"
    "              \" sync & watch -n 1 grep -e Dirty: /proc/meminfo\"\n"
    "              wird auf dem entsprechenden Button ohne \"&\"\n"
    "              dargestellt, im Befehl aber richtig übernommen.\n"
    "\n"
    " Gewidmet allen, die ihren Rechner lieber mit Knöpfen bedienen.\n"
    "\n"
    " Autor: das knopfwerk-Team, 2026 - freie Software ohne Gewähr.";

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

int main(int argc, char **argv) {
  GtkWidget *window, *client, *panel, *area, *entry, *frame, *view, *holder, *bar, *message_frame,
      *abort_button;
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
  gtk_window_set_default_size(GTK_WINDOW(window), 1300, 650);
  client = gtk_fixed_new();
  gtk_widget_set_size_request(client, 1, 1);
  gtk_container_add(GTK_CONTAINER(window), client);

  panel = gtk_event_box_new();
  gtk_widget_modify_bg(panel, GTK_STATE_NORMAL, &money_green);
  gtk_widget_set_size_request(panel, 1280, 624);
  g_signal_connect_after(panel, "expose-event", G_CALLBACK(draw_bevel), NULL);
  area = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(panel), area);
  gtk_fixed_put(GTK_FIXED(client), panel, 8, 8);

  add_button(GTK_FIXED(area), 71, 576, 112, 26, "Start Befehl", NULL, 0);
  add_label(GTK_FIXED(area), 24, 536, "Befehl:");
  entry = gtk_entry_new();
  set_font(entry);
  gtk_widget_set_tooltip_text(entry, "auszuführender Befehl");
  gtk_widget_set_size_request(entry, 521, 25);
  gtk_fixed_put(GTK_FIXED(area), entry, 71, 536);
  gtk_entry_set_text(GTK_ENTRY(entry), "man man");
  abort_button = add_button(GTK_FIXED(area), 480, 576, 112, 26, "Ende / Abbruch", NULL, 0);
  gtk_widget_set_sensitive(abort_button, FALSE);
  add_label(GTK_FIXED(area), 856, 16, "Anleitung");

  frame = gtk_scrolled_window_new(NULL, NULL);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(frame), GTK_POLICY_NEVER, GTK_POLICY_NEVER);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(frame), GTK_SHADOW_IN);
  view = gtk_text_view_new();
  gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_WORD);
  gtk_text_view_set_accepts_tab(GTK_TEXT_VIEW(view), FALSE);
  gtk_widget_modify_base(view, GTK_STATE_NORMAL, &cream);
  set_font(view);
  gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), instruction_text, -1);
  gtk_container_add(GTK_CONTAINER(frame), view);
  gtk_widget_set_size_request(frame, 400, 465);
  gtk_fixed_put(GTK_FIXED(area), frame, 856, 40);

  add_label(GTK_FIXED(area), 24, 16, "System");
  add_label(GTK_FIXED(area), 376, 16, "Datenträger");
  add_label(GTK_FIXED(area), 616, 16, "Netzwerk");
  add_label(GTK_FIXED(area), 376, 410, "Abbruch Befehl zeitgesteuert");
  for (i = 0; i < sizeof command_buttons / sizeof command_buttons[0]; ++i) {
    const struct button_row *b = &command_buttons[i];
    add_button(GTK_FIXED(area), b->left, b->top, b->width, 25, b->caption, b->hint, b->green);
  }

  holder = gtk_event_box_new();
  bar = gtk_statusbar_new();
  gtk_statusbar_set_has_resize_grip(GTK_STATUSBAR(bar), TRUE);
  message_frame = gtk_widget_get_parent(gtk_statusbar_get_message_area(GTK_STATUSBAR(bar)));
  gtk_widget_set_size_request(message_frame, 800, -1);
  gtk_box_set_child_packing(GTK_BOX(bar), message_frame, FALSE, FALSE, 0, GTK_PACK_START);
  gtk_container_add(GTK_CONTAINER(holder), bar);
  gtk_widget_set_size_request(holder, 1300, 21);
  gtk_fixed_put(GTK_FIXED(client), holder, 0, 650 - 21);
  gtk_statusbar_push(GTK_STATUSBAR(bar), 1,
                     "Programm knopfwerk gestartet. Die Voreinstellungen sind optimal!");

  screen = gtk_widget_get_screen(window);
  gtk_window_move(GTK_WINDOW(window), (gdk_screen_get_width(screen) - 1300) / 2,
                  (gdk_screen_get_height(screen) - 650) / 2);
  gtk_widget_show_all(window);
  gtk_main();
  g_object_unref(icon);
  return 0;
}
