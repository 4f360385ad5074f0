# The desktop players' Debian package (cpack -G DEB in the build folder): the game under the
# games paths (/usr/games/lockedrooms, its resources in /usr/share/games/lockedrooms), its desktop
# entry, icons (scalable and 256 px), AppStream metainfo, copyright and changelog; the
# shared-library dependencies are worked out by dpkg-shlibdeps. The developer tools (component
# "tools") stay out of it.
set(lr_pkg ${CMAKE_SOURCE_DIR}/packaging)
set(lr_id com.lockedrooms.LockedRooms)
configure_file(${lr_pkg}/${lr_id}.metainfo.xml ${CMAKE_BINARY_DIR}/packaging/${lr_id}.metainfo.xml @ONLY)
configure_file(${lr_pkg}/changelog ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMENT "Compressing the package's changelog")
# The 256 px icon is drawn by the asset tool (tools/assets/CMakeLists.txt, target lr_icons).
add_custom_target(lr_package_files ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)

install(FILES ${lr_pkg}/${lr_id}.desktop DESTINATION share/applications COMPONENT game)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${lr_id}.metainfo.xml DESTINATION share/metainfo COMPONENT game)
install(FILES ${lr_pkg}/lockedrooms.svg DESTINATION share/icons/hicolor/scalable/apps COMPONENT game)
install(FILES ${CMAKE_BINARY_DIR}/packaging/lockedrooms-256.png DESTINATION share/icons/hicolor/256x256/apps
        RENAME lockedrooms.png COMPONENT game)
install(FILES ${lr_pkg}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION share/doc/lockedrooms
        COMPONENT game)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lockedrooms)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Locked Rooms developers")
set(CPACK_PACKAGE_CONTACT "The Locked Rooms developers <games@lockedrooms.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "point-and-click escape-room game")
set(CPACK_PACKAGE_DESCRIPTION "Locked Rooms is a point-and-click escape-room game: eighteen rooms, each\nhiding the tools, codes and clues that open its door, with hints when\nyou are stuck. In English, Chinese, Japanese and Korean.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL2_image is loaded at run time (sheets on the accelerated renderer, screenshots), so the
# shared-library scan cannot see it; SDL2_mixer (sound) is loaded the same way.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-image-2.0-0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-mixer-2.0-0")
set(CPACK_STRIP_FILES ON)
include(CPack)
