# How many command buttons the catalogue holds, for the texts outside the program that state it
# (the package description, the AppStream metadata, the manual page): the table's rows as they
# stand in its source. A test compares this with the table's size in the program.
set(catalogue_source ${PROJECT_SOURCE_DIR}/src/catalogue/command_catalogue.cpp)
file(STRINGS ${catalogue_source} catalogue_rows REGEX "^ *{\"Button_")
list(LENGTH catalogue_rows KNOPFWERK_COMMAND_BUTTONS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${catalogue_source})
