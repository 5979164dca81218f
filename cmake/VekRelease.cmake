# The archive a player downloads, VEK-<version>.zip: VEK.asi (stripped), the
# shipped VEK.ini, README.txt and CHANGELOG.txt made from README.md, and the
# licence, all at the top so that it unpacks beside the game. The files are
# the install component "player", packed by CPack's ZIP generator:
#   cmake --build build --target release
# also makes it, and the same files go straight into a game folder with
#   cmake --install build --component player --prefix GAME_FOLDER
set(VEK_PLAYER_TEXTS ${CMAKE_BINARY_DIR}/player/README.txt ${CMAKE_BINARY_DIR}/player/CHANGELOG.txt)
add_custom_command(OUTPUT ${VEK_PLAYER_TEXTS}
  COMMAND ${CMAKE_COMMAND} -DREADME=${CMAKE_SOURCE_DIR}/README.md -DVERSION=${PROJECT_VERSION}
          -DOUT_DIR=${CMAKE_BINARY_DIR}/player -P ${CMAKE_SOURCE_DIR}/cmake/player_texts.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/cmake/player_texts.cmake
  COMMENT "README.txt and CHANGELOG.txt from README.md"
  VERBATIM)

install(FILES ${VEK_ASI} ${CMAKE_SOURCE_DIR}/VEK.ini ${VEK_PLAYER_TEXTS} DESTINATION . COMPONENT player)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT player)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME VEK)
set(CPACK_PACKAGE_VENDOR "the VEK developers")
set(CPACK_PACKAGE_FILE_NAME VEK-${PROJECT_VERSION})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};VEK;player;/")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_SOURCE_GENERATOR "")
include(CPack)

set(VEK_ZIP ${CMAKE_BINARY_DIR}/VEK-${PROJECT_VERSION}.zip)
add_custom_command(OUTPUT ${VEK_ZIP}
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
  DEPENDS ${VEK_ASI} ${CMAKE_SOURCE_DIR}/VEK.ini ${VEK_PLAYER_TEXTS} ${CMAKE_SOURCE_DIR}/LICENSE
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "VEK-${PROJECT_VERSION}.zip"
  VERBATIM)
add_custom_target(release ALL DEPENDS ${VEK_ZIP})
add_dependencies(release vek_windows)
