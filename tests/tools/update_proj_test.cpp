// The exported refresh entry of the built expert library: another module has the project
// information window created, refreshed and brought up.
#include "platform/dos_file.h"
#include "platform/modules.h"
#include "support/environment_override.h"
#include "support/expert_library.h"
#include "support/recording_driver.h"
#include "support/temp_directory.h"
#include "support/test_host.h"

#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace oriel {
namespace {

// Loads the built library into the test process and calls its UPDATEPROJ export through a plain
// function pointer. SetUp prepares the ini file and the test host's project, then loads the
// library and looks up the export; each test decides whether Enter runs first. The window is then
// found through Qt's list of top-level widgets, and TearDown expects it gone after the unload.
const char* const Library = ORIEL_BIN "/ORIEL.DLL";

class UpdateProjTest : public testing::Test {
protected:
    void SetUp() override {
        // Set before Load, so that code in the library looking up WINDIR gets the temporary
        // directory from the start.
        environment_.Set("WINDIR", windows_.Path());
        ReplaceFileAtomically(windows_.File("DELPHI.INI"), "[Oriel]\r\nSplash=no\r\n");
        host_.projectPath = "C:\\WORK\\DEMO.DPR";
        host_.units = {"C:\\WORK\\DEMO.DPR", "C:\\WORK\\MAIN.PAS"};
        host_.forms = {"C:\\WORK\\MAIN.DFM"};
        ASSERT_TRUE(library_.Load(Library)) << library_.Error();
        updateProj_ = GetProcAddress(GetModuleHandle(Library), "UPDATEPROJ");
        ASSERT_NE(updateProj_, nullptr);
    }
    void TearDown() override {
        library_.Unload();
        EXPECT_EQ(Window(), nullptr); // the termination freed it
    }

    // The library's project information window.
    static QWidget* Window() {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "InformationForm")
                return window;
        return nullptr;
    }

    // Rows count from 1, and the texts of the first two columns are joined by a blank. The window
    // must exist and the row must be filled, as neither pointer is checked.
    static QString Entry(int row) {
        const auto* grid = Window()->findChild<QTableWidget*>("StringGrid1");
        return grid->item(row - 1, 0)->text() + " " + grid->item(row - 1, 1)->text();
    }

    test::TempDirectory windows_;
    test::EnvironmentOverride environment_;
    test::RecordingDriver ui_;
    test::TestHost host_;
    // Declared after host_, which it is given, so it is also destroyed before it.
    test::ExpertLibrary library_{host_};
    FARPROC updateProj_ = nullptr;
};

TEST_F(UpdateProjTest, BeforeTheEntryPointNothingHappens) {
    updateProj_();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_TRUE(host_.calls.empty());
}

TEST_F(UpdateProjTest, CreatesRefreshesAndShowsTheWindowOnce) {
    ASSERT_TRUE(library_.Enter());
    updateProj_();
    QWidget* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->findChild<QLabel*>("Label1")->text(), "DEMO.DPR");
    EXPECT_EQ(Entry(2), "MAIN.PAS MAIN.DFM");

    // Hidden first, so the visibility check below shows that the second call brings the window up
    // again.
    window->hide();
    host_.units.push_back("C:\\WORK\\MORE.PAS");
    updateProj_();
    EXPECT_EQ(Window(), window);
    EXPECT_TRUE(window->isVisible());
    // The new unit has no form, so the second column is empty and only the joining blank follows.
    EXPECT_EQ(Entry(3), "MORE.PAS ");
    EXPECT_TRUE(host_.errors.empty());
}

TEST_F(UpdateProjTest, AfterARefusalTheWindowStillComesUp) {
    host_.refuseRegistration = 3;
    EXPECT_FALSE(library_.Enter());
    updateProj_();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
}

} // namespace
} // namespace oriel
