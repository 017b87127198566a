# What `cmake --install` lays down, and the Debian package CPack makes of it
# (`cmake --build BUILD --target package`).
include(GNUInstallDirs)
set(CQ_APP_ID cn.chengqiong.Chengqiong)

install(TARGETS chengqiong chengqiong-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's) also drops the compiler's notes, as
# Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program chengqiong chengqiong-cli)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
install(FILES resources/desktop/${CQ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/desktop/${CQ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The manual with its pictures, readable in a browser as it is, and
# registered with doc-base.
install(DIRECTORY resources/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/chengqiong/help)
install(FILES packaging/chengqiong-guide.doc-base DESTINATION ${CMAKE_INSTALL_DATADIR}/doc-base
  RENAME chengqiong-guide)
foreach(size 48 128 256)
  install(FILES resources/icons/chengqiong-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME chengqiong.png)
endforeach()

# The licence, and the changelog written from CHANGELOG.md (which also
# checks the metainfo's releases against it).
set(CQ_MAINTAINER "澄穹 <dev@chengqiong.cn>")
include(cmake/Changelog.cmake)
cq_debian_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md
  ${PROJECT_SOURCE_DIR}/resources/desktop/${CQ_APP_ID}.metainfo.xml ${PROJECT_BINARY_DIR}/packaging/changelog)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nkf ${PROJECT_BINARY_DIR}/packaging/changelog
  DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog
  COMMENT "Compressing the Debian changelog")
add_custom_target(debian_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install(FILES packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/chengqiong)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chengqiong)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${CQ_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "双色球 draw history, trends, ticket generation and shrinking")
# CPack puts the summary on the first line itself; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "澄穹 (chengqiong) keeps the 双色球 draw history, derives seven parameters for
every draw and charts their trends; it generates candidate tickets, shrinks
them with guarantee reductions, scores them against the real draw and exports
them. The desktop program is chengqiong; chengqiong-cli runs the same jobs
from the command line.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# The libraries the programs link come from dpkg-shlibdeps; what they load at
# run time is named here: the SQLite driver, the platform plugins, a font
# that holds the Chinese texts and Qt's own Chinese translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins, fonts-noto-cjk, qt6-translations-l10n")
# The desktop program on a Wayland display without X: Qt's Wayland platform.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_PACKAGE_INSTALL_DIRECTORY chengqiong)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)
