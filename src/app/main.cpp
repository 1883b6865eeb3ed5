#include <signal.h>

#include "mainwindow/form_knopfwerk.h"
#include "mainwindow/window_icon.h"
#include "toolkit/application.h"

int main(int argc, char** argv) {
  // An inherited "ignore" would let the kernel reap the launcher's children behind its back.
  signal(SIGCHLD, SIG_DFL);

  toolkit::SetApplicationTitle("knopfwerk");
  toolkit::InitApplication(&argc, &argv, mainwindow::WindowIcon().get());
  {
    TFormknopfwerk form;
    form.Show();
    gtk_main();
  }
  return 0;
}
