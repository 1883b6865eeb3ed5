# KNOPFWERK_HARDENING: the protections a distribution builds its programs with: stack protector,
# _FORTIFY_SOURCE (not in Debug builds: it needs optimisation), PIE, full RELRO with immediate
# binding, and control-flow and stack-clash protection where the compiler has them. The sanitizer
# build goes without them: AddressSanitizer does its own checking of the functions that
# _FORTIFY_SOURCE replaces.
# They go in front of CMAKE_<LANG>_FLAGS and CMAKE_EXE_LINKER_FLAGS, so that what a packager
# passes in CFLAGS, CXXFLAGS and LDFLAGS comes after them and wins (CMake reads no CPPFLAGS:
# debhelper's cmake build adds them to CFLAGS and CXXFLAGS, rpm's optflags carry them).
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

option(KNOPFWERK_HARDENING "Build with the usual hardening flags" ON)

if(NOT DEFINED CMAKE_POSITION_INDEPENDENT_CODE)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()
check_pie_supported(LANGUAGES CXX)

if(KNOPFWERK_HARDENING AND NOT KNOPFWERK_SANITIZE)
  set(hardening_compile "")
  foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "KNOPFWERK_HAS${flag}" has_flag)
    check_cxx_compiler_flag(${flag} ${has_flag})
    if(${has_flag})
      string(APPEND hardening_compile " ${flag}")
    endif()
  endforeach()
  # A packager who sets the level keeps it; redefining the macro would only warn.
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    string(APPEND hardening_compile " -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2")
  endif()

  set(hardening_link "")
  foreach(flag -Wl,-z,relro -Wl,-z,now)
    string(MAKE_C_IDENTIFIER "KNOPFWERK_HAS${flag}" has_flag)
    check_linker_flag(CXX ${flag} ${has_flag})
    if(${has_flag})
      string(APPEND hardening_link " ${flag}")
    endif()
  endforeach()

  # Normal variables over the cached ones: the cache keeps the packager's flags as given.
  foreach(lang C CXX)
    set(CMAKE_${lang}_FLAGS "${hardening_compile} ${CMAKE_${lang}_FLAGS}")
  endforeach()
  foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS "${hardening_link} ${CMAKE_${kind}_LINKER_FLAGS}")
  endforeach()
  message(STATUS "Hardening:${hardening_compile}${hardening_link}")
endif()
