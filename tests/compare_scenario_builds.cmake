# Runs one scenario with both builds, vek-sim on libvek.so and vek-sim.exe
# on VEK.asi under Wine, and fails unless both print the same (the working
# directory line and Windows line ends aside) and both succeed.
# -DLINUX_SIM=... -DWINDOWS_SIM=... -DWINE=... -DSCENARIO=...
execute_process(COMMAND ${LINUX_SIM} ${SCENARIO} OUTPUT_VARIABLE linux_out RESULT_VARIABLE linux_rc)
execute_process(COMMAND ${WINE} ${WINDOWS_SIM} ${SCENARIO} OUTPUT_VARIABLE windows_out RESULT_VARIABLE windows_rc)
foreach(build linux windows)
  string(REPLACE "\r" "" ${build}_out "${${build}_out}")
  string(REGEX REPLACE "^working directory: [^\n]*\n" "" ${build}_out "${${build}_out}")
endforeach()
if(NOT linux_rc EQUAL 0 OR NOT windows_rc EQUAL 0)
  message(FATAL_ERROR "${SCENARIO}: exit status ${linux_rc} with libvek.so, ${windows_rc} with VEK.asi\n"
                      "--- libvek.so:\n${linux_out}--- VEK.asi:\n${windows_out}")
endif()
if(NOT linux_out STREQUAL windows_out)
  message(FATAL_ERROR "${SCENARIO}: the two builds print different things\n"
                      "--- libvek.so:\n${linux_out}--- VEK.asi:\n${windows_out}")
endif()
message(STATUS "${SCENARIO}: the same output from both builds")
