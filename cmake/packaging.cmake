# Installation of the desktop program and its Debian package.
#
# `cmake --install` lays out the program the way a Linux desktop finds it: the
# executable, a desktop entry for the menu, the icon in the hicolor theme and
# the AppStream metadata for software centres. `cpack -G DEB` in the build
# folder packs the same tree under /usr. Included at the end of the root
# CMakeLists.txt so that the `tavolin` target already exists.

if(NOT TARGET tavolin)
    return()
endif()
if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/packaging_windows.cmake)
    return()
endif()

include(GNUInstallDirs)

# One reverse-DNS id names the desktop entry, the icon and the metadata; the
# window announces the same id at run time so the desktop groups it with its
# menu entry.
set(TAVOLIN_APP_ID org.tavolin.Tavolin)
set(TAVOLIN_HOMEPAGE https://tavolin.org)
set(tavolin_data ${PROJECT_SOURCE_DIR}/data)
set(tavolin_icon ${tavolin_data}/${TAVOLIN_APP_ID}.svg)

install(TARGETS tavolin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The calculator on the command line, with its bash completion.
install(TARGETS tavolin-calc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${tavolin_data}/tavolin-calc.bash-completion
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME tavolin-calc)
install(FILES ${tavolin_data}/${TAVOLIN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${tavolin_data}/${TAVOLIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${tavolin_icon}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Debian looks for the licence of a package under this name.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavolin
        RENAME copyright)

# Bitmap sizes of the icon, rendered from the SVG at build time: desktops and
# panels without an SVG loader take these, and the icon theme rules ask for a
# 48x48 one at least.
set(TAVOLIN_ICON_SIZES 16 24 32 48 64 128 256)
include(${CMAKE_CURRENT_LIST_DIR}/icon_bitmaps.cmake)
tavolin_icon_bitmaps(tavolin_pngs PATH ${PROJECT_BINARY_DIR}/icons/{size}x{size}/${TAVOLIN_APP_ID}.png
                     SIZES ${TAVOLIN_ICON_SIZES})
foreach(size png IN ZIP_LISTS TAVOLIN_ICON_SIZES tavolin_pngs)
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(tavolin_icons ALL DEPENDS ${tavolin_pngs})

# The manual pages and the changelog, compressed the way Debian installs them;
# -n keeps name and time out of the archive so that builds repeat byte for byte.
find_program(GZIP gzip REQUIRED)
set(tavolin_docs ${PROJECT_BINARY_DIR}/docs)
foreach(doc tavolin.1 tavolin-calc.1 changelog)
    add_custom_command(
        OUTPUT ${tavolin_docs}/${doc}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${tavolin_data}/${doc} ${tavolin_docs}/${doc}
        COMMAND ${GZIP} -n -9 -f ${tavolin_docs}/${doc}
        DEPENDS ${tavolin_data}/${doc}
        VERBATIM)
endforeach()
add_custom_target(tavolin_docs ALL DEPENDS ${tavolin_docs}/tavolin.1.gz ${tavolin_docs}/tavolin-calc.1.gz
                  ${tavolin_docs}/changelog.gz)
install(FILES ${tavolin_docs}/tavolin.1.gz ${tavolin_docs}/tavolin-calc.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${tavolin_docs}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavolin)

# The Debian package. Library dependencies come from dpkg-shlibdeps; the Qt SVG
# plugins are loaded at run time, not linked, so they are named by hand: without
# them the window shows no icon.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavolin)
set(CPACK_PACKAGE_VENDOR "The Tavolin developers")
set(CPACK_PACKAGE_CONTACT "The Tavolin developers <tavolin@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "calculator for 8051 UART baud rates, timer reload values and quartz")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tavolin is a small, exact desktop calculator for people who write firmware
for 8051-family microcontrollers. It relates the quartz frequency, the baud
rate of the on-chip UART, the reload value of timer 1 (TL1/TH1) and the SMOD
bit: it computes the baud rate of given settings, the best reload value and
the deviation of every serial mode for a desired baud rate, and the quartz
frequencies that give a desired baud rate exactly. The command tavolin-calc
answers the same questions on the command line and in a build: tables of
rates, the best reload value, the common crystals, UART set-up code in C and a
header of #defines, with an exit status for rates out of tolerance.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${TAVOLIN_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the packages of the libraries in the machine's dpkg
# database, which a cross build's target libraries are not in: there the
# library dependencies are worked out beforehand (scripts/deb-arm64).
set(TAVOLIN_DEB_LIBRARY_DEPENDS "" CACHE STRING
    "Depends of the libraries the program links, for a cross build's package")
if(TAVOLIN_DEB_LIBRARY_DEPENDS)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${TAVOLIN_DEB_LIBRARY_DEPENDS}, libqt6svg6")
else()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
endif()
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    # CPack would name the build host's architecture.
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()
include(CPack)
