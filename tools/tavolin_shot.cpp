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

#include "tools/tavolin_script_run.h"
#include "tools/tavolin_script_session.h"
#include "view_qt/own_style.h"
#include "view_qt/window.h"

int main(int argc, char* argv[]) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: tavolin-shot OUTPUT.png [SCRIPT]\n";
        return script::scriptError;
    }
    const std::string output = argv[1];
    // Every line is checked first, so a malformed script draws nothing.
    std::vector<script::ScriptLine> lines;
    if (argc == 3) {
        std::ifstream file(argv[2]);
        if (!file) {
            std::cerr << "tavolin-shot: cannot open " << argv[2] << '\n';
            return script::scriptError;
        }
        auto parsed = script::parseScript(file, std::cerr, argv[2]);
        if (!parsed) return script::scriptError;
        lines = std::move(*parsed);
    }

    // The picture never needs a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    view_qt::useOwnStyle();

    script::Session session;
    view_qt::Window window(session.form());
    window.show();
    QApplication::processEvents();
    // The window settles after each action, so the picture shows what the user would see.
    if (script::runLines(session, lines, std::cout, std::cerr, argc == 3 ? argv[2] : "",
                         [&window] { window.settle(); }) != script::scriptOk)
        return script::scriptError;
    QApplication::processEvents();

    if (!window.grab().save(QString::fromLocal8Bit(output.c_str()), "PNG")) {
        std::cerr << "tavolin-shot: cannot write " << output << '\n';
        return script::scriptError;
    }
    return script::scriptOk;
}
