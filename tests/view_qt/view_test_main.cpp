#include <gtest/gtest.h>
#include <QApplication>

// One application object for the whole program. Listing the tests (as CTest
// does while building) needs no screen, so it makes none.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
