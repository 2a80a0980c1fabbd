# The program's icon, data/org.tavolin.Tavolin.svg, rendered to square PNG
# bitmaps at build time: for the desktops' icon theme, the Windows program's
# icon file and the page's manifest.
include_guard(GLOBAL)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# tavolin_icon_bitmaps(<variable> PATH <path> SIZES <size>...)
# Renders the icon once per size, to PATH with each {size} in it replaced by
# the size, and sets <variable> to the files, in the order of SIZES, for a
# target of the calling folder to depend on.
function(tavolin_icon_bitmaps variable)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PATH" "SIZES")
    set(svg ${PROJECT_SOURCE_DIR}/data/org.tavolin.Tavolin.svg)
    set(pngs)
    foreach(size IN LISTS arg_SIZES)
        string(REPLACE "{size}" ${size} png ${arg_PATH})
        get_filename_component(dir ${png} DIRECTORY)
        add_custom_command(
            OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
            COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
            DEPENDS ${svg}
            COMMENT "Rendering the ${size}x${size} icon"
            VERBATIM)
        list(APPEND pngs ${png})
    endforeach()
    set(${variable} ${pngs} PARENT_SCOPE)
endfunction()
