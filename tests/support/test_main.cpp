// The main function of every test program: a home of its own, a QApplication on the offscreen
// platform, then every test, each from a fresh process's state.
#include "platform/interactive_driver.h"
#include "support/process_state.h"
#include "support/scratch_home.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {
class FreshStateBeforeEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { oriel::test::ResetProcessState(); }
};

// True in the process a death test starts the program again as: it keeps the home it inherits.
bool IsDeathTestChild(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).starts_with("--gtest_internal_run_death_test"))
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<oriel::test::ScratchHome> home;
    if (!IsDeathTestChild(argc, argv))
        home.emplace();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    oriel::UseInteractiveDriver();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStateBeforeEachTest);
    return RUN_ALL_TESTS();
}
