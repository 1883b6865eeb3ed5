# Tests that need an X server: knopfwerk_add_x_test(NAME COMMAND...) runs COMMAND with DISPLAY set,
# to the X server ctest runs under or, without one, to an Xvfb that the fixture x_server starts
# once for the run (scripts/test-x-server.sh). Without either the test is skipped with the reason.
set(KNOPFWERK_X_SERVER_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../scripts/test-x-server.sh)
set(KNOPFWERK_X_SERVER_STATE ${PROJECT_BINARY_DIR}/test-x-server)

# The fixture's two tests, once per project, in the folder that first includes this file.
get_property(fixture_made GLOBAL PROPERTY KNOPFWERK_X_SERVER_FIXTURE_${PROJECT_NAME})
if(NOT fixture_made)
  set_property(GLOBAL PROPERTY KNOPFWERK_X_SERVER_FIXTURE_${PROJECT_NAME} ON)
  add_test(NAME x_server_start
           COMMAND sh ${KNOPFWERK_X_SERVER_SCRIPT} start ${KNOPFWERK_X_SERVER_STATE})
  add_test(NAME x_server_stop
           COMMAND sh ${KNOPFWERK_X_SERVER_SCRIPT} stop ${KNOPFWERK_X_SERVER_STATE})
  set_tests_properties(x_server_start PROPERTIES FIXTURES_SETUP x_server)
  set_tests_properties(x_server_stop PROPERTIES FIXTURES_CLEANUP x_server)
endif()

function(knopfwerk_add_x_test name)
  add_test(NAME ${name} COMMAND sh ${KNOPFWERK_X_SERVER_SCRIPT} run ${KNOPFWERK_X_SERVER_STATE} ${ARGN})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED x_server SKIP_RETURN_CODE 77)
endfunction()
