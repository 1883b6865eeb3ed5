#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "knopfwerk_version.h"

// What the program shows and writes, as a user sees it: written out here once, so that a test
// compares the program with the text and not with the program's own constant.
namespace testing_support {

inline constexpr const char* kWindowCaption = "knopfwerk   (V. " KNOPFWERK_VERSION ")";
inline constexpr const char* kGreeting =
    "Programm knopfwerk gestartet. Die Voreinstellungen sind optimal!";

// The status line once Start has opened the terminal.
inline constexpr const char* kCommandStarted =
    "Befehl gestartet. Gedr\xC3\xBC"
    "ckte Maustaste im Terminal-Fenster h\xC3\xA4lt Befehl an! "
    "Click auf x im Terminal-Fenster beendet Befehl!   ><>";
// A Start while the previous terminal is still open.
inline constexpr const char* kTerminalStillOpen =
    "Befehl nicht gestartet: Terminal-Fenster des vorigen Befehls noch offen! Schlie\xC3\x9F"
    "en oder \"Ende / Abbruch\".";
// A paste or insertion that would make the command longer than the command line takes.
inline constexpr const char* kCommandLineFull =
    "Text nicht eingef\xC3\xBCgt: Befehl w\xC3\xA4re l\xC3\xA4nger als 2.097.152 Bytes! "
    "Befehlszeile unver\xC3\xA4ndert.";

// The box, without a title, that refuses the script path; the program ends after it.
inline constexpr const char* kScriptRefusal =
    "Skript knopfwerk.sh kann nicht anlegen werden! Bitte Verzeichnisse und Rechte pr\xC3\xBC"
    "fen!";
// What the report of an error (title "knopfwerk", OK and Abort) shows after the error's text.
inline constexpr const char* kReportExplanation =
    "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.";

// A message box as the dialog log module (tests/hardening) notes it.
inline std::string LoggedBox(const std::string& title, const std::string& text) {
  return "title=" + title + "\ntext=" + text + "\n";
}

// The status messages of the buttons whose message is not the plain one, or that show a caption
// other than their command or with a sign of its own.
struct SelectionMessageRow {
  const char* button;
  const char* message;
};
inline constexpr SelectionMessageRow kSelectionMessages[] = {
    {"Button_man",
     "Befehl in \"man <Paket>\" geändert. Achtung! Für <Paket> einen gültigen Paket-Name "
     "editieren."},
    {"Button_ipscan", "Befehl in \"IP-Scanner\" geändert."},
    {"Button_linssid", "Befehl in \"LinSSID\" geändert."},
    {"Button_bleachbitRoot", "Befehl in \"bleachbit (root)\" geändert."},
    {"Button_sync", "Befehl in \"sync & watch -n 1 grep -e Dirty: /proc/meminfo\" geändert."},
    {"Button_BIOS", "Befehl in \"sudo dmidecode -t0 | grep -Ei \"BIOS boot|UEFI\"\" geändert."},
    {"Button_ping", "Befehl in \"ping <IP> -c 3\" geändert. IP-Adresse editieren!"},
    {"Button_traceroute",
     "Befehl in \"sudo traceroute <Internet-Adresse>\" geändert. Internet-Adresse editieren!"},
    {"Button_nethogs",
     "Befehl in \"sudo nethogs\" geändert. Beachte längere Scanzeit und evtl. Beinträchtigung "
     "des Netzwerkes!"},
    {"Button_iftop",
     "Befehl in \"sudo iftop\" geändert. Beachte längere Scanzeit und evtl. Beinträchtigung "
     "des Netzwerkes!"},
    {"Button_hdparm",
     "Befehl in \"sudo hdparm -t /dev/sd[x]\" geändert. Laufwerksbuchstabe editieren!"},
    {"Button_nmap", "Befehl in \"nmap -sP 192.168.178.*\" geändert."},
    {"Button_sgdisk", "Befehl in \"sudo sgdisk --zap-all /dev/sd[x]\" geändert."},
    {"Button_smartctl",
     "Befehl in \"sudo smartctl -a /dev/sd[x]\" geändert. Laufwerksbuchstabe editieren!"},
    {"Button_help",
     "Befehl in \"help <Befehl>\" geändert. Achtung! Für <Befehl> einen gültigen Befehl-Name "
     "editieren."},
};

// The status message of a press on `button`, whose caption is `caption`: the table's, else the
// plain one.
inline std::string ExpectedSelectionMessage(const char* button, const std::string& caption) {
  for (const SelectionMessageRow& row : kSelectionMessages)
    if (std::strcmp(row.button, button) == 0) return row.message;
  return "Befehl in \"" + caption + "\" ge\xC3\xA4ndert.";
}

inline const std::string kStartupForm = "#!/bin/bash\n";

// The script's two forms, written out once: the start-up form and the eight lines of the
// command form, with line 4 as given.
inline std::vector<std::string> CommandFormLines(const std::string& line4,
                                                 const std::string& command) {
  return {
      "#!/bin/bash",
      "# 03.10.2014 - Freiheit   ><>",
      "echo Start Skript knopfwerk.sh - Bitte haben Sie etwas Geduld!",
      line4,
      "echo",
      command,
      "echo",
      "echo Ende Skript knopfwerk.sh - Danke f\xC3\xBCr die Benutzung!",
  };
}

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The command form of a command without any character that line 4 has to escape.
inline std::string PlainCommandForm(const std::string& command) {
  return Joined(CommandFormLines("echo Befehl: " + command, command));
}

// The bytes of a command form besides its command's two copies: the form for a command of n
// bytes (without a character that line 4 escapes) is this plus 2n bytes long.
inline std::size_t CommandFormFixedBytes() { return PlainCommandForm("").size(); }

// The longest such command whose form fits in `bytes`.
inline std::size_t LongestCommandWithin(std::size_t bytes) {
  return (bytes - CommandFormFixedBytes()) / 2;
}

// A command of `size` bytes of letters, digits and blanks whose every piece differs, so that a
// piece written twice, lost or out of order shows in the content.
inline std::string NumberedCommand(std::size_t size) {
  std::string text = "echo";
  for (int n = 0; text.size() < size; ++n) text += " w" + std::to_string(n);
  text.resize(size);
  if (text.back() == ' ') text.back() = 'z';
  return text;
}

}  // namespace testing_support
