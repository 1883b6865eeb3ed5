# The same sources give the same bytes in any folder and under any umask, as Debian's and
# openSUSE's build services check: the build folder's and the source folder's paths are mapped
# out of the debug information and the assertion texts, and `cmake --install` makes its folders
# 755 whatever the umask (files get their modes from the install rules).
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-ffile-prefix-map=/a=b KNOPFWERK_HAS_FILE_PREFIX_MAP)
if(KNOPFWERK_HAS_FILE_PREFIX_MAP)
  # The last map that matches wins: the build folder may lie inside the sources.
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
