cmake_minimum_required(VERSION 3.20)
# The README's example commands of the simulator run as typed from the top of
# the checkout: each indented line that runs build/sim/vek-sim (the usage
# lines name the program alone) and each `quoted` command that makes a folder
# for it first. They run in a scratch folder laid out as the checkout is
# (build/sim/vek-sim and demo/) and must exit with 0. The benchmark and the
# chaos run get the suite's own short --frames, so that the test stays
# quick. The customization example must leave its picture where the README
# says.
# Arguments: README, SOURCE (the checkout), SIM (vek-sim), DIR (scratch).
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}/build/sim")
file(CREATE_LINK "${SIM}" "${DIR}/build/sim/vek-sim" SYMBOLIC)
file(CREATE_LINK "${SOURCE}/demo" "${DIR}/demo" SYMBOLIC)

file(READ "${README}" text)
string(REPLACE ";" "<semicolon>" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
set(commands "")
foreach(line IN LISTS lines)
  if(line MATCHES "^    (build/sim/vek-sim .+)$")
    list(APPEND commands "${CMAKE_MATCH_1}")
  endif()
  string(REGEX MATCHALL "`mkdir [^`]* && [^`]*vek-sim [^`]+`" quoted "${line}")
  foreach(q IN LISTS quoted)
    string(REGEX REPLACE "^`(.*)`$" "\\1" q "${q}")
    list(APPEND commands "${q}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES commands)
list(LENGTH commands count)
if(count EQUAL 0)
  message(FATAL_ERROR "the README gives no example command of vek-sim")
endif()

foreach(command IN LISTS commands)
  string(REPLACE "<semicolon>" ";" command "${command}")
  set(run "${command}")
  if(run MATCHES "--bench" AND NOT run MATCHES "--frames")
    string(APPEND run " --frames 2000")
  elseif(run MATCHES "--chaos" AND NOT run MATCHES "--frames")
    string(APPEND run " --frames 150000")
  endif()
  execute_process(COMMAND sh -c "${run}" WORKING_DIRECTORY "${DIR}"
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(failed)
    message(FATAL_ERROR "the README's command '${command}' fails as typed (${failed}):\n${out}")
  endif()
  message("ran: ${run}")
endforeach()
if(NOT EXISTS "${DIR}/out/pictures/menu-scrolled.svg")
  message(FATAL_ERROR "the README's customization example left no out/pictures/menu-scrolled.svg")
endif()
file(REMOVE_RECURSE "${DIR}")
