/*
 * Holds the fixed data of the command panel and the texts derived from it. The button table is the
 * one source for a button's place, look, caption and command: the form's handlers pick an entry by
 * its identifier, put its Command() into the edit field and show its SelectionMessage, while the
 * help text takes only the table's size. Both tables are built inside their functions at the first
 * call and are handed out as const references, so callers share one copy and no set-up call has to
 * come first.
 */
#include "catalogue/command_catalogue.h"

namespace catalogue {

// The fields are filled by position, and caption, fixed command and hint have the same type, so
// two texts in the wrong order still compile. An identifier must be spelled as in
// command_handlers.cpp, which refers to it by string. The places form a grid: rows lie 40 pixels
// apart, and a width of 216 covers two buttons of 104 and the 8 pixels between them.
// Button_keyboard and Button_sync reach across the three columns of the left group, as 24 + 329 =
// 353 = 249 + 104 shows for Button_sync. Moving one button therefore means checking its
// neighbours. An added entry also raises the number stated in the help text.
const std::vector<CommandButton>& CommandButtons() {
  // Short names keep each table row on one line. Parent is used for ping and traceroute only; the
  // other rows take Own.
  constexpr auto Own = layout::FontSource::Own, Parent = layout::FontSource::Parent;
  // Green goes to rows that start graphical programs, such as hardinfo and gparted; terminal
  // commands such as htop keep Theme.
  constexpr auto Theme = Background::Theme, Green = Background::Green;
  // Command here is the enumerator for the <Befehl> hint, not the member function
  // CommandButton::Command(). The suffix affects the status message alone and leaves the command
  // as it is.
  constexpr auto Plain = Suffix::Plain, Package = Suffix::Package, Command = Suffix::Command,
                 DriveLetter = Suffix::DriveLetter, ScanTime = Suffix::ScanTime,
                 IpAddress = Suffix::IpAddress, InternetAddress = Suffix::InternetAddress;
  // clang-format off
  static const std::vector<CommandButton> buttons = {
    // identifier, left, top, width, background, font, caption, fixed command, hint, suffix
    {"Button_top", 24, 400, 104, Theme, Own, "htop", nullptr, "Anzeige Prozesse", Plain},
    {"Button_fdisk", 376, 40, 104, Theme, Own, "sudo fdisk -l", nullptr, "Anzeige Partitionsinformationen", Plain},
    {"Button_Motherboard", 24, 120, 216, Theme, Own, "sudo dmidecode -t 2", nullptr, "Anzeige Motherboard-Information", Plain},
    {"Button_uname", 249, 40, 104, Theme, Own, "uname -a", nullptr, "Anzeige installiertes OS", Plain},
    {"Button_man", 24, 40, 104, Theme, Own, "man <Paket>", nullptr, "Anzeige Hilfe zu Paket", Package},
    {"Button_lscpu", 249, 120, 104, Theme, Own, "lscpu", nullptr, "ausführliche Anzeige cpu-Daten", Plain},
    {"Button_blkid", 24, 200, 104, Theme, Own, "sudo blkid", nullptr, "Anzeige BlockGeräteAttribute", Plain},
    {"Button_lshw", 24, 80, 104, Theme, Own, "sudo lshw", nullptr, "ausführliche Anzeige Hardware", Plain},
    {"Button_df", 376, 80, 104, Theme, Own, "df -h", nullptr, "Anzeige Festplattenbelegung", Plain},
    {"Button_lspci", 136, 160, 104, Theme, Own, "lspci -k", nullptr, "Anzeige pci-Geräte mit Treiber/Modul", Plain},
    {"Button_lsblk", 24, 160, 104, Theme, Own, "lsblk", nullptr, "Anzeige Blockgeräte", Plain},
    {"Button_lsusb", 249, 160, 104, Theme, Own, "lsusb", nullptr, "Anzeige usb-Geräte", Plain},
    {"Button_ip", 616, 40, 104, Theme, Own, "ip addr", nullptr, "ausführliche Anzeige Netzwerkgeräte", Plain},
    {"Button_netstat", 616, 80, 104, Theme, Own, "sudo netstat -tulp", nullptr, "ausführliche Anzeige Netzwerkverbindungen", Plain},
    {"Button_keyboard", 23, 440, 329, Theme, Own, "sudo dpkg-reconfigure keyboard-configuration", nullptr, "Einstellen Tastaturlayout", Plain},
    {"Button_help", 136, 40, 104, Theme, Own, "help <Befehl>", nullptr, "Anzeige Hilfe zu Befehl", Command},
    {"Button_nethogs", 616, 120, 104, Theme, Own, "sudo nethogs", nullptr, "übersichtliche Anzeige Netzwerkverbindungen (Netzwerkschweine)", ScanTime},
    {"Button_iftop", 728, 40, 104, Theme, Own, "sudo iftop", nullptr, "übersichtliche Anzeige Netzwerkgeräte", ScanTime},
    {"Button_ncdu", 488, 40, 104, Theme, Own, "sudo ncdu /", nullptr, "Anzeige Verzeichnisgröße", Plain},
    {"Button_dmesg", 24, 360, 104, Theme, Own, "sudo dmesg -T", nullptr, "Anzeige Kernel-Protokoll", Plain},
    {"Button_dmesgErr", 136, 360, 104, Theme, Own, "sudo dmesg -T -l err", nullptr, "Anzeige Fehler Kernel-Protokoll", Plain},
    {"Button_systemdAnalyzeTime", 24, 240, 216, Theme, Own, "systemd-analyze time", nullptr, "Anzeige boot-Startzeiten", Plain},
    {"Button_nmap", 616, 200, 216, Theme, Own, "nmap -sP 192.168.178.*", nullptr, "Anzeige laufende Netzgeräte. Achtung! Ohne Parameter \"-sP\" werden zusätzlich geöffnete Ports angezeigt.", Plain},
    {"Button_rfkill", 728, 80, 104, Theme, Own, "rfkill list", nullptr, "Liste der im System verfügbaren Funkgeräte", Plain},
    {"Button_ping", 728, 120, 104, Theme, Parent, "ping <IP> -c 3", nullptr, "3 * ping auf IP (empfohlen: 127.0.0.1 / 192.168.178.1)", IpAddress},
    {"Button_traceroute", 616, 240, 216, Theme, Parent, "sudo traceroute <Internet-Adresse>", nullptr, "Route IP-Paket zu Internet-Host", InternetAddress},
    {"Button_arp", 616, 160, 104, Theme, Own, "sudo arp -a", nullptr, "Zeigt Umsetzungstabellen für Umsetzung von Internetadressen in Adapteradressen umgekehrt an.", Plain},
    {"Button_iotop", 488, 80, 104, Theme, Own, "sudo iotop", nullptr, "Anzeige Festplattenzugriffe", Plain},
    {"Button_rtc", 24, 280, 216, Theme, Own, "cat /proc/driver/rtc", nullptr, "Anzeige Batteriestatus", Plain},
    {"Button_BIOS", 24, 320, 329, Theme, Own, "sudo dmidecode -t0 | grep -Ei \"BIOS boot|UEFI\"", nullptr, "Anzeige Verwendung BIOS oder UEFI", Plain},
    {"Button_btop", 136, 400, 104, Theme, Own, "btop", nullptr, "erweiterte Anzeige Prozesse", Plain},
    {"Button_duf", 376, 120, 104, Theme, Own, "duf", nullptr, "Anzeige gemountete Geräte", Plain},
    {"Button_sync", 24, 480, 329, Theme, Own, "sync & watch -n 1 grep -e Dirty: /proc/meminfo", nullptr, "Überwacht Cache des Linuxkernels (für langes Kopieren)", Plain},
    {"Button_fastfetch", 249, 400, 104, Theme, Own, "fastfetch", nullptr, "übersichtliche Anzeige Rechnerinformationen", Plain},
    {"Button_smartctl", 376, 200, 216, Theme, Own, "sudo smartctl -a /dev/sd[x]", nullptr, "ausführliche Anzeige Zustand HD (auch NVMe; Achtung! Parameter \"-t offline\" aktualisiert Offline-SMART-Werte; Laufwerksbuchstabe editieren!)", DriveLetter},
    {"Button_hdparm", 376, 160, 216, Theme, Own, "sudo hdparm -t /dev/sd[x]", nullptr, "Anzeige Lesegeschwindigkeit Laufwerk (auch NVMe; Laufwerksbuchstabe editieren!)", DriveLetter},
    {"Button_sgdisk", 376, 240, 216, Theme, Own, "sudo sgdisk --zap-all /dev/sd[x]", nullptr, "Zerstört alle (!) Partitionstabellen auf Datenträger (Laufwerksbuchstabe nach Prüfung editieren!)", Plain},
    {"Button_inxi", 136, 80, 104, Theme, Own, "sudo inxi -v8", nullptr, "übersichtliche Anzeige Hardware (max. Gesprächigkeit)", Plain},
    {"Button_timeout", 376, 440, 216, Theme, Own, "timeout <s> <Befehl>", nullptr, "Abbruch Befehl zeitgesteuert (<s>=Sekunden und <Befehl> müssen editiert werden!)", Plain},
    {"Button_sigkill", 376, 480, 216, Theme, Own, "timeout -s SIGKILL <s> <Befehl>", nullptr, "Töten Befehl zeitgesteuert (<s>=Sekunden und <Befehl> müssen editiert werden!)", Plain},
    {"Button_Displayserver", 376, 320, 216, Theme, Own, "echo $XDG_SESSION_TYPE", nullptr, "Anzeige Displayserver (X11 oder Wayland)", Plain},
    {"Button_sensors", 136, 200, 104, Theme, Own, "sensors", nullptr, "Anzeige Sensorwerte", Plain},
    {"Button_hardinfo", 249, 80, 104, Green, Own, "hardinfo", nullptr, "graphische Anzeige Hardware", Plain},
    {"Button_ipscan", 616, 280, 104, Green, Own, "IP-Scanner", "sh /usr/bin/ipscan", "Zeigt Geräte im Netzwerk an.", Plain},
    {"Button_linssid", 728, 280, 104, Green, Own, "LinSSID", "linssid-pkexec", "Zeigt empfangbare wlan-Netzwerke an.", Plain},
    {"Button_gparted", 488, 120, 104, Green, Own, "sudo gparted", nullptr, "Manipulation Datenträger", Plain},
    {"Button_psensor", 249, 200, 104, Green, Own, "psensor", nullptr, "graphische Anzeige Sensorwerte", Plain},
    {"Button_vnstat", 728, 160, 104, Theme, Own, "vnstat -l", nullptr, "Anzeige Datenmenge an Netzweradapter (Livekontrolle)", Plain},
    {"Button_xkill", 376, 360, 104, Theme, Own, "xkill", nullptr, "FensterProzess beenden (auch Strg+Alt+ESC; rechte Maustaste beendet xkill)", Plain},
    {"Button_bleachbit", 248, 240, 104, Green, Own, "bleachbit", nullptr, "löscht Systemdateien", Plain},
    {"Button_bleachbitRoot", 249, 280, 104, Green, Own, "bleachbit (root)", "pkexec bleachbit", "löscht Systemdateien als root", Plain},
  };
  // clang-format on
  return buttons;
}

// Gives the tail of the status message as a string literal, so the pointer stays valid and nobody
// frees it. Each text in the cases starts with the quote that closes the one SelectionMessage
// opens before the caption; a new text has to do the same.
const char* SuffixText(Suffix suffix) {
  // There is no default case, so a compiler that warns about unhandled enumerators can point here
  // when Suffix grows.
  switch (suffix) {
    case Suffix::Plain:
      return "\" geändert.";
    case Suffix::Package:
      return "\" geändert. Achtung! Für <Paket> einen gültigen Paket-Name editieren.";
    case Suffix::Command:
      return "\" geändert. Achtung! Für <Befehl> einen gültigen Befehl-Name editieren.";
    case Suffix::DriveLetter:
      return "\" geändert. Laufwerksbuchstabe editieren!";
    case Suffix::ScanTime:
      return "\" geändert. Beachte längere Scanzeit und evtl. Beinträchtigung des Netzwerkes!";
    case Suffix::IpAddress:
      return "\" geändert. IP-Adresse editieren!";
    case Suffix::InternetAddress:
      return "\" geändert. Internet-Adresse editieren!";
  }
  // Reached only with a value outside the enumerators, since each case returns; without it the
  // function could end without a value, which is undefined behaviour.
  return "";
}

// Quotes the caption, not the command: Button_df gives Befehl in "df -h" geändert. and
// Button_linssid gives Befehl in "LinSSID" geändert. although its command is linssid-pkexec.
std::string SelectionMessage(const CommandButton& button) {
  // The first literal must become a std::string, because two plain char pointers cannot be added.
  return std::string("Befehl in \"") + button.caption + SuffixText(button.suffix);
}

// The left edges 24, 376 and 616 are those of the button groups below. Three headings stand at 16,
// above the first button row at 40; the fourth stands at 410, above Button_timeout at 440. If a
// group moves, its heading has to be moved here as well, for nothing links the two.
const std::vector<HeadingLabel>& HeadingLabels() {
  static const std::vector<HeadingLabel> labels = {
      {"LabelSystem", "System", 24, 16},
      {"LabelDatentraeger", "Datenträger", 376, 16},
      {"LabelNetzwerk", "Netzwerk", 616, 16},
      {"LabelAbbruchBefehl", "Abbruch Befehl zeitgesteuert", 376, 410},
  };
  return labels;
}

}  // namespace catalogue
