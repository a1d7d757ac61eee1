# Installing: the program keeps its files beside its executables (it finds help and sounds
# in its own folder), so everything goes to lib/vexilune with a link in bin; the desktop
# gets an entry, icons, AppStream metadata and a man page. CPack turns that into a .deb.
include(GNUInstallDirs)
set(VX_INSTALL_DIR lib/vexilune)

install(TARGETS vexilune vexilune-help vexilune-help-wayland vexilune-render RUNTIME DESTINATION ${VX_INSTALL_DIR})
install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/VexiluneHelp.HLP
              "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Vexilune Help.HLP"
              ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/tone.wav ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/music.wav
        DESTINATION ${VX_INSTALL_DIR})
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin}\")
  foreach(program vexilune vexilune-render)
    file(CREATE_LINK ../${VX_INSTALL_DIR}/\${program} \"\${bin}/\${program}\" SYMBOLIC)
    message(STATUS \"Installing: \${bin}/\${program} -> ../${VX_INSTALL_DIR}/\${program}\")
  endforeach()
")

install(FILES ${CMAKE_SOURCE_DIR}/packaging/vexilune.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_SOURCE_DIR}/packaging/org.vexilune.Vexilune.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/org.vexilune.Vexilune.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/org.vexilune.Vexilune.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/vexilune.1 ${CMAKE_SOURCE_DIR}/packaging/vexilune-render.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vexilune)
set(CPACK_PACKAGE_VENDOR "Vexilune")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Full-screen test patterns for adjusting monitors")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vexilune developers <${VX_SUPPORT_ADDRESS}>")
# What the program needs at run time, and nothing of the build: the packages of the shared
# libraries it links (found by dpkg-shlibdeps, so none is forgotten), and what it uses
# without linking it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation2, fonts-comic-neue, fonts-dejavu-core, xdg-utils")
include(CPack)
