// tavolin-script: runs the Tavolin window without a screen from a script of
// user actions and prints its state as JSON. See tools/README.md.

#include <fstream>
#include <iostream>
#include <string_view>

#include "tools/tavolin_script_run.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: tavolin-script [SCRIPT]  (standard input without SCRIPT or with -)\n";
        return script::scriptError;
    }
    const std::string_view path = argc == 2 ? argv[1] : "-";
    if (path == "-") return script::runScript(std::cin, std::cout, std::cerr, "<stdin>");
    std::ifstream file{std::string(path)};
    if (!file) {
        std::cerr << "tavolin-script: cannot open " << path << '\n';
        return script::scriptError;
    }
    return script::runScript(file, std::cout, std::cerr, path);
}
