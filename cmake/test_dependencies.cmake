# The libraries the tests are built with. With BUILD_TESTING on (CTest's default) a missing one
# stops the configure with one message that names the packages, and the way to build without
# the tests.
find_package(GTest QUIET)
pkg_check_modules(XTST QUIET IMPORTED_TARGET xtst)
set(missing_test_packages "")
if(NOT GTest_FOUND)
  list(APPEND missing_test_packages "GoogleTest (Debian: libgtest-dev, openSUSE and Fedora: gtest-devel)")
endif()
if(NOT XTST_FOUND)
  list(APPEND missing_test_packages
       "XTest (Debian: libxtst-dev, openSUSE: libXtst-devel, Fedora: libXtst-devel)")
endif()
if(missing_test_packages)
  list(JOIN missing_test_packages " and " missing_test_packages)
  message(FATAL_ERROR "The tests need ${missing_test_packages}, which is not installed. Install "
                      "it, or configure with -DBUILD_TESTING=OFF to build knopfwerk without its tests.")
endif()
