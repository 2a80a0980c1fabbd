# Cross-build for WebAssembly with Debian's emscripten: its own toolchain file,
# plus what every program needs, and node to run the programs and tests.
#
# The node that runs them: the one emscripten's configuration names (it runs
# emcc's own JavaScript tools), else the first node on PATH. Node 18 and 20
# would fetch the .wasm file with their experimental fetch, which knows no
# local files; the emulator turns it off.
if(NOT TAVOLIN_NODE)
    # Printed as a Python list: ['/usr/bin/node'].
    execute_process(COMMAND em-config NODE_JS
        OUTPUT_VARIABLE tavolin_emscripten_node OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    string(REGEX MATCH "[^]['\",]+" tavolin_emscripten_node "${tavolin_emscripten_node}")
endif()
find_program(TAVOLIN_NODE NAMES ${tavolin_emscripten_node} node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${TAVOLIN_NODE};--no-experimental-fetch)

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Faults are C++ exceptions: wasm's own, at compile and at link. The memory
# grows as needed (a million-character field text, a long numbers-dump).
set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sALLOW_MEMORY_GROWTH=1")
# emcc's JavaScript optimizer runs at link time and needs Debian's acorn, in
# /usr/share/nodejs: Debian's node looks there by itself, another node (a
# nodesource one) only when told.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
