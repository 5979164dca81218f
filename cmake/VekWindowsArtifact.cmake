# VEK.asi as a player gets it: the project's version in a version resource,
# no exported names (the loader needs only the entry point in the header), and
# stripped, with its debug information kept beside it in VEK.asi.debug so that
# a crash address from a player can still be read:
#   x86_64-w64-mingw32-addr2line -f -C -e VEK.asi.debug 0xADDRESS
enable_language(RC)
configure_file(${CMAKE_SOURCE_DIR}/host/VEK.rc.in ${CMAKE_BINARY_DIR}/VEK.rc @ONLY)
target_sources(VEK PRIVATE ${CMAKE_BINARY_DIR}/VEK.rc)

target_compile_options(vek_plugin_objects PRIVATE -g)
target_link_options(VEK PRIVATE -Wl,--exclude-all-symbols)

add_custom_command(TARGET VEK POST_BUILD
  COMMAND ${CMAKE_OBJCOPY} --only-keep-debug VEK.asi VEK.asi.debug
  COMMAND ${CMAKE_STRIP} --strip-all VEK.asi
  COMMAND ${CMAKE_OBJCOPY} --add-gnu-debuglink=VEK.asi.debug VEK.asi
  WORKING_DIRECTORY $<TARGET_FILE_DIR:VEK>
  BYPRODUCTS ${CMAKE_BINARY_DIR}/VEK.asi.debug
  VERBATIM)
