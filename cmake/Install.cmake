# `make install` (PREFIX, DESTDIR): the binary in bin/, its resources in
# share/sabrewild/ (found relative to the binary, so any prefix works), and
# the desktop's entry, icons and AppStream metadata.
include(GNUInstallDirs)
set(SW_APP_ID org.sabrewild.Sabrewild)
set(SW_HOMEPAGE "https://sabrewild.example" CACHE STRING
  "Web address of the project; the AppStream screenshots are its docs/hud.png and docs/main-menu.png")
set(SW_DATA ${CMAKE_INSTALL_DATADIR}/sabrewild)
# Installing (and CPack) builds only what is installed, not every test and benchmark; the
# Makefile's targets build the game first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS sabrewild RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${SW_DATA}/assets)
# The app icon goes to the icon theme instead; the stamps only serve the build.
install(DIRECTORY ${CMAKE_BINARY_DIR}/generated-assets/ DESTINATION ${SW_DATA}/generated-assets
  PATTERN "*.stamp" EXCLUDE
  PATTERN "AppIcon" EXCLUDE)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/${SW_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/${SW_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/packaging/${SW_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${SW_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The sizes of "sizes" in tools/icongen/icons/Sabrewild.json.
foreach(size IN ITEMS 16 24 32 48 64 128 256 512)
  install(FILES ${CMAKE_BINARY_DIR}/generated-assets/AppIcon/${size}x${size}/Sabrewild.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${SW_APP_ID}.png)
endforeach()
