// Both DLL source experts as the IDE reaches them: the built expert library loaded, its entry
// point run with the test host, and each expert's Run showing the dialog.
#include "dll_source_test_support.h"

#include "host/host_interface.h"
#include "platform/forms.h"
#include "support/current_directory.h"
#include "support/environment_override.h"
#include "support/expert_library.h"
#include "support/recording_driver.h"
#include "support/temp_directory.h"
#include "support/test_host.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace oriel::dll_source_test {
namespace {

using test::EnvironmentOverride;
using test::ExpertLibrary;
using test::RecordingDriver;
using test::TempDirectory;
using test::TestHost;

const char* const Library = ORIEL_BIN "/ORIEL.DLL";

class DLLSourceExpertTest : public testing::Test {
protected:
    // The library reads DELPHI.INI from the Windows directory when it loads: one of the
    // test's own, without the splash window.
    void SetUp() override {
        ASSERT_FALSE(windows_.Path().empty());
        environment_.Set("WINDIR", windows_.Path());
        ReplaceFileAtomically(windows_.File("DELPHI.INI"), "[Oriel]\r\nSplash=no\r\n");
        ASSERT_TRUE(library_.Load(Library)) << library_.Error();
    }
    void TearDown() override {
        library_.Unload();
        environment_.Restore();
    }

    // Runs the entry point and forgets the calls it made, so a test sees only its own.
    void Enter(bool withServices) {
        ASSERT_TRUE(withServices ? library_.Enter() : library_.EnterWithoutServices());
        host_.calls.clear();
    }

    TIExpert* Expert(const std::string& identity) const { return library_.Expert(identity); }

    TempDirectory windows_;
    TempDirectory work_;
    test::CurrentDirectory current_{work_.Path()};
    RecordingDriver ui_;
    TestHost host_;
    ExpertLibrary library_{host_};
    EnvironmentOverride environment_;
};

TEST_F(DLLSourceExpertTest, MenuItemAndGalleryEntryBothWriteAndOpenTheNewProject) {
    Enter(true);
    ui_.OnModal = [](TForm& form) { form.Control<QPushButton>("Ok")->click(); };
    for (const char* identity : {"Oriel.TDLLSourceExpert", "Oriel.TDLLSourceProjectExpert"}) {
        SCOPED_TRACE(identity);
        TIExpert* expert = Expert(identity);
        ASSERT_NE(expert, nullptr);
        std::filesystem::remove(work_.File("MyDLL.PAS"));
        ui_.modalForms.clear();
        host_.calls.clear();

        expert->Run();

        ASSERT_EQ(ui_.modalForms.size(), 1u);
        EXPECT_EQ(ui_.modalForms[0].name, "DLLSourceForm");
        EXPECT_EQ(ui_.modalForms[0].result, mrOk);
        EXPECT_EQ(ReadWholeFile(work_.File("MyDLL.PAS")), ExpectedFile(CaseNamed("initial")));
        EXPECT_EQ(host_.CallNames(), (std::vector<std::string>{"ShutProject", "LoadProjectFrom"}));
        ASSERT_EQ(host_.calls.size(), 2u);
        EXPECT_EQ(host_.calls[1].arguments, std::vector<std::string>{"MyDLL.PAS"});
        EXPECT_TRUE(ui_.messages.empty());
    }
}

TEST_F(DLLSourceExpertTest, CancelledDialogLeavesEverythingAsItWas) {
    Enter(true);
    TIExpert* expert = Expert("Oriel.TDLLSourceProjectExpert");
    ASSERT_NE(expert, nullptr);
    ui_.OnModal = [](TForm& form) { form.Control<QPushButton>("Cancel")->click(); };
    expert->Run();
    ASSERT_EQ(ui_.modalForms.size(), 1u);
    EXPECT_EQ(ui_.modalForms[0].result, mrCancel);
    EXPECT_FALSE(std::filesystem::exists(work_.File("MyDLL.PAS")));
    EXPECT_TRUE(host_.calls.empty());
}

// Without the services object the file is still written, and nothing is opened or shown.
TEST_F(DLLSourceExpertTest, WithoutServicesTheFileIsWrittenAndNotOpened) {
    Enter(false);
    TIExpert* expert = Expert("Oriel.TDLLSourceExpert");
    ASSERT_NE(expert, nullptr);
    ui_.OnModal = [](TForm& form) { form.Control<QPushButton>("Ok")->click(); };
    expert->Run();
    EXPECT_EQ(ReadWholeFile(work_.File("MyDLL.PAS")), ExpectedFile(CaseNamed("initial")));
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_TRUE(ui_.messages.empty());
}

} // namespace
} // namespace oriel::dll_source_test
