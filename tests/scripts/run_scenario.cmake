# Runs one scripted scenario through the real binary and compares its output with
# the expected lines. Called by ctest with BINARY, SCRIPT, EXPECTED and WORKDIR.
get_filename_component(name ${SCRIPT} NAME_WE)
set(actual ${WORKDIR}/${name}.actual)
# A first line "# args: ..." gives the run more options, such as --screen NAME; {DATA}
# in them is the packaged data folder (a file for --microphone, say).
file(STRINGS ${SCRIPT} first_line LIMIT_COUNT 1 ENCODING UTF-8)
set(extra_args "")
if(first_line MATCHES "^# args: (.*)$")
  string(REPLACE "{DATA}" "${DATA}" options "${CMAKE_MATCH_1}")
  separate_arguments(extra_args UNIX_COMMAND "${options}")
endif()
# The record of play of a scripted run goes into a data folder of the scenario's own.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORKDIR}/${name}-data ${BINARY} --headless --seed 1 ${extra_args} --script ${SCRIPT}
  OUTPUT_FILE ${actual}
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${name}: exit status ${status}\n${errors}")
endif()
file(READ ${actual} actual_text)
file(READ ${EXPECTED} expected_text)
if(NOT actual_text STREQUAL expected_text)
  execute_process(COMMAND diff -u ${EXPECTED} ${actual} OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "${name}: the output differs from ${EXPECTED}\n${difference}")
endif()
