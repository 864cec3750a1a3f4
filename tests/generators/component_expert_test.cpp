// Both component experts as the IDE reaches them: the built expert library loaded, its entry
// point run with the test host, and each expert's Run showing the dialog.
#include "component_test_support.h"

#include "platform/forms.h"
#include "support/current_directory.h"
#include "support/expert_library_test.h"
#include "support/temp_directory.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace oriel::component_test {
namespace {

using test::TempDirectory;

// Loads the built expert library, enters it with or without services, looks up each component
// expert by its identity string and runs it. The dialog is answered by a handler installed in the
// fixture, and results are read from three places: the file written in a temporary directory, the
// calls the host recorded, and the forms and messages the driver recorded.
const char* const Identities[] = {"Oriel.TComponentExpert", "Oriel.TComponentProjectExpert"};

class ComponentExpertTest : public test::ExpertLibraryTest {
protected:
    void SetUp() override {
        // A fatal failure in the base set-up ends this one as well, so no dialog handler is
        // installed for a library that did not load.
        ASSERT_NO_FATAL_FAILURE(ExpertLibraryTest::SetUp());
        ui_.OnModal = [](TForm& form) {
            const UnitCase& c = CaseNamed("lower_case_ancestor");
            form.Control<QLineEdit>("ClassName")->setText(QString::fromLatin1(c.className));
            form.Control<QComboBox>("AncestorComboBox")
                ->setEditText(QString::fromLatin1(c.ancestor));
            form.Control<QLineEdit>("PalettePage")->setText(QString::fromLatin1(c.palettePage));
            form.Control<QLineEdit>("FileName")->setText(QStringLiteral("okbutton.pas"));
            // Clicked last, because OK stays disabled until all four texts are filled and a click
            // on a disabled button does nothing.
            form.Control<QPushButton>("OkBitBtn")->click();
        };
    }

    // Declared before current_, which is built from its path; members are also destroyed in
    // reverse, so the directory outlives current_. The relative name typed in the dialog therefore
    // lands here.
    TempDirectory work_;
    test::CurrentDirectory current_{work_.Path()};
};

TEST_F(ComponentExpertTest, MenuItemAndGalleryEntryBothWriteAndOpenTheNewUnit) {
    Enter(true);
    for (const char* identity : Identities) {
        SCOPED_TRACE(identity);
        TIExpert* expert = Expert(identity);
        ASSERT_NE(expert, nullptr);
        // Without this, the second expert could pass on the file left by the first. Removing a
        // file that does not exist is no error.
        std::filesystem::remove(work_.File("OKBUTTON.PAS"));
        ui_.modalForms.clear();
        host_.calls.clear();

        expert->Run();

        ASSERT_EQ(ui_.modalForms.size(), 1u);
        EXPECT_EQ(ui_.modalForms[0].name, "ComponentForm");
        EXPECT_EQ(ui_.modalForms[0].result, mrOk);
        EXPECT_EQ(ReadWholeFile(work_.File("OKBUTTON.PAS")),
                  ExpectedFile(CaseNamed("lower_case_ancestor")));
        // The open project is shut before the new unit is loaded.
        EXPECT_EQ(host_.CallNames(), (std::vector<std::string>{"ShutProject", "LoadProjectFrom"}));
        ASSERT_EQ(host_.calls.size(), 2u);
        EXPECT_EQ(host_.calls[1].arguments, std::vector<std::string>{"OKBUTTON.PAS"});
        EXPECT_TRUE(ui_.messages.empty());
    }
}

TEST_F(ComponentExpertTest, WithoutServicesBothSayToolServicesNotAvailable) {
    Enter(false);
    for (const char* identity : Identities) {
        SCOPED_TRACE(identity);
        TIExpert* expert = Expert(identity);
        ASSERT_NE(expert, nullptr);
        ui_.messages.clear();
        expert->Run();
        EXPECT_TRUE(ui_.modalForms.empty());
        EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{"ToolServices not available!"});
        EXPECT_FALSE(std::filesystem::exists(work_.File("OKBUTTON.PAS")));
        EXPECT_TRUE(host_.calls.empty());
    }
}

// A unit that cannot be written goes to ReportError, and no project is opened.
TEST_F(ComponentExpertTest, AFailedWriteIsReportedAndOpensNothing) {
    Enter(true);
    // A directory holding the unit's name makes the write fail on any platform.
    std::filesystem::create_directory(work_.File("OKBUTTON.PAS"));
    TIExpert* expert = Expert("Oriel.TComponentProjectExpert");
    ASSERT_NE(expert, nullptr);
    expert->Run();
    // ShutProject still appears, so the project is already closed by the time the write fails.
    EXPECT_EQ(host_.CallNames(), (std::vector<std::string>{"ShutProject", "ReportError"}));
    ASSERT_EQ(host_.errors.size(), 1u);
    EXPECT_NE(host_.errors[0].find("OKBUTTON.PAS"), std::string::npos) << host_.errors[0];
    EXPECT_TRUE(std::filesystem::is_directory(work_.File("OKBUTTON.PAS")));
    EXPECT_TRUE(ui_.messages.empty());
}

} // namespace
} // namespace oriel::component_test
