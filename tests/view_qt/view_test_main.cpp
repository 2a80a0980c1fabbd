#include <gtest/gtest.h>
#include <QApplication>
#include <string_view>

// One application object for the whole program. Listing the tests (as CTest
// does while building) needs no screen, so it makes none.
//
// --environment=NAME=VALUE,NAME=VALUE sets variables before Qt starts: the
// screen a test runs on comes this way, as CTest's discovery of the tests
// keeps only the first variable of an ENVIRONMENT list.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    constexpr std::string_view option = "--environment=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.substr(0, option.size()) != option) continue;
        for (const QByteArray& variable : QByteArray(argv[i] + option.size()).split(',')) {
            const qsizetype equals = variable.indexOf('=');
            if (equals > 0) qputenv(variable.left(equals).constData(), variable.mid(equals + 1));
        }
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
