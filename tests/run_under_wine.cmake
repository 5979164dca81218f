cmake_minimum_required(VERSION 3.20)
# Runs a scenario with VEK.asi under Wine and with libvek.so, each listing the
# world at the end, and checks that both pass and print the same (messages,
# files written, the world), but for the working directory and line ends. A
# difference names the first line that differs. OPTIONS: more options of
# the runner for both runs (--trace, say). What goes to stderr (Wine's
# notes on a new prefix, say) is not compared.
function(run_scenario out errors_out code)
  execute_process(COMMAND ${ARGN} ${OPTIONS} --world-at-end ${SCENARIO}
    OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE result)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REGEX REPLACE "^working directory: [^\n]*\n" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
  set(${errors_out} "${errors}" PARENT_SCOPE)
  set(${code} "${result}" PARENT_SCOPE)
endfunction()

run_scenario(windows windows_errors windows_code ${WINE} ${WINDOWS_SIM})
run_scenario(linux linux_errors linux_code ${LINUX_SIM})
if(NOT windows_code EQUAL 0)
  message(FATAL_ERROR "vek-sim.exe with VEK.asi exited with ${windows_code}:\n${windows}${windows_errors}")
endif()
if(NOT linux_code EQUAL 0)
  message(FATAL_ERROR "vek-sim with libvek.so exited with ${linux_code}:\n${linux}${linux_errors}")
endif()
if(NOT windows STREQUAL linux)
  # The first character at which the two differ, found by halving (a traced
  # run prints tens of thousands of lines), then the line it is in.
  string(LENGTH "${windows}" windows_length)
  string(LENGTH "${linux}" linux_length)
  set(same 0)  # the two agree on their first ${same} characters
  set(most ${windows_length})
  if(linux_length LESS most)
    set(most ${linux_length})
  endif()
  while(same LESS most)
    math(EXPR middle "(${same} + ${most} + 1) / 2")
    string(SUBSTRING "${windows}" 0 ${middle} windows_part)
    string(SUBSTRING "${linux}" 0 ${middle} linux_part)
    if("${windows_part}" STREQUAL "${linux_part}")
      set(same ${middle})
    else()
      math(EXPR most "${middle} - 1")
    endif()
  endwhile()
  string(SUBSTRING "${windows}" 0 ${same} common)
  string(FIND "${common}" "\n" last_end REVERSE)
  math(EXPR line_start "${last_end} + 1")
  string(REGEX MATCHALL "\n" ends "${common}")
  list(LENGTH ends number)
  math(EXPR number "${number} + 2")  # the line of the output, counting the working directory's
  foreach(build windows linux)
    string(SUBSTRING "${${build}}" ${line_start} -1 rest)
    string(FIND "${rest}" "\n" line_end)
    string(SUBSTRING "${rest}" 0 ${line_end} ${build}_line)
    if("${rest}" STREQUAL "")
      set(${build}_line "(no more lines)")
    endif()
  endforeach()
  set(whole "--- VEK.asi:\n${windows}\n--- libvek.so:\n${linux}")
  if(windows_length GREATER 200000 OR linux_length GREATER 200000)
    set(whole "(the outputs are too long to show here; run the scenario with each build to see them)")
  endif()
  message(FATAL_ERROR "VEK.asi and libvek.so differ on ${SCENARIO}, first at line ${number} of the output:\n"
    "  VEK.asi:   ${windows_line}\n  libvek.so: ${linux_line}\n${whole}")
endif()
