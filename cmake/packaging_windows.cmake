# The Windows packages, made by every Windows build (cmake/packaging.cmake
# includes this when the program is built):
#   tavolin-VERSION-win64.zip (or -win32.zip): a folder of that name with the
#     program, README.txt and LICENSE.txt, to run from wherever it is unpacked;
#   tavolin-VERSION-win64-setup.exe: the installer, made by Debian's makensis
#     from cmake/windows/tavolin.nsi.in: the program in Program Files, a
#     Start-menu entry, an uninstaller and its entry under Installed apps.
# tests/windows_package checks both under wine; it is added here, after the
# packages' targets.

find_program(MAKENSIS makensis REQUIRED)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(TAVOLIN_WINDOWS_WIDTH win64)
else()
    set(TAVOLIN_WINDOWS_WIDTH win32)
endif()
set(TAVOLIN_PACKAGE_NAME tavolin-${PROJECT_VERSION}-${TAVOLIN_WINDOWS_WIDTH})
set(TAVOLIN_PACKAGE_DIR ${PROJECT_BINARY_DIR}/package/${TAVOLIN_PACKAGE_NAME})
set(TAVOLIN_ZIP ${PROJECT_BINARY_DIR}/${TAVOLIN_PACKAGE_NAME}.zip)
set(TAVOLIN_INSTALLER ${PROJECT_BINARY_DIR}/${TAVOLIN_PACKAGE_NAME}-setup.exe)
# The program's icon, rendered from the SVG with its resources.
if(NOT DEFINED TAVOLIN_ICO)
    set(TAVOLIN_ICO ${PROJECT_BINARY_DIR}/program_win32/icon/tavolin.ico)
endif()

# README and licence as text files with Windows line ends, for Notepad.
set(tavolin_texts)
foreach(text README.md:README.txt LICENSE:LICENSE.txt)
    string(REPLACE ":" ";" text ${text})
    list(GET text 0 from)
    list(GET text 1 to)
    add_custom_command(
        OUTPUT ${TAVOLIN_PACKAGE_DIR}/${to}
        COMMAND ${CMAKE_COMMAND} -DFROM=${PROJECT_SOURCE_DIR}/${from} -DTO=${TAVOLIN_PACKAGE_DIR}/${to}
                -P ${CMAKE_CURRENT_LIST_DIR}/windows/crlf.cmake
        DEPENDS ${PROJECT_SOURCE_DIR}/${from} ${CMAKE_CURRENT_LIST_DIR}/windows/crlf.cmake
        VERBATIM)
    list(APPEND tavolin_texts ${TAVOLIN_PACKAGE_DIR}/${to})
endforeach()

# The program without its debugging information.
add_custom_command(
    OUTPUT ${TAVOLIN_PACKAGE_DIR}/tavolin.exe
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TAVOLIN_PACKAGE_DIR}
    COMMAND ${CMAKE_STRIP} -o ${TAVOLIN_PACKAGE_DIR}/tavolin.exe $<TARGET_FILE:tavolin>
    DEPENDS tavolin
    VERBATIM)
set(tavolin_package_files ${TAVOLIN_PACKAGE_DIR}/tavolin.exe ${tavolin_texts})

add_custom_command(
    OUTPUT ${TAVOLIN_ZIP}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${TAVOLIN_ZIP}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${TAVOLIN_ZIP} --format=zip "--mtime=2000-01-01 00:00:00 UTC"
            ${TAVOLIN_PACKAGE_NAME}/tavolin.exe ${TAVOLIN_PACKAGE_NAME}/README.txt
            ${TAVOLIN_PACKAGE_NAME}/LICENSE.txt
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/package
    DEPENDS ${tavolin_package_files}
    COMMENT "Packing ${TAVOLIN_PACKAGE_NAME}.zip"
    VERBATIM)

configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/tavolin.nsi.in ${PROJECT_BINARY_DIR}/package/tavolin.nsi
               @ONLY)
set(tavolin_ico_target)
if(TARGET tavolin-icon)
    set(tavolin_ico_target tavolin-icon)
endif()
add_custom_command(
    OUTPUT ${TAVOLIN_INSTALLER}
    COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 ${PROJECT_BINARY_DIR}/package/tavolin.nsi
    DEPENDS ${PROJECT_BINARY_DIR}/package/tavolin.nsi ${tavolin_package_files} ${TAVOLIN_ICO}
            ${tavolin_ico_target}
    COMMENT "Making ${TAVOLIN_PACKAGE_NAME}-setup.exe"
    VERBATIM)

add_custom_target(tavolin_packages ALL DEPENDS ${TAVOLIN_ZIP} ${TAVOLIN_INSTALLER})

# The packages' tests need the packages' targets made above.
if(TAVOLIN_TESTS)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/windows_package ${PROJECT_BINARY_DIR}/tests/windows_package)
endif()
