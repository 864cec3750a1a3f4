// The main function of every test program: a home of its own, a QApplication on the offscreen
// platform, then every test, each from a fresh process's state.
#include "platform/interactive_driver.h"
#include "support/process_state.h"
#include "support/scratch_home.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
class FreshStateBeforeEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { oriel::test::ResetProcessState(); }
};
} // namespace

int main(int argc, char** argv) {
    const oriel::test::ScratchHome home;
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    oriel::UseInteractiveDriver();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStateBeforeEachTest);
    return RUN_ALL_TESTS();
}
