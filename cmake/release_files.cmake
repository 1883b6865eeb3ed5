# The two release files that distributions' tools read before any build, and that therefore stand
# in the sources rather than in a build folder: debian/changelog and packaging/rpm/knopfwerk.spec
# (its Version and %changelog), both from NEWS.
#   cmake -DSOURCE=DIR -P release_files.cmake            rewrites them in DIR
#   cmake -DSOURCE=DIR -DOUT=DIR2 -P release_files.cmake  writes them below DIR2 (for a comparison)
# The maintainer is the one debian/control names.
include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)
if(NOT DEFINED OUT)
  set(OUT ${SOURCE})
endif()
file(STRINGS ${SOURCE}/debian/control maintainer REGEX "^Maintainer: ")
string(REGEX REPLACE "^Maintainer: *" "" maintainer "${maintainer}")
file(MAKE_DIRECTORY ${OUT}/debian ${OUT}/packaging/rpm)
knopfwerk_release_files(${SOURCE}/NEWS "${maintainer}" ${SOURCE}/packaging/rpm/knopfwerk.spec
                        ${OUT}/debian/changelog ${OUT}/packaging/rpm/knopfwerk.spec)
