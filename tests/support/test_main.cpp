// The main function of every test program: a QApplication on the offscreen platform, then
// every test.
#include "platform/interactive_driver.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    oriel::UseInteractiveDriver();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
