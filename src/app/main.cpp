#include "app/program_options.h"
#include "app/standard_descriptors.h"
#include "mainwindow/form_knopfwerk.h"
#include "mainwindow/window_icon.h"
#include "runner/launcher.h"
#include "toolkit/application.h"
#include "toolkit/font_configuration.h"

int main(int argc, char** argv) {
  app::OpenStandardDescriptors();
  if (const auto status = app::AnswerOwnOption(argc, argv)) return *status;
  runner::SetProgramSignals();

  toolkit::SetApplicationTitle("knopfwerk");
  // Before the toolkit makes its first font map, which takes the configuration current then.
  toolkit::LoadFontConfiguration();
  toolkit::InitApplication(&argc, &argv, mainwindow::WindowIcon().get());
  {
    TFormknopfwerk form;
    form.Show();
    gtk_main();
  }
  return 0;
}
