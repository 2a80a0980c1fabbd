# The Windows packages, made by every Windows build (cmake/packaging.cmake
# includes this when the program is built):
#   tavolin-VERSION-win64.zip (or -win32.zip): a folder of that name with the
#     program, tavolin-calc.exe (the calculator on the command line), README.txt (data/readme_windows.txt.in, for the person who runs
#     it) and LICENSE.txt, to run from wherever it is unpacked; its entries
#     carry the date of the sources (windows/source_date.cmake);
#   tavolin-VERSION-win64-setup.exe: the installer, made by Debian's makensis
#     from cmake/windows/tavolin.nsi.in: the program in Program Files, a
#     Start-menu entry, an uninstaller and its entry under Installed apps.
# tests/windows_package checks both under wine; it is added here, after the
# packages' targets.

find_program(MAKENSIS makensis REQUIRED)
find_program(PYTHON3 python3 REQUIRED)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(TAVOLIN_WINDOWS_WIDTH win64)
    set(TAVOLIN_WINDOWS_BITS 64)
else()
    set(TAVOLIN_WINDOWS_WIDTH win32)
    set(TAVOLIN_WINDOWS_BITS 32)
endif()
set(TAVOLIN_PACKAGE_NAME tavolin-${PROJECT_VERSION}-${TAVOLIN_WINDOWS_WIDTH})
set(TAVOLIN_PACKAGE_DIR ${PROJECT_BINARY_DIR}/package/${TAVOLIN_PACKAGE_NAME})
set(TAVOLIN_ZIP ${PROJECT_BINARY_DIR}/${TAVOLIN_PACKAGE_NAME}.zip)
set(TAVOLIN_INSTALLER ${PROJECT_BINARY_DIR}/${TAVOLIN_PACKAGE_NAME}-setup.exe)
# The program's icon, rendered from the SVG with its resources.
if(NOT DEFINED TAVOLIN_ICO)
    set(TAVOLIN_ICO ${PROJECT_BINARY_DIR}/program_win32/icon/tavolin.ico)
endif()

# The name of the mutex that every running copy of the program holds, which
# the program's target carries (program_win32/CMakeLists.txt), for the
# installer to look for.
get_target_property(TAVOLIN_RUNNING_MUTEX tavolin TAVOLIN_RUNNING_MUTEX)

# The README for the person who runs the program and the licence, as text
# files with Windows line ends, for Notepad; the README's first line names
# the version and the width.
configure_file(${PROJECT_SOURCE_DIR}/data/readme_windows.txt.in
               ${PROJECT_BINARY_DIR}/package/readme_windows.txt @ONLY)
set(tavolin_texts)
foreach(text ${PROJECT_BINARY_DIR}/package/readme_windows.txt:README.txt
             ${PROJECT_SOURCE_DIR}/LICENSE:LICENSE.txt)
    string(REPLACE ":" ";" text ${text})
    list(GET text 0 from)
    list(GET text 1 to)
    add_custom_command(
        OUTPUT ${TAVOLIN_PACKAGE_DIR}/${to}
        COMMAND ${CMAKE_COMMAND} -DFROM=${from} -DTO=${TAVOLIN_PACKAGE_DIR}/${to}
                -P ${CMAKE_CURRENT_LIST_DIR}/windows/crlf.cmake
        DEPENDS ${from} ${CMAKE_CURRENT_LIST_DIR}/windows/crlf.cmake
        VERBATIM)
    list(APPEND tavolin_texts ${TAVOLIN_PACKAGE_DIR}/${to})
endforeach()

# The programs without their debugging information: the window and the
# calculator on the command line.
set(tavolin_package_files ${tavolin_texts})
foreach(program tavolin tavolin-calc)
    add_custom_command(
        OUTPUT ${TAVOLIN_PACKAGE_DIR}/${program}.exe
        COMMAND ${CMAKE_COMMAND} -E make_directory ${TAVOLIN_PACKAGE_DIR}
        COMMAND ${CMAKE_STRIP} -o ${TAVOLIN_PACKAGE_DIR}/${program}.exe $<TARGET_FILE:${program}>
        DEPENDS ${program}
        VERBATIM)
    list(APPEND tavolin_package_files ${TAVOLIN_PACKAGE_DIR}/${program}.exe)
endforeach()

# The date of the sources, looked up on every build (a commit needs no new
# configuration); the file changes, and the zip is packed again, only when
# the date does.
set(TAVOLIN_SOURCE_DATE ${PROJECT_BINARY_DIR}/package/source_date.txt)
add_custom_target(tavolin_source_date
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUT=${TAVOLIN_SOURCE_DATE}
            -P ${CMAKE_CURRENT_LIST_DIR}/windows/source_date.cmake
    BYPRODUCTS ${TAVOLIN_SOURCE_DATE}
    VERBATIM)

add_custom_command(
    OUTPUT ${TAVOLIN_ZIP}
    COMMAND ${CMAKE_COMMAND} -DZIP=${TAVOLIN_ZIP} -DDATE_FILE=${TAVOLIN_SOURCE_DATE}
            "-DFILES=${TAVOLIN_PACKAGE_NAME}/tavolin.exe;${TAVOLIN_PACKAGE_NAME}/tavolin-calc.exe;${TAVOLIN_PACKAGE_NAME}/README.txt;${TAVOLIN_PACKAGE_NAME}/LICENSE.txt"
            -P ${CMAKE_CURRENT_LIST_DIR}/windows/pack_zip.cmake
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/package
    DEPENDS ${tavolin_package_files} ${TAVOLIN_SOURCE_DATE} tavolin_source_date
            ${CMAKE_CURRENT_LIST_DIR}/windows/pack_zip.cmake
    COMMENT "Packing ${TAVOLIN_PACKAGE_NAME}.zip"
    VERBATIM)

# The picture of the installer's finish page, drawn from the program's icon.
set(TAVOLIN_FINISH_PICTURE ${PROJECT_BINARY_DIR}/package/finish.bmp)
set(tavolin_icon_svg ${PROJECT_SOURCE_DIR}/data/org.tavolin.Tavolin.svg)
add_custom_command(
    OUTPUT ${TAVOLIN_FINISH_PICTURE}
    COMMAND ${PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/windows/finish_picture.py ${RSVG_CONVERT}
            ${tavolin_icon_svg} ${TAVOLIN_FINISH_PICTURE}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/windows/finish_picture.py ${tavolin_icon_svg}
    COMMENT "Drawing the installer's finish picture"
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
            ${tavolin_ico_target} ${TAVOLIN_FINISH_PICTURE}
    COMMENT "Making ${TAVOLIN_PACKAGE_NAME}-setup.exe"
    VERBATIM)

add_custom_target(tavolin_packages ALL DEPENDS ${TAVOLIN_ZIP} ${TAVOLIN_INSTALLER})

# The packages' tests need the packages' targets made above.
if(TAVOLIN_TESTS)
    add_subdirectory(${PROJECT_SOURCE_DIR}/tests/windows_package ${PROJECT_BINARY_DIR}/tests/windows_package)
endif()
