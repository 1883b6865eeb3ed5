#include "app/program_options.h"
#include "app/standard_descriptors.h"
#include "mainwindow/form_knopfwerk.h"
#include "mainwindow/window_icon.h"
#include "runner/launch_command.h"
#include "runner/launcher.h"
#include "runner/read_ahead.h"
#include "toolkit/application.h"

int main(int argc, char** argv) {
  app::OpenStandardDescriptors();
  if (const auto status = app::AnswerOwnOption(argc, argv)) return *status;
  runner::SetProgramSignals();

  toolkit::SetApplicationTitle("knopfwerk");
  // The start-up routine runs chmod once the window's first parts are built: its file is read
  // meanwhile.
  toolkit::InitApplication(&argc, &argv, mainwindow::WindowIcon().get(),
                           runner::ProgramReadAhead(runner::kMakeExecutableProgram));
  {
    TFormknopfwerk form;
    form.Show();
    gtk_main();
  }
  return 0;
}
