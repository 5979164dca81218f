cmake_minimum_required(VERSION 3.20)
# The one version of the project, as vek-sim prints it and as the changes
# list names it first.
# Arguments: VERSION, SIM (vek-sim), CHANGES (the README or CHANGELOG.txt:
# a "Changes" heading, then one heading line per version, newest first).
execute_process(COMMAND ${SIM} --version OUTPUT_VARIABLE printed RESULT_VARIABLE failed)
if(failed OR NOT printed STREQUAL "vek-sim (VEK) ${VERSION}\n")
  message(FATAL_ERROR "vek-sim --version printed '${printed}', not version ${VERSION}")
endif()
file(READ ${CHANGES} changes)
string(REPLACE "\r" "" changes "${changes}")
string(FIND "${changes}" "Changes\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${CHANGES} has no list of changes")
endif()
string(SUBSTRING "${changes}" ${at} -1 changes)
string(REGEX MATCH "\n(### )?([0-9][0-9.]*)\n" first "${changes}")
if(NOT CMAKE_MATCH_2 STREQUAL VERSION)
  message(FATAL_ERROR "${CHANGES}: the newest entry of the changes is '${CMAKE_MATCH_2}', not ${VERSION}")
endif()
