# Instrumented builds, each in a build folder of its own.
#   TAVOLIN_SANITIZE: every target with AddressSanitizer (leaks included) and
#     UndefinedBehaviorSanitizer; the first report ends the program.
#   TAVOLIN_FUZZ: the same, with clang, plus libFuzzer's coverage
#     instrumentation, and the fuzz targets of tests/fuzz.
option(TAVOLIN_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TAVOLIN_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

if(TAVOLIN_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TAVOLIN_FUZZ needs clang: configure with CC=clang CXX=clang++")
endif()

# The flags are global, not on an interface target the project's targets link:
# such a build is only worth its time when every object of ours is
# instrumented, and libFuzzer's coverage must reach every library the targets
# call. A target that forgot to link an interface target would be left out
# without a sign; a global flag cannot be forgotten.
if(TAVOLIN_SANITIZE OR TAVOLIN_FUZZ)
    # GCC leaves float-cast-overflow out of "undefined". A floating-point
    # division by zero is no way to make an infinity here: the arithmetic
    # must report it as a fault, so a silent one is a fault of the code.
    set(checks address,undefined,float-cast-overflow,float-divide-by-zero)
    add_compile_options(-fsanitize=${checks} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${checks})
endif()
if(TAVOLIN_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
