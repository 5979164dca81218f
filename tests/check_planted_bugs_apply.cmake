cmake_minimum_required(VERSION 3.20)
# Each patch in fuzz/planted/ still applies to the sources as they are, so that
# fuzz/planted_bugs.sh plants every bug it lists.
file(GLOB patches ${SOURCE}/fuzz/planted/*.patch)
if(NOT patches)
  message(FATAL_ERROR "no planted bugs in ${SOURCE}/fuzz/planted")
endif()
foreach(bug IN LISTS patches)
  file(STRINGS ${bug} target REGEX "^# target: ")
  if(NOT target)
    message(FATAL_ERROR "${bug} names no fuzz target")
  endif()
  execute_process(COMMAND ${PATCH} --dry-run -s -p1 -d ${SOURCE} -i ${bug}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(failed)
    message(FATAL_ERROR "${bug} no longer applies; make it again against the file it changes:\n${out}")
  endif()
endforeach()
