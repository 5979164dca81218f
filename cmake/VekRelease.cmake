# The archive a player downloads, VEK-<version>.zip: VEK.asi (stripped), the
# shipped VEK.ini, README.txt and CHANGELOG.txt made from README.md, and the
# licence, all at the top so that it unpacks beside the game, packed by
# CPack's ZIP generator. The normal build makes it, as does
#   cmake --build build --target release
# and the same files go straight into a game folder with
#   cmake --install build --component player --prefix GAME_FOLDER
set(VEK_PLAYER_TEXTS ${CMAKE_BINARY_DIR}/player/README.txt ${CMAKE_BINARY_DIR}/player/CHANGELOG.txt)
add_custom_command(OUTPUT ${VEK_PLAYER_TEXTS}
  COMMAND ${CMAKE_COMMAND} -DREADME=${CMAKE_SOURCE_DIR}/README.md -DVERSION=${PROJECT_VERSION}
          -DOUT_DIR=${CMAKE_BINARY_DIR}/player -P ${CMAKE_SOURCE_DIR}/cmake/player_texts.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/cmake/player_texts.cmake
  COMMENT "README.txt and CHANGELOG.txt from README.md"
  VERBATIM)

# The player's files, gathered in build/player for CPack. CPack packs that
# folder as it is: packing the install rules instead would build the project
# again from inside its own build.
set(player_dir ${CMAKE_BINARY_DIR}/player)
set(VEK_PLAYER_FILES ${player_dir}/VEK.asi ${player_dir}/VEK.ini ${player_dir}/LICENSE.txt)
add_custom_command(OUTPUT ${VEK_PLAYER_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${player_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${VEK_ASI} ${CMAKE_SOURCE_DIR}/VEK.ini ${player_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/LICENSE ${player_dir}/LICENSE.txt
  DEPENDS ${VEK_ASI} ${CMAKE_SOURCE_DIR}/VEK.ini ${CMAKE_SOURCE_DIR}/LICENSE
  VERBATIM)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME VEK)
set(CPACK_PACKAGE_VENDOR "the VEK developers")
set(CPACK_PACKAGE_FILE_NAME VEK-${PROJECT_VERSION})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_INSTALL_CMAKE_PROJECTS "")
set(CPACK_INSTALLED_DIRECTORIES "${player_dir};.")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_SOURCE_GENERATOR "")
include(CPack)

set(VEK_ZIP ${CMAKE_BINARY_DIR}/VEK-${PROJECT_VERSION}.zip)
add_custom_command(OUTPUT ${VEK_ZIP}
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
  DEPENDS ${VEK_PLAYER_FILES} ${VEK_PLAYER_TEXTS}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "VEK-${PROJECT_VERSION}.zip"
  VERBATIM)
add_custom_target(release ALL DEPENDS ${VEK_ZIP})
add_dependencies(release vek_windows)

# The same files straight into a game folder.
install(FILES ${VEK_PLAYER_FILES} ${VEK_PLAYER_TEXTS} DESTINATION . COMPONENT player)
