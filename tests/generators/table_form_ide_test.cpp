// End to end: the IDE stand-in loads the built expert library, opens a copy of the sample
// project, and a script plays the user through the wizard on an SQLite and a dBASE alias.
#include "table_form_test_support.h"

#include "form_file/form_binary_reader.h"
#include "support/ide_script.h"
#include "support/peer.h"
#include "support/run_program.h"
#include "support/show_lines.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace oriel::table_form_test {
namespace {

using test::ProgramRun;
using test::TempDirectory;

// Each test gets its own databases and its own copy of the sample project, because GoogleTest
// builds a new fixture object per test. Units and project changes from one script therefore never
// reach another test, and the first generated unit is Unit1 each time.
class TableFormIdeTest : public test::IdeScriptTest {
protected:
    void SetUp() override {
        // The base class has to be set up first, since windows_ is used below; if that fails
        // fatally, nothing further is prepared.
        ASSERT_NO_FATAL_FAILURE(IdeScriptTest::SetUp());
        MakeShop(data_.File("shop.db"));
        MakeDbf(data_.File("dbf"));
        // The alias file goes into the Windows directory, while the databases it names, SHOP for
        // the SQLite file and DBF for the dBASE directory, stay in data_.
        ReplaceFileAtomically(windows_.File("IDAPI.INI"),
                              AliasFile(data_.File("shop.db"), data_.File("dbf")));
        test::CopySampleProject(project_.Path());
    }

    ProgramRun RunScript(const std::string& script) {
        return RunIdeScript(script, data_.Path(), {project_.File("DEMO.DPR")});
    }

    TempDirectory data_;
    TempDirectory project_;
};

// One script uses both ways in, the menu item and the entry for a new form, within a single IDE
// run. That makes the second expert meet a project that already holds Unit1, so it must be given
// Unit2.
TEST_F(TableFormIdeTest, BothExpertsAddAGeneratedFormToTheProject) {
    // AGE is selected twice, and the second click takes it out again, so only NAME and PAID are
    // generated. The cell line changes the label in column 1 of row 0, which is NAME's; PAID keeps
    // its own name as label. The second half limits the files to *.dbf and chooses PHOTO alone.
    const ProgramRun run = RunScript("menu \"&Table Form Expert...\"\n"
                                     "select DatabaseList SHOP\n"
                                     "click BitBtnNext1\n"
                                     "select TableList PEOPLE\n"
                                     "click BitBtnNext2\n"
                                     "select FieldList \"1) NAME [TStringField]\"\n"
                                     "select FieldList \"2) AGE [TIntegerField]\"\n"
                                     "select FieldList \"2) AGE [TIntegerField]\"\n"
                                     "select FieldList \"4) PAID [TBooleanField]\"\n"
                                     "click BitBtnNext3\n"
                                     "cell StringGrid1 1 0 \"Customer name\"\n"
                                     "click BitBtnNext4\n"
                                     "new form \"Table Form Expert\"\n"
                                     "select DatabaseList DBF\n"
                                     "tick FilterGroup1 on\n"
                                     "click BitBtnNext1\n"
                                     "select TableList PICTURES.DBF\n"
                                     "click BitBtnNext2\n"
                                     "select FieldList \"2) PHOTO [TGraphicField]\"\n"
                                     "click BitBtnNext3\n"
                                     "click BitBtnNext4\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string unit1 = project_.File("Unit1.PAS");
    const std::string unit2 = project_.File("Unit2.PAS");
    // Both lines are searched as one string, so AddNewModule has to come directly after the
    // proposal with nothing reported in between. The line ends with the two streams handed over,
    // source and form, and the flags 7.
    EXPECT_NE(
        run.out.find("host: ProposeModuleNames\nhost: AddNewModule " + unit1 + " source form 7\n"),
        std::string::npos)
        << run.out;
    EXPECT_NE(
        run.out.find("host: ProposeModuleNames\nhost: AddNewModule " + unit2 + " source form 7\n"),
        std::string::npos)
        << run.out;
    // No message box may appear anywhere in the run, for either expert.
    EXPECT_EQ(run.out.find("message:"), std::string::npos) << run.out;

    // The units are in the project, each with its form created at start.
    const std::string project = ReadWholeFile(project_.File("DEMO.DPR"));
    // Both units name their form ResultForm, so the entries differ only in unit and file name.
    EXPECT_NE(project.find("Unit1 in 'Unit1.PAS' {ResultForm}"), std::string::npos) << project;
    EXPECT_NE(project.find("Unit2 in 'Unit2.PAS' {ResultForm}"), std::string::npos) << project;
    EXPECT_NE(project.find("Application.CreateForm(TResultForm, ResultForm);"), std::string::npos);

    const std::string source = ReadWholeFile(unit1);
    // Labels are numbered by the field's position in the table, counted from 0, and not by the
    // order of choice: PAID is the fourth field and gets Label3 although it is the second one
    // chosen. The search string is unbroken, so a declaration for AGE between the two pairs would
    // make it fail.
    EXPECT_NE(source.find("    Label0: TLabel;\r\n    DBEditNAME: TDBEdit;\r\n"
                          "    Label3: TLabel;\r\n    DBCheckBoxPAID: TDBCheckBox;\r\n"),
              std::string::npos)
        << source;
    const FormComponent first = ReadFormFile(ReadWholeFile(project_.File("Unit1.DFM")));
    // Child 1 of the form holds the generated controls; child 3, read further down, carries the
    // database and table names.
    const FormComponent& scrollBox = first.children.at(1);
    // Two fields with a label and a control each. The size is asserted because the lines below
    // index into the children.
    ASSERT_EQ(scrollBox.children.size(), 4u);
    // In the form file the two captions stand at positions 0 and 1, whereas the unit declares each
    // label directly before its control.
    EXPECT_EQ(*scrollBox.children[0].Find("Caption"), FormValue::String("Customer name"));
    EXPECT_EQ(*scrollBox.children[1].Find("Caption"), FormValue::String("PAID"));
    EXPECT_EQ(*first.children.at(3).Find("TableName"), FormValue::String("PEOPLE"));

    const FormComponent second = ReadFormFile(ReadWholeFile(project_.File("Unit2.DFM")));
    // PHOTO alone gives a label and a TDBImage, whose name is built like the others: the class
    // without its T, then the field name.
    ASSERT_EQ(second.children.at(1).children.size(), 2u);
    EXPECT_EQ(second.children[1].children[1].name, "DBImagePHOTO");
    EXPECT_EQ(*second.children[1].children[1].Find("Height"), FormValue::Integer(210));
    EXPECT_EQ(*second.children.at(3).Find("DatabaseName"), FormValue::String("DBF"));
}

// The unit and its form file are spelt alike, so Free Pascal finds beside the unit the form
// file that its {$R *.DFM} names.
TEST_F(TableFormIdeTest, TheUnitCompilesWithTheFormFileBesideIt) {
    // The test needs the Free Pascal compiler, a program outside this project.
    ORIEL_REQUIRE_PEER("fpc", "fp-compiler");
    const ProgramRun run = RunScript("menu \"&Table Form Expert...\"\n"
                                     "select DatabaseList SHOP\n"
                                     "click BitBtnNext1\n"
                                     "select TableList PEOPLE\n"
                                     "click BitBtnNext2\n"
                                     "select FieldList \"1) NAME [TStringField]\"\n"
                                     "click BitBtnNext3\n"
                                     "click BitBtnNext4\n");
    // Without a successful run there is no unit to look for or compile, so the test stops here.
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> written;
    // Accepts either spelling of the stem, so a file written as UNIT1 is collected too and then
    // fails the comparison, instead of being passed over. The expected list also rules out any
    // further file with that stem.
    for (const auto& entry : std::filesystem::directory_iterator(project_.Path()))
        if (entry.path().stem() == "Unit1" || entry.path().stem() == "UNIT1")
            written.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so they are sorted before being
    // compared with a fixed list.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"Unit1.DFM", "Unit1.PAS"}));

    // The compiler runs inside the project directory, so Unit1.PAS and the form file are found by
    // their plain names. -Mdelphi selects Delphi mode, -Fu adds the stub units to the search path,
    // and -FU. puts compiled units in the current directory, not beside the stubs. 2>&1 joins the
    // error output to the normal output, so a failure prints all of it.
    const ProgramRun compiled =
        test::RunShell("cd " + test::ShellQuoted(project_.Path()) + " && fpc -Mdelphi -Fu" +
                       test::ShellQuoted(FixturePath("units")) + " -FU. Unit1.PAS 2>&1");
    EXPECT_EQ(compiled.status, 0) << compiled.out;
}

// Match not found keeps the wizard on the Fields page; the script then closes it.
TEST_F(TableFormIdeTest, ABytesFieldKeepsTheWizardOpen) {
    // STAMP can be selected like any other field; the error comes only with Next, when a control
    // is sought for its type. The click on BitBtnBack3 afterwards shows that the wizard still
    // responds on the Fields page, and close then ends it without generating.
    const ProgramRun run = RunScript("menu \"&Table Form Expert...\"\n"
                                     "select DatabaseList DBF\n"
                                     "click BitBtnNext1\n"
                                     "select TableList PICTURES.DBF\n"
                                     "click BitBtnNext2\n"
                                     "select FieldList \"3) STAMP [TBytesField]\"\n"
                                     "click BitBtnNext3\n"
                                     "click BitBtnBack3\n"
                                     "close\n");
    EXPECT_EQ(run.status, 0) << run.err;
    // The message follows the proposal directly, so neither choosing the database nor choosing the
    // table reported anything.
    EXPECT_NE(run.out.find("host: ProposeModuleNames\nmessage: [error] Match not found\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("AddNewModule"), std::string::npos) << run.out;
    // Nothing is written before Generate is pressed, so no unit may exist under the name proposed.
    EXPECT_FALSE(std::filesystem::exists(project_.File("Unit1.PAS")));
}

// Each page as the user sees it: the caption names the page once another page is shown, the
// Next button of a page is enabled by a click in its list, and the Viewers grid holds the field
// chosen with its control class and its label text.
TEST_F(TableFormIdeTest, EachPageShowsItsControlsUnderItsCaption) {
    // The script shows the window four times, once per page. The first two are taken before
    // anything is selected in that page's list, so Next is still disabled there. The third comes
    // after NAME is selected, so Next is enabled.
    const ProgramRun run = RunScript("menu \"&Table Form Expert...\"\n"
                                     "show\n"
                                     "select DatabaseList SHOP\n"
                                     "click BitBtnNext1\n"
                                     "show\n"
                                     "select TableList PEOPLE\n"
                                     "click BitBtnNext2\n"
                                     "select FieldList \"1) NAME [TStringField]\"\n"
                                     "show\n"
                                     "click BitBtnNext3\n"
                                     "show\n"
                                     "close\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The entries follow the order of the show commands. Position and size stand as X,Y and W,H,
    // so the comparison does not depend on where the window opens or how large it is. On the first
    // two pages the list line names its first entry, yet no item is marked selected, which agrees
    // with the disabled Next button. On the last page the grid has one row, for the one field
    // chosen: its control class in column 0 and its label in column 1.
    const std::vector<std::vector<std::string>> pages{
        {
            "show: LumenOrielForm form \"Lumen & Oriel's Database Expert\" at X,Y size W,H",
            "show: DatabaseList list \"DBF\" focused",
            "show: DatabaseList[0] \"DBF\"",
            "show: DatabaseList[1] \"SHOP\"",
            "show: FilterGroup0 radio \"*.db\"",
            "show: FilterGroup1 radio \"*.dbf\"",
            "show: FilterGroup2 radio \"*.*\" checked",
            "show: BitBtnNext1 button \"Next\" disabled",
            "show: Notebook1 notebook \"Database\"",
            "show: Database page \"\"",
            "show: Label1 label \"Choose a database:\"",
            "show: FilterGroup group \"File Filter\"",
        },
        {
            "show: LumenOrielForm form \"Lumen & Oriel's Table Form Expert - Table\" at X,Y "
            "size W,H",
            "show: TableList list \"CLASH\" focused",
            "show: TableList[0] \"CLASH\"",
            "show: TableList[1] \"PEOPLE\"",
            "show: TableList[2] \"WIDE\"",
            "show: BitBtnNext2 button \"Next\" disabled",
            "show: BitBtnBack2 button \"Back\"",
            "show: Notebook1 notebook \"Table\"",
            "show: Table page \"\"",
            "show: Label2 label \"Choose a table\"",
        },
        {
            "show: LumenOrielForm form \"Lumen & Oriel's Table Form Expert - Fields\" at X,Y "
            "size W,H",
            "show: FieldList list \"1) NAME [TStringField]\" focused",
            "show: FieldList[0] \"1) NAME [TStringField]\" selected",
            "show: FieldList[1] \"2) AGE [TIntegerField]\"",
            "show: FieldList[2] \"3) CITY [TStringField]\"",
            "show: FieldList[3] \"4) PAID [TBooleanField]\"",
            "show: FieldList[4] \"5) NOTES [TMemoField]\"",
            "show: FieldList[5] \"6) Last Name [TStringField]\"",
            "show: FieldList[6] \"7) e-mail [TStringField]\"",
            "show: FieldList[7] \"8) LastSeen [TDateTimeField]\"",
            "show: FieldList[8] \"9) PRICE [TBCDField]\"",
            "show: AllBitBtn button \"All\"",
            "show: NoneBitBtn button \"None\"",
            "show: BitBtnNext3 button \"Next\"",
            "show: BitBtnBack3 button \"Back\"",
            "show: Notebook1 notebook \"Fields\"",
            "show: Fields page \"\"",
            "show: Label3 label \"Choose the fields\"",
        },
        {
            "show: LumenOrielForm form \"Lumen & Oriel's Table Form Expert - Viewers\" at X,Y "
            "size W,H",
            "show: StringGrid1 grid \"\" focused",
            "show: StringGrid1[0,0] \"1) NAME [TDBEdit]\"",
            "show: StringGrid1[1,0] \"NAME\"",
            "show: BitBtnNext4 button \"Generate\"",
            "show: BitBtnBack4 button \"Back\"",
            "show: Notebook1 notebook \"Viewers\"",
            "show: Viewers page \"\"",
            "show: Label4 label \"Control associations and labels\"",
        },
    };
    const std::vector<std::vector<std::string>> shown = test::ShownWindows(run.out);
    // The counts must agree before the loop, which indexes both lists with the same i; a missing
    // window would otherwise be read past the end.
    ASSERT_EQ(shown.size(), pages.size()) << run.out;
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(test::VisibleLines(shown[i]), pages[i]) << "page " << i;
    // The wizard was closed on the Viewers page, so walking through all the pages must not by
    // itself add a module.
    EXPECT_EQ(run.out.find("AddNewModule"), std::string::npos) << run.out;
}

} // namespace
} // namespace oriel::table_form_test
