# The release as NEWS states it: the first entry names the version project() gives, the
# release's date and its note, which the manual page, the AppStream metadata and the Debian
# changelog carry. A new release is the version in project() and a new entry at the top of NEWS.
#   KNOPFWERK_RELEASE_DATE        2026-12-16
#   KNOPFWERK_RELEASE_NOTE        the note, one line
include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)
set(KNOPFWERK_NEWS ${PROJECT_SOURCE_DIR}/NEWS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KNOPFWERK_NEWS})
knopfwerk_news_entries(${KNOPFWERK_NEWS} news)
if(NOT news_0_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "NEWS begins with knopfwerk ${news_0_VERSION}, project() says "
                      "${PROJECT_VERSION}: a new release needs its entry at the top of NEWS")
endif()
if(news_0_NOTE STREQUAL "")
  message(FATAL_ERROR "NEWS: the entry of ${PROJECT_VERSION} has no note under its heading")
endif()
set(KNOPFWERK_RELEASE_DATE ${news_0_DATE})
set(KNOPFWERK_RELEASE_NOTE "${news_0_NOTE}")

# The version for the C++ sources: the window's caption and --version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/knopfwerk_version.h.in
               ${PROJECT_BINARY_DIR}/generated/knopfwerk_version.h @ONLY)
include_directories(${PROJECT_BINARY_DIR}/generated)
