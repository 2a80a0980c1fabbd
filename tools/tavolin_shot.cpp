// tavolin-shot: renders the real Tavolin window offscreen into a PNG file,
// optionally after running a script of user actions (the format of
// tavolin-script; its state lines print their JSON here too).
//
//     tavolin-shot OUTPUT.png [SCRIPT]

#include <QApplication>
#include <QPixmap>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/tavolin_script_command.h"
#include "tools/tavolin_script_run.h"
#include "tools/tavolin_script_session.h"
#include "tools/tavolin_script_state.h"
#include "view_qt/window.h"

namespace {

struct ScriptLine {
    int number;
    script::Command command;
};

// Reads and checks every line first, so a malformed script draws nothing.
bool readScript(const std::string& path, std::vector<ScriptLine>& lines) {
    std::ifstream file(path);
    if (!file) {
        std::cerr << "tavolin-shot: cannot open " << path << '\n';
        return false;
    }
    bool ok = true;
    std::string text;
    for (int number = 1; std::getline(file, text); ++number) {
        script::ParsedLine parsed = script::parseLine(text);
        if (!parsed.error.empty()) {
            std::cerr << path << ':' << number << ": " << parsed.error << '\n';
            ok = false;
        } else if (parsed.command) {
            lines.push_back({number, std::move(*parsed.command)});
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: tavolin-shot OUTPUT.png [SCRIPT]\n";
        return script::scriptError;
    }
    const std::string output = argv[1];
    std::vector<ScriptLine> lines;
    if (argc == 3 && !readScript(argv[2], lines)) return script::scriptError;

    // The picture never needs a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    script::Session session;
    view::Window window(session.form());
    window.show();
    QApplication::processEvents();
    for (const ScriptLine& line : lines) {
        if (line.command.verb == script::Verb::State) {
            std::cout << script::stateLine(session.takeState()) << '\n';
            continue;
        }
        if (auto problem = session.perform(line.command)) {
            std::cerr << argv[2] << ':' << line.number << ": " << *problem << '\n';
            return script::scriptError;
        }
        window.settle();
    }
    QApplication::processEvents();

    if (!window.grab().save(QString::fromLocal8Bit(output.c_str()), "PNG")) {
        std::cerr << "tavolin-shot: cannot write " << output << '\n';
        return script::scriptError;
    }
    return script::scriptOk;
}
