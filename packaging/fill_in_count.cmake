# cmake -DCOUNT_FILE=... -DIN=... -DOUT=... -P fill_in_count.cmake: OUT is IN with
# @KNOPFWERK_COMMAND_BUTTONS@ replaced by the number in COUNT_FILE (written by the build from the
# catalogue). IN is already configured with everything else.
file(READ ${COUNT_FILE} KNOPFWERK_COMMAND_BUTTONS)
string(STRIP "${KNOPFWERK_COMMAND_BUTTONS}" KNOPFWERK_COMMAND_BUTTONS)
if(NOT KNOPFWERK_COMMAND_BUTTONS MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "${COUNT_FILE} holds '${KNOPFWERK_COMMAND_BUTTONS}', not a number of buttons")
endif()
configure_file(${IN} ${OUT} @ONLY)
