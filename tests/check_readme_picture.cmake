cmake_minimum_required(VERSION 3.20)
# Runs a scenario in a fresh folder and checks one of the pictures it draws
# against the committed copy that the README shows.
#   -DSIM= -DSCENARIO= -DDIR= -DPICTURE= -DEXPECTED=
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${SIM} --dir ${DIR} ${SCENARIO} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(failed)
  message(FATAL_ERROR "${SIM} ${SCENARIO} failed (${failed}):\n${out}${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DIR}/pictures/${PICTURE} ${EXPECTED} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${EXPECTED} is not the picture the scenario draws now: copy ${DIR}/pictures/${PICTURE} over it")
endif()
