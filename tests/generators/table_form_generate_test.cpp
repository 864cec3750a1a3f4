// The Generate step on the standard display: each case's unit and form file are compared whole
// with their expected files, and the failures leave the files as they were.
#include "table_form_test_support.h"

#include "form_file/form_file_writer.h"
#include "form_file/form_test_support.h"
#include "form_file/form_text_reader.h"
#include "generators/table_form_generate.h"
#include "platform/system_metrics.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace oriel::table_form_test {
namespace {

// Runs GenerateTableForm directly, without the wizard or a host. The result comes back in two
// places: the unit file in work_ and the global ResultForm, which the tests read through
// Description().
class TableFormGenerate : public testing::Test {
protected:
    void SetUp() override {
        // The metrics source is process-wide and now points at a member of this fixture, so the
        // previous one is kept for TearDown to put back before display_ is destroyed.
        previousMetrics_ = SetSystemMetricsSource(&display_);
        MakeShop(data_.File("shop.db"));
        MakeDbf(data_.File("dbf"));
        test::WriteFile(data_.File("IDAPI.INI"),
                        AliasFile(data_.File("shop.db"), data_.File("dbf")));
    }
    void TearDown() override {
        // ResultForm is global and would outlive the test, so it is released while the fixture's
        // display is still the metrics source.
        ResultForm.reset();
        SetSystemMetricsSource(previousMetrics_);
    }

    // The wizard's choices for the case: the fields at the case's positions, in field order.
    TableFormChoices ChoicesOf(const FormCase& c) const {
        // A choice holds only a position and a label; the field's name and class come from the
        // table itself. at() throws for a position the table does not have, instead of reading
        // past the end.
        const std::vector<TFieldDef> fields = session_.FieldDefs(c.database, c.table);
        TableFormChoices choices;
        choices.database = c.database;
        choices.table = c.table;
        choices.basePath = ShortString(work_.File("Unit2"));
        for (const Choice& choice : c.choices) {
            const TFieldDef& field = fields.at(static_cast<std::size_t>(choice.position));
            choices.fields.push_back(
                {choice.position, field.Name, FieldClassName(field.DataType), choice.label});
        }
        return choices;
    }

    std::string Unit() const { return ReadWholeFile(work_.File("Unit2.PAS")); }

    StandardDisplay display_;
    SystemMetricsSource* previousMetrics_ = nullptr;
    test::TempDirectory data_;
    test::TempDirectory work_;
    // Takes its path from data_, so it must be declared after it. The session is built before
    // SetUp writes the alias file, so it may first be used once SetUp has run.
    TSession session_{data_.File("IDAPI.INI")};
};

TEST_F(TableFormGenerate, EveryCaseGivesItsExpectedUnitAndFormFile) {
    for (const FormCase& c : FormCases()) {
        SCOPED_TRACE(c.fixture);
        // Each case writes the same Unit2.PAS and replaces ResultForm, so the checks must come
        // before the next round.
        GenerateTableForm(ChoicesOf(c), session_);
        ASSERT_NE(ResultForm, nullptr);
        EXPECT_EQ(Unit(), ReadWholeFile(FixturePath(std::string(c.fixture) + ".PAS")));
        const FormComponent expected =
            ReadFormText(ReadWholeFile(FixturePath(std::string(c.fixture) + ".txt")));
        const FormComponent form = ResultForm->Description();
        EXPECT_EQ(form, expected);
        EXPECT_EQ(FormFileImage(form), FormFileImage(expected));
    }
}

// The rules behind the expected files, on the standard display (480 pixels high).
TEST_F(TableFormGenerate, SizesFollowTheFieldsAndTheScreen) {
    GenerateTableForm(ChoicesOf(CaseNamed("name_string")), session_);
    // One edit of 24 pixels with 10 above and 10 below, plus 41: 85 in all.
    EXPECT_EQ(ResultForm->ClientHeight(), 10 + 24 + 10 + 41);
    EXPECT_EQ(ResultForm->Width(), 415);

    // 30 edits need 10 + 30 * 34 + 41 pixels; the screen leaves 480 - 40 - 27.
    GenerateTableForm(ChoicesOf(CaseNamed("tall")), session_);
    // The 30 rows of 34 would need 1071 pixels, more than the 413 available, so the height stops
    // at 413 and the form becomes 17 wider.
    EXPECT_EQ(ResultForm->ClientHeight(), 413);
    EXPECT_EQ(ResultForm->Width(), 415 + 17);
    EXPECT_EQ(ResultForm->ClientWidth(), 407 + 17);

    // A taller screen holds them all.
    StandardDisplay tall(640, 1200);
    // With 1200 pixels the limit is 1200 - 40 - 27 = 1133, which is enough for 1071, so the extra
    // 17 in width goes away again.
    SetSystemMetricsSource(&tall);
    GenerateTableForm(ChoicesOf(CaseNamed("tall")), session_);
    EXPECT_EQ(ResultForm->ClientHeight(), 10 + 30 * 34 + 41);
    EXPECT_EQ(ResultForm->Width(), 415);
    // The source points at a local object, so it has to be changed back before the test body ends.
    SetSystemMetricsSource(&display_);
}

// An empty message means the wording is not fixed; the test then asks only that some message is
// given.
struct FailureCase {
    const char* what;
    TableFormChoices choices;
    std::string message;
};

// A failed Generate writes no unit, keeps an existing one byte for byte, leaves no result form
// and changes nothing in the databases.
TEST_F(TableFormGenerate, AFailureLeavesTheUnitAndTheDatabasesAsTheyWere) {
    // Both names turn into a_b, so the second edit would also be called DBEdita_b.
    TableFormChoices clash = ChoicesOf({"", "SHOP", "CLASH", {{0, "a b"}, {1, "a-b"}}});
    TableFormChoices bytes = ChoicesOf({"", "DBF", "PICTURES.DBF", {{0, "TITLE"}, {2, "STAMP"}}});
    TableFormChoices missing = ChoicesOf(CaseNamed("name_string"));
    missing.table = "GONE";
    // Copied from the case above, so its table is missing too; the expected message shows that the
    // database is looked up first.
    TableFormChoices unknown = missing;
    unknown.database = "NOWHERE";
    TableFormChoices unwritable = ChoicesOf(CaseNamed("name_string"));
    unwritable.basePath = ShortString(work_.File("no/such/dir/Unit2"));
    const FailureCase cases[] = {
        {"two fields, one name", clash, "A component named DBEdita_b already exists"},
        {"a bytes field", bytes, "Match not found"},
        {"a missing table", missing, ""},
        {"an unknown database", unknown, "Unknown database: NOWHERE"},
        {"an unwritable unit", unwritable, ""},
    };
    const std::string old = "unit Unit2; { the user's }\r\n";
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool existing : {false, true}) {
            // Removing a file that is not there is no error, so this also works in the first
            // round.
            std::filesystem::remove(work_.File("Unit2.PAS"));
            if (existing)
                test::WriteFile(work_.File("Unit2.PAS"), old);
            const auto databases = test::Snapshot(data_.Path().string());
            std::string message;
            try {
                GenerateTableForm(c.choices, session_);
                ADD_FAILURE() << "no error";
            } catch (const Exception& error) {
                message = error.Message();
            }
            if (!c.message.empty()) {
                EXPECT_EQ(message, c.message);
            }
            EXPECT_FALSE(message.empty());
            EXPECT_EQ(ResultForm, nullptr);
            EXPECT_EQ(std::filesystem::exists(work_.File("Unit2.PAS")), existing);
            if (existing) {
                EXPECT_EQ(Unit(), old);
            }
            EXPECT_EQ(test::Snapshot(data_.Path().string()), databases);
            // Counts all entries, so a partial or temporary file left in the directory would fail
            // the test as well.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work_.Path()),
                                    std::filesystem::directory_iterator()),
                      existing ? 1 : 0);
        }
    }
}

// Pressed again after a failure, Generate starts over with a new result form.
TEST_F(TableFormGenerate, GenerateAgainAfterAFailureStartsOver) {
    // The failed run had already used the name DBEdita_b. The second run asks for the same name
    // once and must succeed, which shows that nothing of the first form is left to clash with.
    EXPECT_THROW(
        GenerateTableForm(ChoicesOf({"", "SHOP", "CLASH", {{0, "a b"}, {1, "a-b"}}}), session_),
        Exception);
    GenerateTableForm(ChoicesOf({"", "SHOP", "CLASH", {{0, "a b"}}}), session_);
    ASSERT_NE(ResultForm, nullptr);
    const FormComponent form = ResultForm->Description();
    // One field gives two children, its label and its edit.
    ASSERT_EQ(form.children.at(1).children.size(), 2u);
    EXPECT_EQ(form.children.at(1).children[1].name, "DBEdita_b");
}

} // namespace
} // namespace oriel::table_form_test
