cmake_minimum_required(VERSION 3.20)
# Unpacks ARCHIVE into a new, empty DIR, as a player unpacks it.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
if(NOT EXISTS ${ARCHIVE})
  message(FATAL_ERROR "no archive ${ARCHIVE}")
endif()
file(ARCHIVE_EXTRACT INPUT ${ARCHIVE} DESTINATION ${DIR})
