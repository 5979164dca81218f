# VEK.asi must import exactly the six hook functions from ScriptHookRDR2.dll
# and nothing beyond Windows' own libraries.
execute_process(COMMAND ${OBJDUMP} -p ${ASI} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read ${ASI}")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" dll_lines "${dump}")
set(dlls)
foreach(line IN LISTS dll_lines)
  string(REGEX REPLACE "DLL Name: *" "" name "${line}")
  string(STRIP "${name}" name)
  string(TOUPPER "${name}" name)
  list(APPEND dlls ${name})
endforeach()
set(allowed KERNEL32.DLL MSVCRT.DLL USER32.DLL SCRIPTHOOKRDR2.DLL)
foreach(dll IN LISTS dlls)
  if(NOT dll IN_LIST allowed)
    message(FATAL_ERROR "VEK.asi imports ${dll}, which is not Windows' own nor the hook")
  endif()
endforeach()
if(NOT "SCRIPTHOOKRDR2.DLL" IN_LIST dlls)
  message(FATAL_ERROR "VEK.asi does not import ScriptHookRDR2.dll")
endif()

# The names imported from the hook: the block after its DLL Name line.
string(REGEX MATCH "DLL Name: ScriptHookRDR2.dll\n[^\n]*\n(([^\n]+\n)*)" hook_block "${dump}")
set(block "${CMAKE_MATCH_1}")
string(REGEX MATCHALL "\\?[^ \n]+" imported "${block}")
list(SORT imported)
set(expected
  "?nativeCall@@YAPEA_KXZ"
  "?nativeInit@@YAX_K@Z"
  "?nativePush64@@YAX_K@Z"
  "?scriptRegister@@YAXPEAUHINSTANCE__@@P6AXXZ@Z"
  "?scriptUnregister@@YAXPEAUHINSTANCE__@@@Z"
  "?scriptWait@@YAXK@Z")
list(SORT expected)
if(NOT imported STREQUAL expected)
  message(FATAL_ERROR "hook imports differ:\n  got ${imported}\n  want ${expected}")
endif()
message(STATUS "VEK.asi imports: ${dlls}")
