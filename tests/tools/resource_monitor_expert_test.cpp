// The resource monitor as the IDE reaches it: the built expert library loaded with the test
// host, the expert's Run showing the one window, termination saving its place and colour.
#include "platform/dos_file.h"
#include "support/expert_library_test.h"
#include "support/temp_directory.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace oriel::test {
namespace {

// Loads the library anew for each test, with a Windows directory set up first because the settings
// file lies there.
class ResourceMonitorExpertTest : public ExpertLibraryTest {
protected:
    void SetUp() override {
        // A fatal failure inside a helper returns from that helper alone; the wrapper makes SetUp
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(UseWindowsDirectory());
        Load();
    }
    // Kept apart from SetUp so that a test can load the library again after Unload. It replaces
    // expert_, whose old value must not be used once the library is gone.
    void Load() {
        ASSERT_NO_FATAL_FAILURE(LoadExpertLibrary());
        ASSERT_TRUE(library_.Enter());
        expert_ = library_.Expert("Oriel.TResInfoExpert");
        ASSERT_NE(expert_, nullptr);
    }
    std::string Profile() const { return windows_.File("DELPHI.INI"); }

    // Qt lists hidden top-level windows too, so a closed monitor that still exists is counted.
    static std::vector<QWidget*> Monitors() {
        std::vector<QWidget*> monitors;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "ResourceMonitorForm")
                monitors.push_back(window);
        return monitors;
    }

    TIExpert* expert_ = nullptr;
};

TEST_F(ResourceMonitorExpertTest, ASecondRunShowsTheOneWindowAgain) {
    ASSERT_TRUE(Monitors().empty());
    expert_->Run();
    ASSERT_EQ(Monitors().size(), 1u);
    // A QPointer turns null when its widget is destroyed, which tells a hidden window from a freed
    // one.
    QPointer<QWidget> window = Monitors()[0];
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->pos(), QPoint(0, 0));
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(0, 128, 128));

    expert_->Run();
    ASSERT_EQ(Monitors().size(), 1u);
    window->close();
    EXPECT_FALSE(window.isNull());
    expert_->Run();
    ASSERT_EQ(Monitors().size(), 1u);
    EXPECT_EQ(Monitors()[0], window.data());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(host_.errors.empty());
}

// Moved, recoloured and left open: termination saves it, and the reloaded library shows it
// there in that colour.
TEST_F(ResourceMonitorExpertTest, ThePlaceAndColourSurviveAReloadOfTheLibrary) {
    expert_->Run();
    ASSERT_EQ(Monitors().size(), 1u);
    QPointer<QWidget> window = Monitors()[0];
    window->move(210, 70);
    // Colours hold red in the lowest byte: 0x0000FF is red, saved as 255. The answer is queued
    // before the key press that asks for it.
    ui_.colourAnswers.push_back(0x0000FF);
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_EQ(ui_.colourRequests.size(), 1u);

    // The window is still open here, so its place and colour must be saved during unloading,
    // before it is destroyed.
    library_.Unload();
    EXPECT_TRUE(window.isNull());
    const std::string profile = ReadWholeFile(Profile());
    EXPECT_NE(profile.find("ResMon.Top=70\r\n"), std::string::npos) << profile;
    EXPECT_NE(profile.find("ResMon.Left=210\r\n"), std::string::npos) << profile;
    EXPECT_NE(profile.find("ResMon.Colour=255"), std::string::npos) << profile;

    // The Windows directory is not set up again, so the new load finds the profile just written.
    Load();
    expert_->Run();
    ASSERT_EQ(Monitors().size(), 1u);
    EXPECT_EQ(Monitors()[0]->pos(), QPoint(210, 70));
    EXPECT_EQ(Monitors()[0]->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(host_.errors.empty());
}

} // namespace
} // namespace oriel::test
