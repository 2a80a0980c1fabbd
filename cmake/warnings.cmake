# Every target of the project builds warning-free with these.
function(tavolin_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
