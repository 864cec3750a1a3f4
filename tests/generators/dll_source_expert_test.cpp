// Both DLL source experts as the IDE reaches them: the built expert library loaded, its entry
// point run with the test host, and each expert's Run showing the dialog.
#include "dll_source_test_support.h"

#include "platform/forms.h"
#include "support/current_directory.h"
#include "support/expert_library_test.h"
#include "support/temp_directory.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace oriel::dll_source_test {
namespace {

using test::TempDirectory;

// Gets each expert from the loaded library by its identity string and calls Run, while the
// ui_.OnModal lambda plays the user by clicking a button on the form shown. The outcome is then
// read from ui_ for forms and messages, host_ for calls to the IDE, and the work directory for the
// generated file. OnModal has to be set before Run, because the click happens inside it.
class DLLSourceExpertTest : public test::ExpertLibraryTest {
protected:
    TempDirectory work_;
    // Declared after work_ because it is built from work_.Path(); members are destroyed in reverse
    // order, so it also goes before the directory does.
    test::CurrentDirectory current_{work_.Path()};
};

TEST_F(DLLSourceExpertTest, MenuItemAndGalleryEntryBothWriteAndOpenTheNewProject) {
    Enter(true);
    ui_.OnModal = [](TForm& form) { form.Control<QPushButton>("Ok")->click(); };
    for (const char* identity : {"Oriel.TDLLSourceExpert", "Oriel.TDLLSourceProjectExpert"}) {
        SCOPED_TRACE(identity);
        TIExpert* expert = Expert(identity);
        ASSERT_NE(expert, nullptr);
        // The first expert's run leaves this file behind, and the second would then meet the
        // overwrite question. In the first round there is nothing to remove, which is no error.
        std::filesystem::remove(work_.File("MyDLL.PAS"));
        ui_.modalForms.clear();
        // Both recordings are emptied so that the counts below belong to this expert alone.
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
    // The name was not touched, so this is the file that OK would have written.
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
