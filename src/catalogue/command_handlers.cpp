/*
 * Connects a press on a command button with the catalogue entry of the same name. CommandHandlers
 * pairs each identifier with a member function; that function ignores the widget it is given and
 * passes its own identifier to SelectCommand, which looks the entry up and fills the edit field
 * and the status text. The identifier is thus written in the catalogue, in the handler and in the
 * handler table, and the three spellings must agree. As they are strings, the compiler does not
 * notice a difference.
 */
#include "catalogue/command_catalogue.h"
#include "mainwindow/form_knopfwerk.h"
#include "toolkit/controls.h"

// Every command button has a handler of its own; all of them select through one routine.
void TFormknopfwerk::Button_topClick(GtkWidget*) { SelectCommand("Button_top"); }
void TFormknopfwerk::Button_fdiskClick(GtkWidget*) { SelectCommand("Button_fdisk"); }
void TFormknopfwerk::Button_MotherboardClick(GtkWidget*) { SelectCommand("Button_Motherboard"); }
void TFormknopfwerk::Button_unameClick(GtkWidget*) { SelectCommand("Button_uname"); }
// The field receives "man <Paket>" with the placeholder still in it; the Package suffix makes the
// status text ask for a valid name.
void TFormknopfwerk::Button_manClick(GtkWidget*) { SelectCommand("Button_man"); }
void TFormknopfwerk::Button_lscpuClick(GtkWidget*) { SelectCommand("Button_lscpu"); }
void TFormknopfwerk::Button_blkidClick(GtkWidget*) { SelectCommand("Button_blkid"); }
void TFormknopfwerk::Button_lshwClick(GtkWidget*) { SelectCommand("Button_lshw"); }
void TFormknopfwerk::Button_dfClick(GtkWidget*) { SelectCommand("Button_df"); }
void TFormknopfwerk::Button_lspciClick(GtkWidget*) { SelectCommand("Button_lspci"); }
void TFormknopfwerk::Button_lsblkClick(GtkWidget*) { SelectCommand("Button_lsblk"); }
void TFormknopfwerk::Button_lsusbClick(GtkWidget*) { SelectCommand("Button_lsusb"); }
void TFormknopfwerk::Button_ipClick(GtkWidget*) { SelectCommand("Button_ip"); }
void TFormknopfwerk::Button_netstatClick(GtkWidget*) { SelectCommand("Button_netstat"); }
void TFormknopfwerk::Button_keyboardClick(GtkWidget*) { SelectCommand("Button_keyboard"); }
void TFormknopfwerk::Button_helpClick(GtkWidget*) { SelectCommand("Button_help"); }
void TFormknopfwerk::Button_nethogsClick(GtkWidget*) { SelectCommand("Button_nethogs"); }
void TFormknopfwerk::Button_iftopClick(GtkWidget*) { SelectCommand("Button_iftop"); }
void TFormknopfwerk::Button_ncduClick(GtkWidget*) { SelectCommand("Button_ncdu"); }
void TFormknopfwerk::Button_dmesgClick(GtkWidget*) { SelectCommand("Button_dmesg"); }
void TFormknopfwerk::Button_dmesgErrClick(GtkWidget*) { SelectCommand("Button_dmesgErr"); }
void TFormknopfwerk::Button_systemdAnalyzeTimeClick(GtkWidget*) {
  SelectCommand("Button_systemdAnalyzeTime");
}
void TFormknopfwerk::Button_nmapClick(GtkWidget*) { SelectCommand("Button_nmap"); }
void TFormknopfwerk::Button_rfkillClick(GtkWidget*) { SelectCommand("Button_rfkill"); }
// Here the placeholder <IP> stands in the middle, so the field shows "ping <IP> -c 3" and the
// status text asks for the address to be edited.
void TFormknopfwerk::Button_pingClick(GtkWidget*) { SelectCommand("Button_ping"); }
void TFormknopfwerk::Button_tracerouteClick(GtkWidget*) { SelectCommand("Button_traceroute"); }
void TFormknopfwerk::Button_arpClick(GtkWidget*) { SelectCommand("Button_arp"); }
void TFormknopfwerk::Button_iotopClick(GtkWidget*) { SelectCommand("Button_iotop"); }
void TFormknopfwerk::Button_rtcClick(GtkWidget*) { SelectCommand("Button_rtc"); }
// The caption doubles as the command, pipe and double quotes included, and reaches the edit field
// unchanged.
void TFormknopfwerk::Button_BIOSClick(GtkWidget*) { SelectCommand("Button_BIOS"); }
void TFormknopfwerk::Button_btopClick(GtkWidget*) { SelectCommand("Button_btop"); }
void TFormknopfwerk::Button_dufClick(GtkWidget*) { SelectCommand("Button_duf"); }
// The single "&" in this caption is part of the command: the shell runs sync in the background and
// starts watch at once. It has to arrive in the edit field undoubled and unstripped.
void TFormknopfwerk::Button_syncClick(GtkWidget*) { SelectCommand("Button_sync"); }
void TFormknopfwerk::Button_fastfetchClick(GtkWidget*) { SelectCommand("Button_fastfetch"); }
void TFormknopfwerk::Button_smartctlClick(GtkWidget*) { SelectCommand("Button_smartctl"); }
void TFormknopfwerk::Button_hdparmClick(GtkWidget*) { SelectCommand("Button_hdparm"); }
void TFormknopfwerk::Button_sgdiskClick(GtkWidget*) { SelectCommand("Button_sgdisk"); }
void TFormknopfwerk::Button_inxiClick(GtkWidget*) { SelectCommand("Button_inxi"); }
void TFormknopfwerk::Button_timeoutClick(GtkWidget*) { SelectCommand("Button_timeout"); }
void TFormknopfwerk::Button_sigkillClick(GtkWidget*) { SelectCommand("Button_sigkill"); }
void TFormknopfwerk::Button_DisplayserverClick(GtkWidget*) {
  SelectCommand("Button_Displayserver");
}
void TFormknopfwerk::Button_sensorsClick(GtkWidget*) { SelectCommand("Button_sensors"); }
void TFormknopfwerk::Button_hardinfoClick(GtkWidget*) { SelectCommand("Button_hardinfo"); }
// Caption and command differ here: the status text names "IP-Scanner", the field receives "sh
// /usr/bin/ipscan".
void TFormknopfwerk::Button_ipscanClick(GtkWidget*) { SelectCommand("Button_ipscan"); }
void TFormknopfwerk::Button_linssidClick(GtkWidget*) { SelectCommand("Button_linssid"); }
void TFormknopfwerk::Button_gpartedClick(GtkWidget*) { SelectCommand("Button_gparted"); }
void TFormknopfwerk::Button_psensorClick(GtkWidget*) { SelectCommand("Button_psensor"); }
void TFormknopfwerk::Button_vnstatClick(GtkWidget*) { SelectCommand("Button_vnstat"); }
void TFormknopfwerk::Button_xkillClick(GtkWidget*) { SelectCommand("Button_xkill"); }
void TFormknopfwerk::Button_bleachbitClick(GtkWidget*) { SelectCommand("Button_bleachbit"); }
// Shares its program with Button_bleachbit but has an entry of its own, whose fixed command is
// "pkexec bleachbit"; the caption "bleachbit (root)" would not work as a command.
void TFormknopfwerk::Button_bleachbitRootClick(GtkWidget*) {
  SelectCommand("Button_bleachbitRoot");
}

// Lists the handlers by name, in the order of the catalogue. The values are pointers to member
// functions, so a call also needs a form object to act on. A new button takes a catalogue entry, a
// handler declared in the class and defined above, and a row here. A row that pairs a name with
// another button's handler compiles too, and a press would then select that other button's
// command.
const std::vector<TFormknopfwerk::NamedHandler>& TFormknopfwerk::CommandHandlers() {
  // Built at the first call and kept until the program ends, so the returned reference stays valid
  // for as long as a form exists in main.
  static const std::vector<NamedHandler> handlers = {
      {"Button_top", &TFormknopfwerk::Button_topClick},
      {"Button_fdisk", &TFormknopfwerk::Button_fdiskClick},
      {"Button_Motherboard", &TFormknopfwerk::Button_MotherboardClick},
      {"Button_uname", &TFormknopfwerk::Button_unameClick},
      {"Button_man", &TFormknopfwerk::Button_manClick},
      {"Button_lscpu", &TFormknopfwerk::Button_lscpuClick},
      {"Button_blkid", &TFormknopfwerk::Button_blkidClick},
      {"Button_lshw", &TFormknopfwerk::Button_lshwClick},
      {"Button_df", &TFormknopfwerk::Button_dfClick},
      {"Button_lspci", &TFormknopfwerk::Button_lspciClick},
      {"Button_lsblk", &TFormknopfwerk::Button_lsblkClick},
      {"Button_lsusb", &TFormknopfwerk::Button_lsusbClick},
      {"Button_ip", &TFormknopfwerk::Button_ipClick},
      {"Button_netstat", &TFormknopfwerk::Button_netstatClick},
      {"Button_keyboard", &TFormknopfwerk::Button_keyboardClick},
      {"Button_help", &TFormknopfwerk::Button_helpClick},
      {"Button_nethogs", &TFormknopfwerk::Button_nethogsClick},
      {"Button_iftop", &TFormknopfwerk::Button_iftopClick},
      {"Button_ncdu", &TFormknopfwerk::Button_ncduClick},
      {"Button_dmesg", &TFormknopfwerk::Button_dmesgClick},
      {"Button_dmesgErr", &TFormknopfwerk::Button_dmesgErrClick},
      {"Button_systemdAnalyzeTime", &TFormknopfwerk::Button_systemdAnalyzeTimeClick},
      {"Button_nmap", &TFormknopfwerk::Button_nmapClick},
      {"Button_rfkill", &TFormknopfwerk::Button_rfkillClick},
      {"Button_ping", &TFormknopfwerk::Button_pingClick},
      {"Button_traceroute", &TFormknopfwerk::Button_tracerouteClick},
      {"Button_arp", &TFormknopfwerk::Button_arpClick},
      {"Button_iotop", &TFormknopfwerk::Button_iotopClick},
      {"Button_rtc", &TFormknopfwerk::Button_rtcClick},
      {"Button_BIOS", &TFormknopfwerk::Button_BIOSClick},
      {"Button_btop", &TFormknopfwerk::Button_btopClick},
      {"Button_duf", &TFormknopfwerk::Button_dufClick},
      {"Button_sync", &TFormknopfwerk::Button_syncClick},
      {"Button_fastfetch", &TFormknopfwerk::Button_fastfetchClick},
      {"Button_smartctl", &TFormknopfwerk::Button_smartctlClick},
      {"Button_hdparm", &TFormknopfwerk::Button_hdparmClick},
      {"Button_sgdisk", &TFormknopfwerk::Button_sgdiskClick},
      {"Button_inxi", &TFormknopfwerk::Button_inxiClick},
      {"Button_timeout", &TFormknopfwerk::Button_timeoutClick},
      {"Button_sigkill", &TFormknopfwerk::Button_sigkillClick},
      {"Button_Displayserver", &TFormknopfwerk::Button_DisplayserverClick},
      {"Button_sensors", &TFormknopfwerk::Button_sensorsClick},
      {"Button_hardinfo", &TFormknopfwerk::Button_hardinfoClick},
      {"Button_ipscan", &TFormknopfwerk::Button_ipscanClick},
      {"Button_linssid", &TFormknopfwerk::Button_linssidClick},
      {"Button_gparted", &TFormknopfwerk::Button_gpartedClick},
      {"Button_psensor", &TFormknopfwerk::Button_psensorClick},
      {"Button_vnstat", &TFormknopfwerk::Button_vnstatClick},
      {"Button_xkill", &TFormknopfwerk::Button_xkillClick},
      {"Button_bleachbit", &TFormknopfwerk::Button_bleachbitClick},
      {"Button_bleachbitRoot", &TFormknopfwerk::Button_bleachbitRootClick},
  };
  return handlers;
}

// Expects the identifier, such as "Button_df", not the caption "df -h". It only fills in the form
// and launches nothing itself, which leaves the user the chance to edit placeholders before
// starting the command.
void TFormknopfwerk::SelectCommand(const char* button) {
  const catalogue::CommandButton& entry = catalogue::FindCommandButton(button);
  // Command() falls back to the caption where the entry has no fixed command: Button_df gives "df
  // -h", Button_linssid gives "linssid-pkexec".
  toolkit::SetEditText(EditBefehl, entry.Command());
  // Built from the same entry as the field, so the message and the command belong to the same
  // button.
  SetStatusText(catalogue::SelectionMessage(entry));
}
