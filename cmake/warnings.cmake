# The warnings every target of ours is compiled with, in one place: link knopfwerk_warnings.
if(NOT TARGET knopfwerk_warnings)
  add_library(knopfwerk_warnings INTERFACE)
  target_compile_options(knopfwerk_warnings INTERFACE -Wall -Wextra)
endif()
