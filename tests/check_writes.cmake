# No folder of the plug-in reaches into another folder's program-wide
# records. Of the records a folder's headers declare extern (and not const),
# the two every feature stands on, the owned wagon and the settings, may be
# read anywhere, but assigned (=, +=, |=, ^= ...), stepped (++, --), bound to
# a reference that is not const or have their address taken only in their
# own folder; the others call the owning folder's functions. Every other
# record is named only in its own folder: another feature reads its facts
# from the pass record or through the folder's functions. Comments after //
# and the texts between quotes are not read. A record handed whole to a
# function that changes it through a reference is not seen.
#   cmake -DSOURCE_DIR=... -DPLUGIN_DIRS=host,script,... [-DPLANT=folder/file:line of code]
#         -P check_writes.cmake
# PLANT adds one line to a file as it is read, to show that a wrong write
# fails.
cmake_minimum_required(VERSION 3.20)
if(NOT PLUGIN_DIRS)
  message(FATAL_ERROR "PLUGIN_DIRS not given: the plug-in's folders, as the build lists them")
endif()
string(REPLACE "," ";" plugin_dirs "${PLUGIN_DIRS}")
set(id "[A-Za-z_][A-Za-z0-9_]*")
# The records every feature may read through their folder's header.
set(shared_records OwnedWagon Settings)

# The records, each with the folder that declares it.
set(records "")
foreach(folder IN LISTS plugin_dirs)
  file(GLOB headers ${SOURCE_DIR}/${folder}/*.h)
  foreach(header IN LISTS headers)
    file(STRINGS ${header} declarations REGEX "^[ \t]*extern[ \t]")
    foreach(line IN LISTS declarations)
      if(line MATCHES "extern[ \t]+\"|[^A-Za-z0-9_]const[^A-Za-z0-9_]")
        continue()
      endif()
      if(line MATCHES "(${id})[ \t]*(\\[[^]]*\\])?[ \t]*;")
        list(APPEND records ${CMAKE_MATCH_1})
        set(owner_${CMAKE_MATCH_1} ${folder})
      endif()
    endforeach()
  endforeach()
endforeach()
if(NOT records)
  message(FATAL_ERROR "no extern record in the headers of ${SOURCE_DIR}")
endif()

set(failures "")
foreach(folder IN LISTS plugin_dirs)
  file(GLOB sources ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
    file(READ ${source} content)
    set(planted "")
    if(DEFINED PLANT)
      string(FIND "${PLANT}" ":" colon)
      string(SUBSTRING "${PLANT}" 0 ${colon} plant_file)
      math(EXPR colon "${colon} + 1")
      string(SUBSTRING "${PLANT}" ${colon} -1 plant_line)
      if(name STREQUAL plant_file)
        set(planted "${plant_line}")
        string(APPEND content "\n${plant_line}\n")
      endif()
    endif()
    foreach(record IN LISTS records)
      if(owner_${record} STREQUAL folder)
        continue()
      endif()
      string(FIND "${content}" "${record}" at)
      if(at EQUAL -1)
        continue()
      endif()
      # The record with what follows it up to the change: members,
      # subscripts and the operator.
      set(path "${record}([ \t]*(\\.|->)[ \t]*${id}|[ \t]*\\[[^]]*\\])*[ \t]*")
      set(before "(^|[^A-Za-z0-9_.>])")
      set(assigned "${before}${path}([-+*/%|&^]|<<|>>)?=([^=]|$)")
      set(stepped "${before}${path}(\\+\\+|--)|(\\+\\+|--)[ \t]*${record}([^A-Za-z0-9_]|$)")
      set(bound "&[ \t]*${id}[ \t]*=[ \t]*${record}([^A-Za-z0-9_]|$)")
      set(address "(^|[(,=][ \t]*)&[ \t]*${record}([^A-Za-z0-9_]|$)")
      set(named "(^|[^A-Za-z0-9_])${record}([^A-Za-z0-9_]|$)")
      list(FIND shared_records ${record} shared)
      file(STRINGS ${source} lines REGEX "${record}")
      if(planted MATCHES "${record}")
        list(APPEND lines "${planted}")
      endif()
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "\"[^\"]*\"" "\"\"" code "${line}")
        string(REGEX REPLACE "//.*" "" code "${code}")
        string(STRIP "${code}" code)
        if(shared EQUAL -1 AND code MATCHES "${named}")
          list(APPEND failures "${name}: ${folder}/ reads ${record} of ${owner_${record}}/: ${code}")
        elseif(code MATCHES "${assigned}" OR code MATCHES "${stepped}" OR code MATCHES "${address}" OR
           (code MATCHES "${bound}" AND NOT code MATCHES "(^|[^A-Za-z0-9_])const[^A-Za-z0-9_]"))
          list(APPEND failures "${name}: ${folder}/ changes ${record} of ${owner_${record}}/: ${code}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "reaches into another folder's records:\n  ${text}")
endif()
list(LENGTH records count)
list(JOIN shared_records " and " shared_text)
message(STATUS "each of the ${count} records of the plug-in's folders is changed only in its own folder, "
               "and only ${shared_text} are read in others")
