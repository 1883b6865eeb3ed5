#pragma once

namespace mainwindow {

// What the window's own handlers write to the status line; the command buttons' messages come
// from the catalogue.
inline constexpr const char* kGreeting =
    "Programm knopfwerk gestartet. Die Voreinstellungen sind optimal!";
inline constexpr const char* kCommandStarted =
    "Befehl gestartet. Gedrückte Maustaste im Terminal-Fenster hält Befehl an! Click auf x im "
    "Terminal-Fenster beendet Befehl!   ><>";
// A Start while the terminal of the previous command is still open starts nothing: one terminal
// at a time.
inline constexpr const char* kTerminalStillOpen =
    "Befehl nicht gestartet: Terminal-Fenster des vorigen Befehls noch offen! Schließen oder "
    "\"Ende / Abbruch\".";
inline constexpr const char* kAbortRequested = "Ende / Abbruch angefordert.";
// A paste or insertion that would make the command longer than the command line takes
// (toolkit::kLongestCommandLine) is refused whole; the command line keeps its text.
inline constexpr const char* kCommandLineFull =
    "Text nicht eingefügt: Befehl wäre länger als 2.097.152 Bytes! Befehlszeile unverändert.";

}  // namespace mainwindow
