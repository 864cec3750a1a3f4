// The generated library source as a function of the choices, compared whole with the
// expected files.
#include "dll_source_test_support.h"

#include "generators/dll_source_text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace oriel::dll_source_test {
namespace {

TEST(DLLSourceText, EachCombinationGivesItsExpectedFileByteForByte) {
    for (const SourceCase& c : SourceCases()) {
        // Names the fixture in a failure message, since one loop compares the whole table.
        SCOPED_TRACE(c.fixture);
        EXPECT_EQ(DLLSourceText(ChoicesOf(c)), ExpectedFile(c));
    }
}

TEST(DLLSourceText, InitialSettingsGiveFifteenLinesEachEndedWithCrLf) {
    const DLLSourceChoices choices = ChoicesOf(CaseNamed("initial"));
    EXPECT_EQ(DLLSourceLines(choices).size(), 15u);
    const std::string text = DLLSourceText(choices);
    // The last six characters are "end." and its CR LF. A text shorter than that would make the
    // subtraction wrap and substr throw std::out_of_range, which also fails the test.
    EXPECT_EQ(text.substr(text.size() - 6), "end.\r\n");
    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') {
            ++lineEnds;
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
        }
    EXPECT_EQ(lineEnds, 15u);
}

TEST(DLLSourceText, BothExampleRoutinesExportOnTwoLinesTheSecondIndentedBySeven) {
    DLLSourceChoices choices;
    choices.name = "MyDLL";
    choices.function = true;
    choices.procedure = true;
    const std::vector<ShortString> lines = DLLSourceLines(choices);
    const auto exports = std::find(lines.begin(), lines.end(), ShortString("exports max index 1,"));
    ASSERT_NE(exports, lines.end());
    // Keeps the dereference below off the end iterator when the exports line is the last one.
    ASSERT_NE(exports + 1, lines.end());
    EXPECT_EQ(*(exports + 1), "       swap index 2;");
}

// The name starts after the last colon or slash of either kind, so "c:\src\Lib" gives "Lib", while
// "a:" and "dir\" leave an empty name. A dot does not cut it: "Mixed.Ca" stays whole with its
// case.
TEST(DLLSourceText, NameDropsDriveAndDirectory) {
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {
        {"MyDLL", "MyDLL"}, {"a:x", "x"}, {"c:\\src\\Lib", "Lib"}, {"..\\up", "up"},
        {"../up", "up"},    {"a:", ""},   {"dir\\", ""},           {"Mixed.Ca", "Mixed.Ca"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DLLSourceName(c.typed), c.name) << c.typed;
}

} // namespace
} // namespace oriel::dll_source_test
