// The version-control library in the IDE: DELPHI.INI's section Modules has the IDE load a
// CAIRN.DLL before the experts, and the project information window of the built expert
// library finds it there and calls it. Each stand-in writes what it received to CAIRN_LOG.
#include "ide/ide_host.h"
#include "platform/dos_file.h"
#include "platform/modules.h"
#include "support/current_directory.h"
#include "support/environment_override.h"
#include "support/recording_driver.h"
#include "support/temp_directory.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace oriel {
namespace {

namespace fs = std::filesystem;
using test::TempDirectory;

const std::string CairnLibraries = CAIRN_LIBRARIES;

void ReportFailure(const ShortString& message) {
    ADD_FAILURE() << message.Str();
}

// The IDE in the test's own process with the sample project open and, when cairn is given,
// that library in section Modules.
class CairnIdeTest : public testing::Test {
protected:
    void Start(const std::string& cairn) {
        ASSERT_FALSE(windows_.Path().empty());
        environment_.Set("WINDIR", windows_.Path());
        environment_.Set("CAIRN_LOG", windows_.File("cairn.log"));
        std::string ini = "[Modules]\r\n";
        if (!cairn.empty())
            ini += "Cairn=" + cairn + "\r\n";
        ini += "[Experts]\r\nOriel=" ORIEL_BIN "/ORIEL.DLL\r\n[Oriel]\r\nSplash=no\r\n";
        ReplaceFileAtomically(windows_.File("DELPHI.INI"), ini);
        fs::copy(ORIEL_EXAMPLES "/demo", work_.Path(), fs::copy_options::recursive);

        host_.SetHostWindow(&window_);
        ASSERT_EQ(host_.LoadExpertLibraries(ReportFailure), 0);
        ASSERT_TRUE(host_.CurrentWorkspace().LoadProjectFrom(work_.File("DEMO.DPR")));
        for (const ide::IdeHost::MenuEntry& entry : host_.HelpMenu())
            if (entry.caption == "&Project Info about DEMO.DPR...")
                host_.RunExpert(entry.expert);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "InformationForm" && window->isVisible())
                window_info_ = window;
        ASSERT_NE(window_info_, nullptr);
        cairnBtn_ = window_info_->findChild<QPushButton*>("CairnBtn");
        ASSERT_NE(cairnBtn_, nullptr);
    }

    std::string Log() const {
        const std::string log = windows_.File("cairn.log");
        return fs::exists(log) ? ReadWholeFile(log) : std::string();
    }

    TempDirectory windows_;
    TempDirectory work_;
    // Opening the project makes its directory current; this returns before work_ goes.
    test::CurrentDirectory current_{fs::current_path()};
    test::EnvironmentOverride environment_;
    test::RecordingDriver ui_;
    QWidget window_; // goes after the host, which frees the window it owns first
    ide::IdeHost host_;
    QWidget* window_info_ = nullptr;
    QPushButton* cairnBtn_ = nullptr;
};

TEST_F(CairnIdeTest, CheckInCairnGetsTheSelectedRow) {
    Start(CairnLibraries + "/both/CAIRN.DLL");
    ASSERT_TRUE(cairnBtn_->isEnabled());
    cairnBtn_->click();
    // Row 3 is the third entry, GREETING.PAS.
    window_info_->findChild<QTableWidget*>("StringGrid1")->setCurrentCell(2, 0);
    cairnBtn_->click();
    EXPECT_EQ(Log(), "CheckInCairn 1\nCheckInCairn 3\n");
    EXPECT_TRUE(ui_.beeps.empty());
}

TEST_F(CairnIdeTest, CallCairnIsCalledWhenCheckInCairnIsMissing) {
    // Found by its file name whatever its case: this one is cairn.dll.
    Start(CairnLibraries + "/call_only/cairn.dll");
    ASSERT_TRUE(cairnBtn_->isEnabled());
    cairnBtn_->click();
    EXPECT_EQ(Log(), "CallCairn\n");
    EXPECT_TRUE(ui_.beeps.empty());
}

TEST_F(CairnIdeTest, ALibraryWithNeitherEntryOnlyBeeps) {
    Start(CairnLibraries + "/neither/Cairn.Dll");
    ASSERT_TRUE(cairnBtn_->isEnabled());
    cairnBtn_->click();
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(ui_.beeps, std::vector<int>{-1});
}

TEST_F(CairnIdeTest, WithoutTheLibraryTheButtonIsDisabled) {
    Start("");
    EXPECT_FALSE(cairnBtn_->isEnabled());
    EXPECT_EQ(GetModuleHandle("CAIRN.DLL"), nullptr);
}

// The modules stay loaded while the IDE runs and go when it ends.
TEST_F(CairnIdeTest, TheModuleIsLoadedUntilTheIdeEnds) {
    Start(CairnLibraries + "/both/CAIRN.DLL");
    EXPECT_NE(GetModuleHandle("cairn.dll"), nullptr);
    EXPECT_NE(GetModuleHandle(CairnLibraries + "/BOTH/cairn.dll"), nullptr);
    host_.Shutdown();
    EXPECT_EQ(GetModuleHandle("CAIRN.DLL"), nullptr);
}

TEST(CairnModulesTest, AModuleThatCannotBeLoadedIsReportedAndTheExpertsStillLoad) {
    TempDirectory windows;
    test::EnvironmentOverride environment;
    environment.Set("WINDIR", windows.Path());
    ReplaceFileAtomically(windows.File("DELPHI.INI"),
                          "[Modules]\r\nCairn=" + windows.File("NOSUCH.DLL") +
                              "\r\n[Experts]\r\nOriel=" ORIEL_BIN
                              "/ORIEL.DLL\r\n[Oriel]\r\nSplash=no\r\n");
    test::RecordingDriver ui;
    ide::IdeHost host;
    std::vector<std::string> reports;
    EXPECT_EQ(host.LoadExpertLibraries(
                  [&reports](const ShortString& message) { reports.push_back(message.Str()); }),
              1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(
        reports[0].rfind("Cannot load the module " + windows.File("NOSUCH.DLL") + " (Cairn)", 0),
        0u)
        << reports[0];
    EXPECT_FALSE(host.HelpMenu().empty());
}

} // namespace
} // namespace oriel
