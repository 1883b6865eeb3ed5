#pragma once

#include <gtk/gtk.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "runner/launcher.h"

// The one main window: the green panel with the command line, the command buttons, the
// instruction text, Start and "Ende / Abbruch", and the status line below. It owns its controls
// and the launcher through which it runs outside programs.
class TFormknopfwerk {
 public:
  // Builds the window from its layout, places it and runs the start-up routine; still hidden.
  TFormknopfwerk();
  ~TFormknopfwerk();
  TFormknopfwerk(const TFormknopfwerk&) = delete;
  TFormknopfwerk& operator=(const TFormknopfwerk&) = delete;

  // Shows the window with the keyboard focus on the panel itself.
  void Show();

  GtkWidget* Window() const { return window_; }
  // A control by its name ("EditBefehl", "Button_df"); nullptr for an unknown name.
  GtkWidget* Control(const std::string& name) const;
  runner::TProcess& Process() { return process_; }

  void SetStatusText(const std::string& text);

  // The start-up routine, also run again by Start when the command line is empty.
  void FormCreate(GtkWidget* sender);
  void PanelComputerClick(GtkWidget* sender);
  void LabelAnleitungClick(GtkWidget* sender);
  void BitBtnStartClick(GtkWidget* sender);
  void ButtonAbbruchClick(GtkWidget* sender);

  // The command buttons, one each, in tab order.
  void Button_topClick(GtkWidget* sender);
  void Button_fdiskClick(GtkWidget* sender);
  void Button_MotherboardClick(GtkWidget* sender);
  void Button_unameClick(GtkWidget* sender);
  void Button_manClick(GtkWidget* sender);
  void Button_lscpuClick(GtkWidget* sender);
  void Button_blkidClick(GtkWidget* sender);
  void Button_lshwClick(GtkWidget* sender);
  void Button_dfClick(GtkWidget* sender);
  void Button_lspciClick(GtkWidget* sender);
  void Button_lsblkClick(GtkWidget* sender);
  void Button_lsusbClick(GtkWidget* sender);
  void Button_ipClick(GtkWidget* sender);
  void Button_netstatClick(GtkWidget* sender);
  void Button_keyboardClick(GtkWidget* sender);
  void Button_helpClick(GtkWidget* sender);
  void Button_nethogsClick(GtkWidget* sender);
  void Button_iftopClick(GtkWidget* sender);
  void Button_ncduClick(GtkWidget* sender);
  void Button_dmesgClick(GtkWidget* sender);
  void Button_dmesgErrClick(GtkWidget* sender);
  void Button_systemdAnalyzeTimeClick(GtkWidget* sender);
  void Button_nmapClick(GtkWidget* sender);
  void Button_rfkillClick(GtkWidget* sender);
  void Button_pingClick(GtkWidget* sender);
  void Button_tracerouteClick(GtkWidget* sender);
  void Button_arpClick(GtkWidget* sender);
  void Button_iotopClick(GtkWidget* sender);
  void Button_rtcClick(GtkWidget* sender);
  void Button_BIOSClick(GtkWidget* sender);
  void Button_btopClick(GtkWidget* sender);
  void Button_dufClick(GtkWidget* sender);
  void Button_syncClick(GtkWidget* sender);
  void Button_fastfetchClick(GtkWidget* sender);
  void Button_smartctlClick(GtkWidget* sender);
  void Button_hdparmClick(GtkWidget* sender);
  void Button_sgdiskClick(GtkWidget* sender);
  void Button_inxiClick(GtkWidget* sender);
  void Button_timeoutClick(GtkWidget* sender);
  void Button_sigkillClick(GtkWidget* sender);
  void Button_DisplayserverClick(GtkWidget* sender);
  void Button_sensorsClick(GtkWidget* sender);
  void Button_hardinfoClick(GtkWidget* sender);
  void Button_ipscanClick(GtkWidget* sender);
  void Button_linssidClick(GtkWidget* sender);
  void Button_gpartedClick(GtkWidget* sender);
  void Button_psensorClick(GtkWidget* sender);
  void Button_vnstatClick(GtkWidget* sender);
  void Button_xkillClick(GtkWidget* sender);
  void Button_bleachbitClick(GtkWidget* sender);
  void Button_bleachbitRootClick(GtkWidget* sender);

 private:
  using Handler = void (TFormknopfwerk::*)(GtkWidget*);
  struct NamedHandler {
    const char* button;
    Handler handler;
  };
  // The command buttons by name, with their handlers.
  static const std::vector<NamedHandler>& CommandHandlers();

  // The heading labels and the command buttons, each button connected to its own handler.
  void BuildCatalogue(std::vector<std::pair<int, GtkWidget*>>& tab_stops);
  void Connect(GtkWidget* button, Handler handler);
  // Puts the command of the pressed button into the command line and says so in the status line.
  void SelectCommand(const char* button);

  GtkWidget* window_ = nullptr;
  GtkWidget* PanelComputer = nullptr;
  GtkWidget* EditBefehl = nullptr;
  GtkWidget* ButtonAbbruch = nullptr;
  GtkWidget* StatusBar = nullptr;
  std::unordered_map<std::string, GtkWidget*> controls_;
  runner::TProcess process_;
};

// The main window while it exists.
extern TFormknopfwerk* Formknopfwerk;
