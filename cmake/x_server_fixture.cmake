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

# Registers each GoogleTest case of an executable as a test of its own, named TARGET.Suite.Case,
# so that `ctest -R window_tests` runs one program's cases, `ctest -R window_tests.Suite.Case` one
# case, and `ctest -j2` runs side by side what can:
#   knopfwerk_add_tests(TARGET [X] [SCRIPT_PATH] [SCRIPT_PATH_CASES FILTER] [TIMEOUT SECONDS]
#                       [PROPERTIES NAME VALUE...])
#   (none)             the cases need neither an X server nor /tmp/knopfwerk.sh: they run side
#                      by side with anything
#   X                  they need an X server: they run with DISPLAY set, as knopfwerk_add_x_test's
#                      do, and are skipped with the reason when there is none
#   SCRIPT_PATH        they use the one script path (start the window, press Start, write the
#                      script): one at a time
#   SCRIPT_PATH_CASES  only the cases that match the GoogleTest filter FILTER ("Suite.*:Other.*")
#                      use it; the program's other cases run side by side
# Cases that need an X server share its screen, pointer and keyboard, and most of them write the
# script too: X and SCRIPT_PATH take the one lock knopfwerk_script. The cases are listed when
# ctest runs (--gtest_list_tests, which needs no X server), not at build time.
# Example: knopfwerk_add_tests(runner_tests SCRIPT_PATH_CASES "ScriptFile*.*")
function(knopfwerk_add_tests target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "X;SCRIPT_PATH" "SCRIPT_PATH_CASES;TIMEOUT" "PROPERTIES")
  set(properties SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]" ${arg_PROPERTIES})
  if(arg_TIMEOUT)
    list(APPEND properties TIMEOUT ${arg_TIMEOUT})
  endif()
  if(arg_X)
    # ctest runs each case through the X server script, which passes a listing through as it is.
    set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR
                 sh ${KNOPFWERK_X_SERVER_SCRIPT} run ${KNOPFWERK_X_SERVER_STATE})
    list(APPEND properties FIXTURES_REQUIRED x_server SKIP_RETURN_CODE 77)
  endif()
  set(discover ${target} TEST_PREFIX ${target}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  if(arg_X OR arg_SCRIPT_PATH)
    gtest_discover_tests(${discover} PROPERTIES ${properties} RESOURCE_LOCK knopfwerk_script)
  elseif(arg_SCRIPT_PATH_CASES)
    gtest_discover_tests(${discover} TEST_FILTER "${arg_SCRIPT_PATH_CASES}"
                         PROPERTIES ${properties} RESOURCE_LOCK knopfwerk_script)
    gtest_discover_tests(${discover} TEST_FILTER "-${arg_SCRIPT_PATH_CASES}"
                         PROPERTIES ${properties})
  else()
    gtest_discover_tests(${discover} PROPERTIES ${properties})
  endif()
endfunction()
