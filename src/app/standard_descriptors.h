#pragma once

namespace app {

// Makes sure descriptors 0, 1 and 2 are open, on /dev/null where they are closed, so that no
// connection or file the program opens takes their place: GTK's warnings would otherwise go into
// whatever took descriptor 2 (the X connection, say), and the launched programs get them as the
// program's standard input, output and error. Called first thing in main.
void OpenStandardDescriptors();

}  // namespace app
