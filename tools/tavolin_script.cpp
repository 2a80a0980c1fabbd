// tavolin-script: runs the Tavolin window without a screen from a script of
// user actions and prints its state as JSON. See tools/README.md.

#include <fstream>
#include <iostream>
#include <string_view>

#include "tools/tavolin_script_run.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    // Text mode would end every line in CR LF and stop reading at a 0x1A
    // byte: the scripts and their output are the same bytes on every system.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    if (argc > 2) {
        std::cerr << "usage: tavolin-script [SCRIPT]  (standard input without SCRIPT or with -)\n";
        return script::scriptError;
    }
    const std::string_view path = argc == 2 ? argv[1] : "-";
    if (path == "-") return script::runScript(std::cin, std::cout, std::cerr, "<stdin>");
    std::ifstream file{std::string(path), std::ios::binary};
    if (!file) {
        std::cerr << "tavolin-script: cannot open " << path << '\n';
        return script::scriptError;
    }
    return script::runScript(file, std::cout, std::cerr, path);
}
