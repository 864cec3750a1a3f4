// Both table form experts as the IDE reaches them: the built expert library loaded, its entry
// point run with the test host, and Run showing the wizard and handing the new module over.
#include "table_form_test_support.h"

#include "form_file/form_binary_reader.h"
#include "form_file/form_test_support.h"
#include "platform/forms.h"
#include "support/current_directory.h"
#include "support/expert_library_test.h"
#include "support/temp_directory.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace oriel::table_form_test {
namespace {

using test::TempDirectory;

// Finds the item by its exact text and insists on a single match, so a missing or doubled entry
// fails here with the text named. The click is a mouse event at the item's centre on the list's
// viewport, so it passes through the list widget's own selection handling. An ASSERT ends only
// this helper; the calling script goes on to its next step.
void ClickItem(TForm& form, const char* list, const char* text) {
    auto* box = form.Control<QListWidget>(list);
    ASSERT_NE(box, nullptr) << list;
    const QList<QListWidgetItem*> found =
        box->findItems(QString::fromLatin1(text), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text;
    QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::NoModifier,
                      box->visualItemRect(found[0]).center());
}

// Qt ignores click() on a disabled button, so a step that should have enabled Next but did not
// leaves the wizard on its page.
void Click(TForm& form, const char* button) {
    auto* pressed = form.Control<QPushButton>(button);
    ASSERT_NE(pressed, nullptr) << button;
    pressed->click();
}

// The user picks NAME of PEOPLE in SHOP and generates.
void GenerateNameForm(TForm& wizard) {
    ClickItem(wizard, "DatabaseList", "SHOP");
    Click(wizard, "BitBtnNext1");
    ClickItem(wizard, "TableList", "PEOPLE");
    Click(wizard, "BitBtnNext2");
    ClickItem(wizard, "FieldList", "1) NAME [TStringField]");
    Click(wizard, "BitBtnNext3");
    Click(wizard, "BitBtnNext4");
}

// Every test starts with a fresh Windows directory that holds both databases and the alias file,
// an empty project directory, and a current directory that is neither of them.
class TableFormExpertTest : public test::ExpertLibraryTest {
protected:
    void SetUp() override {
        // A fatal failure inside a called function returns only from that function; the wrapper
        // makes SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(UseWindowsDirectory());
        MakeShop(windows_.File("shop.db"));
        MakeDbf(windows_.File("dbf"));
        ReplaceFileAtomically(windows_.File("IDAPI.INI"),
                              AliasFile(windows_.File("shop.db"), windows_.File("dbf")));
        // The two proposals differ in case on purpose of the checks below: the unit is expected as
        // Unit2.PAS, while its form file keeps the spelling UNIT2.DFM.
        host_.proposedUnitName = "Unit2";
        host_.proposedFileName = ShortString(project_.File("UNIT2.PAS"));
        ASSERT_NO_FATAL_FAILURE(LoadExpertLibrary());
    }

    TempDirectory project_;
    TempDirectory elsewhere_;
    // Declared after elsewhere_, whose path it takes, because members are built in declaration
    // order. Starting outside project_ is what lets a test see whether Run changed the current
    // directory.
    test::CurrentDirectory current_{elsewhere_.Path()};
};

// Run proposes the names, makes their directory the current one, writes the unit and the form
// file there and hands both to the host with the flags 7; the streams are the files' bytes.
TEST_F(TableFormExpertTest, MenuItemAndGalleryEntryBothAddTheNewModule) {
    Enter(true);
    ui_.OnModal = GenerateNameForm;
    for (const char* identity : {"Oriel.TLumenOrielExpert", "Oriel.TLumenOrielFormExpert"}) {
        SCOPED_TRACE(identity);
        TIExpert* expert = library_.Expert(identity);
        ASSERT_NE(expert, nullptr);
        // The records pile up across runs, so they are emptied before each expert; the sizes of 1
        // below then count this run alone.
        host_.calls.clear();
        host_.addedModules.clear();
        ui_.modalForms.clear();

        expert->Run();

        ASSERT_EQ(ui_.modalForms.size(), 1u);
        EXPECT_EQ(ui_.modalForms[0].name, "LumenOrielForm");
        EXPECT_EQ(ui_.modalForms[0].result, mrOk);
        // The streamed text is evaluated only when the check fails, that is, when there is a first
        // message for at(0) to return.
        EXPECT_TRUE(ui_.messages.empty()) << ui_.messages.at(0).text;
        EXPECT_EQ(host_.CallNames(),
                  (std::vector<std::string>{"ProposeModuleNames", "AddNewModule"}));
        EXPECT_EQ(std::filesystem::current_path(), project_.Path());
        ASSERT_EQ(host_.addedModules.size(), 1u);
        const test::AddedModule& added = host_.addedModules[0];
        EXPECT_EQ(added.fileName, project_.File("Unit2.PAS"));
        EXPECT_EQ(added.flags, 7);
        EXPECT_EQ(added.source, ReadWholeFile(project_.File("Unit2.PAS")));
        // The choices made in GenerateNameForm are those of the name_string case, so its expected
        // unit serves here too.
        EXPECT_EQ(added.source, ReadWholeFile(FixturePath("name_string.PAS")));
        ASSERT_TRUE(added.form.has_value());
        EXPECT_EQ(*added.form, ReadWholeFile(project_.File("UNIT2.DFM")));
        const FormComponent form = ReadFormFile(*added.form);
        EXPECT_EQ(form.className, "TResultForm");
        ASSERT_EQ(form.children.size(), 4u);
        EXPECT_EQ(form.children[1].children.at(1).name, "DBEditNAME");
        EXPECT_EQ(*form.children[3].Find("DatabaseName"), FormValue::String("SHOP"));
    }
}

// The script returns on the second page without pressing Generate, and the wizard ends with
// mrCancel. The names have been proposed by then, since that call comes before the wizard, but
// AddNewModule must not follow.
TEST_F(TableFormExpertTest, AWizardClosedWithoutGenerateWritesNothing) {
    Enter(true);
    ui_.OnModal = [](TForm& wizard) {
        ClickItem(wizard, "DatabaseList", "SHOP");
        Click(wizard, "BitBtnNext1");
    };
    library_.Expert("Oriel.TLumenOrielExpert")->Run();
    ASSERT_EQ(ui_.modalForms.size(), 1u);
    EXPECT_EQ(ui_.modalForms[0].result, mrCancel);
    EXPECT_EQ(host_.CallNames(), std::vector<std::string>{"ProposeModuleNames"});
    EXPECT_TRUE(std::filesystem::is_empty(project_.Path()));
}

TEST_F(TableFormExpertTest, WithoutServicesOnlyTheErrorBoxIsShown) {
    Enter(false);
    library_.Expert("Oriel.TLumenOrielFormExpert")->Run();
    EXPECT_TRUE(ui_.modalForms.empty());
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "ToolServices not available!");
    EXPECT_EQ(ui_.messages[0].type, TMsgDlgType::Error);
    EXPECT_TRUE(host_.calls.empty());
}

// A proposed directory that does not exist ends Run through ReportError before the wizard shows.
TEST_F(TableFormExpertTest, ADirectoryThatCannotBeEnteredIsReported) {
    // The directory "gone" is never created inside project_, so entering it must fail.
    host_.proposedFileName = ShortString(project_.File("gone/UNIT2.PAS"));
    Enter(true);
    library_.Expert("Oriel.TLumenOrielExpert")->Run();
    EXPECT_TRUE(ui_.modalForms.empty());
    ASSERT_EQ(host_.errors.size(), 1u);
    EXPECT_NE(host_.errors[0].find("gone"), std::string::npos) << host_.errors[0];
    // The failed change leaves the process where it was.
    EXPECT_EQ(std::filesystem::current_path(), elsewhere_.Path());
}

} // namespace
} // namespace oriel::table_form_test
