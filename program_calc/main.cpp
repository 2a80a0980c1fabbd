// tavolin-calc: the serial-port calculator on the command line. See the
// README's "From the command line" and tavolin-calc(1).

#include <iostream>
#include <string_view>
#include <vector>

#include "program_calc/app.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // Lines end in LF alone on every system: the output is the same bytes.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const int status = calc::runCalc(arguments, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
