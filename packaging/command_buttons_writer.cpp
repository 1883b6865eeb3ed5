// Prints how many command buttons the catalogue holds: the build writes it to a file from which
// the manual page and the AppStream metadata take the number they state.
#include <cstdio>

#include "catalogue/command_catalogue.h"

int main() {
  return std::printf("%zu\n", catalogue::CommandButtons().size()) > 0 ? 0 : 1;
}
