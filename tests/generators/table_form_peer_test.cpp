// Free Pascal judges every generated form: its form reader (ObjectBinaryToText) reads each form
// file back to the description we wrote, and the compiler takes each unit in Delphi mode
// against stub units of the component library, beside its form file.
#include "table_form_test_support.h"

#include "form_file/form_file_writer.h"
#include "form_file/form_reader_peer.h"
#include "form_file/form_test_support.h"
#include "form_file/form_text_reader.h"
#include "generators/table_form_generate.h"
#include "platform/system_metrics.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

namespace oriel::table_form_test {
namespace {

using test::ProgramRun;
using test::RunShell;
using test::ShellQuoted;
using test::TempDirectory;

class TableFormPeer : public form_test::FormReaderPeerTest {
protected:
    void SetUp() override {
        FormReaderPeerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        previousMetrics_ = SetSystemMetricsSource(&display_);
        MakeShop(data_.File("shop.db"));
        MakeDbf(data_.File("dbf"));
        test::WriteFile(data_.File("IDAPI.INI"),
                        AliasFile(data_.File("shop.db"), data_.File("dbf")));
    }
    void TearDown() override {
        ResultForm.reset();
        SetSystemMetricsSource(previousMetrics_);
    }

    // Generates the case's unit and form file in the directory, as Run writes them.
    FormComponent Generate(const FormCase& c, const TempDirectory& work) {
        const std::vector<TFieldDef> fields = session_.FieldDefs(c.database, c.table);
        TableFormChoices choices{c.database, c.table, ShortString(work.File("Unit2")), {}};
        for (const Choice& choice : c.choices) {
            const TFieldDef& field = fields.at(static_cast<std::size_t>(choice.position));
            choices.fields.push_back(
                {choice.position, field.Name, FieldClassName(field.DataType), choice.label});
        }
        GenerateTableForm(choices, session_);
        const FormComponent form = ResultForm->Description();
        WriteFormFile(work.File("Unit2.DFM"), form);
        return form;
    }

    // The unit compiled in its own directory; the stubs' compiled units go there too.
    static ProgramRun Compile(const TempDirectory& work) {
        return RunShell("cd " + ShellQuoted(work.Path()) + " && fpc -Mdelphi -Fu" +
                        ShellQuoted(FixturePath("units")) + " -FU. Unit2.PAS 2>&1");
    }

    StandardDisplay display_;
    SystemMetricsSource* previousMetrics_ = nullptr;
    TempDirectory data_;
    TSession session_{data_.File("IDAPI.INI")};
};

TEST_F(TableFormPeer, TheReaderReadsEveryFormAndTheCompilerTakesEveryUnit) {
    for (const FormCase& c : FormCases()) {
        SCOPED_TRACE(c.fixture);
        TempDirectory work;
        const FormComponent form = Generate(c, work);

        const ProgramRun read = ReadWithPeer(work.File("Unit2.DFM"));
        ASSERT_EQ(read.status, 0) << read.out;
        EXPECT_EQ(ReadFormText(read.out), form) << "the reader read:\n" << read.out;

        const ProgramRun compiled = Compile(work);
        EXPECT_EQ(compiled.status, 0) << compiled.out;
    }
}

// The stubs hold only what the units name: a control class they lack is refused.
TEST_F(TableFormPeer, TheCompilerRefusesAControlTheStubsLack) {
    TempDirectory work;
    Generate(CaseNamed("name_string"), work);
    std::string unit = ReadWholeFile(work.File("Unit2.PAS"));
    const std::string edit = "DBEditNAME: TDBEdit;";
    ASSERT_NE(unit.find(edit), std::string::npos);
    unit.replace(unit.find(edit), edit.size(), "DBEditNAME: TDBGrid;");
    ReplaceFileAtomically(work.File("Unit2.PAS"), unit);
    const ProgramRun compiled = Compile(work);
    EXPECT_NE(compiled.status, 0);
    EXPECT_NE(compiled.out.find("TDBGrid"), std::string::npos) << compiled.out;
}

} // namespace
} // namespace oriel::table_form_test
