cmake_minimum_required(VERSION 3.20)
# Runs a scenario with the Linux simulator in a fresh folder; then, when
# given, checks one of its pictures against the committed copy, and runs it
# again with VEK.asi under Wine, which must print the same and draw the same.
#   -DSIM= -DSCENARIO= -DDIR=  [-DPICTURE= -DEXPECTED=]  [-DWINE= -DWINSIM=]
function(run_in folder)
  file(REMOVE_RECURSE ${DIR}/${folder})
  file(MAKE_DIRECTORY ${DIR}/${folder})
  execute_process(COMMAND ${ARGN} --dir ${folder} ${SCENARIO}
    WORKING_DIRECTORY ${DIR} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(failed)
    message(FATAL_ERROR "${ARGN} failed (${failed}):\n${out}${err}")
  endif()
  string(REGEX REPLACE "^working directory: [^\n]*\n" "" out "${out}")
  set(output "${out}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${DIR})
run_in(linux ${SIM})
set(linux_output "${output}")
if(PICTURE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DIR}/linux/pictures/${PICTURE} ${EXPECTED}
    RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${EXPECTED} is not the picture the scenario draws now: copy ${DIR}/linux/pictures/${PICTURE} over it")
  endif()
endif()
if(WINE)
  run_in(wine ${WINE} ${WINSIM})
  string(REPLACE "\r\n" "\n" output "${output}")
  if(NOT output STREQUAL linux_output)
    file(WRITE ${DIR}/linux.out "${linux_output}")
    file(WRITE ${DIR}/wine.out "${output}")
    message(FATAL_ERROR "VEK.asi under Wine printed otherwise than libvek.so: compare ${DIR}/linux.out and ${DIR}/wine.out")
  endif()
  file(GLOB pictures RELATIVE ${DIR}/linux/pictures ${DIR}/linux/pictures/*.svg)
  foreach(p IN LISTS pictures)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DIR}/linux/pictures/${p} ${DIR}/wine/pictures/${p}
      RESULT_VARIABLE differs)
    if(differs)
      message(FATAL_ERROR "the picture ${p} differs between the two builds")
    endif()
  endforeach()
endif()
