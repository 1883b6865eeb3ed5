#pragma once

namespace mainwindow {

// What the window's own handlers write to the status line; the command buttons' messages come
// from the catalogue.
inline constexpr const char* kGreeting =
    "Programm knopfwerk gestartet. Die Voreinstellungen sind optimal!";
inline constexpr const char* kCommandStarted =
    "Befehl gestartet. Gedrückte Maustaste im Terminal-Fenster hält Befehl an! Click auf x im "
    "Terminal-Fenster beendet Befehl!   ><>";
inline constexpr const char* kAbortRequested = "Ende / Abbruch angefordert.";

}  // namespace mainwindow
