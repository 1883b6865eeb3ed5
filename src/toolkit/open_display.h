#pragma once

namespace toolkit {

// Connects to the display and starts the toolkit (gtk_init, which also sets the locale and takes
// the start-up notification id the program was started with). The program's own variables of
// the environment are as they were afterwards.
void OpenDisplay(int* argc, char*** argv);

}  // namespace toolkit
