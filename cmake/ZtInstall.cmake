# zmm installed as a desktop program: the program, its desktop entry, its icon at the sizes a
# desktop asks for and as a drawing, and its AppStream metainfo. Nothing of the tests, the
# gallery, the benchmarks or the test server. CPack's Debian generator packages the same files.
include(GNUInstallDirs)

# The name of the entry, the icon and the metainfo; zmm gives it as its desktop file name
# (startup::nameProgram), and the test Program.TheDesktopEntryNamesTheProgramsWindow holds the
# two together.
set(ZT_APP_ID nl.zelmo.MediaManager)
set(ZT_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(ZT_ICON_DRAWING ${PROJECT_SOURCE_DIR}/assets/icons/zmm.svg)

# The packages' own installs (CPack's, `cmake --install`) take what was built: CPack would
# otherwise build every test and benchmark of the tree first to package one program.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
# Folders made by the install are world-readable whatever the umask of the one who installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The icon's pixel sizes, rendered from the drawing when it changes.
find_program(ZT_RSVG_CONVERT rsvg-convert REQUIRED)
set(zt_icon_pngs)
foreach(size IN LISTS ZT_ICON_SIZES)
  set(folder ${PROJECT_BINARY_DIR}/icons/${size}x${size})
  set(png ${folder}/${ZT_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${ZT_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${ZT_ICON_DRAWING}
    DEPENDS ${ZT_ICON_DRAWING}
    COMMENT "Rendering the ${size}x${size} icon" VERBATIM)
  list(APPEND zt_icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(zt_desktop_icons ALL DEPENDS ${zt_icon_pngs})

install(TARGETS zmm RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${ZT_ICON_DRAWING} RENAME ${ZT_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/assets/linux/${ZT_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/linux/${ZT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The install into a folder of the build tree lists exactly the files above, and the desktop
# entry and the metainfo pass their validators.
find_program(ZT_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(ZT_APPSTREAMCLI appstreamcli)
add_test(NAME InstallTree COMMAND ${CMAKE_COMMAND} -DZT_BUILD=${PROJECT_BINARY_DIR}
                                  -DZT_APP_ID=${ZT_APP_ID}
                                  -DZT_DESKTOP_FILE_VALIDATE=${ZT_DESKTOP_FILE_VALIDATE}
                                  -DZT_APPSTREAMCLI=${ZT_APPSTREAMCLI}
                                  -P ${PROJECT_SOURCE_DIR}/cmake/ZtInstallCheck.cmake)
set_tests_properties(InstallTree PROPERTIES LABELS unit)

# The Debian package: `cpack --config <build>/CPackConfig.cmake` (scripts/package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelmo-media-manager)
set(CPACK_PACKAGE_VENDOR "Zelmo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop client of the Zelmo media and print-production server")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Zelmo Media Manager is the desktop client of a multi-tenant media-management and\n"
  "print-production server, for the staff of retail chains, franchise groups and\n"
  "print-service providers: media files, print templates and store data kept on the\n"
  "server, weekly retail campaigns, print-product orders, print layouts rendered to PDF\n"
  "and the administration of users and metadata.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # zelmo-media-manager_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zelmo Media Manager developers <zmm@zelmo.nl>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The Depends line is what dpkg-shlibdeps finds the installed program linked with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
