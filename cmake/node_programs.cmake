# In a web build, the programs of the folder that includes this file and of its
# subfolders are command-line programs for node, as the driver and the tests
# are: they read files by their own paths (NODERAWFS), flush their output and
# return their exit status when main returns (EXIT_RUNTIME), and write to
# pipes that node_stdio.js keeps blocking. The page is no such program.
if(NOT EMSCRIPTEN)
    return()
endif()
set(tavolin_node_stdio ${CMAKE_CURRENT_LIST_DIR}/web/node_stdio.js)
add_link_options(-sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${tavolin_node_stdio}")

# A change of the script relinks them.
function(tavolin_node_programs_depend dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE")
            set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${tavolin_node_stdio})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        tavolin_node_programs_depend(${subdir})
    endforeach()
endfunction()
cmake_language(DEFER CALL tavolin_node_programs_depend ${CMAKE_CURRENT_SOURCE_DIR})
