// The list of the project information window as the host reports the project.
#include "tools/project_listing.h"

#include "support/test_host.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace oriel {
namespace {

using Row = std::pair<std::string, std::string>;

// A project as the host reports it, together with the listing expected for it.
struct ListingCase {
    const char* name;
    // False hands ListProject a null host; the units and forms given are then out of its reach.
    bool services;
    std::vector<ShortString> units; // entry 0 first
    std::vector<ShortString> forms;
    // The two cells of row 0, with the counts of units and forms.
    Row header;
    std::vector<Row> rows; // rows 1 on; every later row is empty
    // Whether the unit buttons are expected to be enabled: not for a project source alone, nor
    // without services.
    bool buttons;
};

// The count includes the project source, so 300 gives BIG.DPR and UNIT1 to UNIT299, and the number
// in a unit's name is its entry index.
std::vector<ShortString> ManyUnits(int count) {
    std::vector<ShortString> units{"C:\\BIG\\BIG.DPR"};
    for (int i = 1; i < count; ++i)
        units.push_back("C:\\BIG\\UNIT" + IntToStr(i) + ".PAS");
    return units;
}

// The rows for ManyUnits without forms. UNITi stands in row i + 1, so 255 rows end with UNIT254.
std::vector<Row> ManyRows(int count) {
    std::vector<Row> rows{{"BIG.DPR", "-"}};
    for (int i = 1; i < count; ++i)
        rows.push_back({"UNIT" + std::to_string(i) + ".PAS", ""});
    return rows;
}

const ListingCase ListingCases[] = {
    {"project source only: entry 0 listed, the header says none",
     true,
     {"C:\\WORK\\DEMO.DPR"},
     {},
     {"units: 0", "forms: 0"},
     {{"DEMO.DPR", "-"}},
     false},
    {"three units: the header counts entry 0 too",
     true,
     {"C:\\WORK\\DEMO.DPR", "C:\\WORK\\MAIN.PAS", "C:\\WORK\\About.pas", "C:\\WORK\\TOOLS.PAS"},
     {"C:\\WORK\\ABOUT.DFM", "C:\\WORK\\MAIN.DFM"},
     {"units: 4", "forms: 2"},
     {{"DEMO.DPR", "-"}, {"MAIN.PAS", "MAIN.DFM"}, {"ABOUT.PAS", "ABOUT.DFM"}, {"TOOLS.PAS", ""}},
     true},
    {"a form matches by its name wherever it lies",
     true,
     {"C:\\WORK\\DEMO.DPR", "C:\\A\\MAIN.PAS"},
     {"D:\\B\\main.dfm"},
     {"units: 2", "forms: 1"},
     {{"DEMO.DPR", "-"}, {"MAIN.PAS", "MAIN.DFM"}},
     true},
    {"a unit of plain routines has no form; a resource file is not a unit",
     true,
     {"/home/u/demo/demo.dpr", "/home/u/demo/routines.pas", "/home/u/demo/demo.res"},
     {"/home/u/demo/other.dfm"},
     {"units: 3", "forms: 1"},
     {{"DEMO.DPR", "-"}, {"ROUTINES.PAS", ""}, {"DEMO.RES", "-"}},
     true},
    {"at most 255 entries are shown",
     true,
     ManyUnits(300),
     {},
     {"units: 300", "forms: 0"},
     ManyRows(255),
     true},
    {"no services: nothing to list",
     false,
     {"C:\\WORK\\DEMO.DPR", "C:\\WORK\\MAIN.PAS"},
     {"C:\\WORK\\MAIN.DFM"},
     {"units: 0", "forms: 0"},
     {},
     false},
};

class ProjectListingTest : public testing::TestWithParam<ListingCase> {};

// The project path comes from the first unit, so a case needs at least one, even the case without
// services.
TEST_P(ProjectListingTest, ListsTheUnitsWithTheirForms) {
    const ListingCase& c = GetParam();
    test::TestHost host;
    host.projectPath = c.units.front();
    host.units = c.units;
    host.forms = c.forms;

    const ProjectListing listing = ListProject(c.services ? &host : nullptr);

    EXPECT_EQ(listing.cells[0][0], c.header.first);
    EXPECT_EQ(listing.cells[0][1], c.header.second);
    // Row 1 is compared with rows[0]. Rows past the expected ones must be empty, and ASSERT ends
    // the loop at the first mismatch instead of reporting it for hundreds of rows.
    for (int row = 1; row < ProjectListing::Rows; ++row) {
        const Row expected = row <= static_cast<int>(c.rows.size()) ? c.rows[row - 1] : Row{"", ""};
        ASSERT_EQ(listing.cells[row][0], expected.first) << "row " << row;
        ASSERT_EQ(listing.cells[row][1], expected.second) << "row " << row;
    }
    EXPECT_EQ(listing.unitButtonsEnabled, c.buttons);
    if (c.services) {
        EXPECT_EQ(listing.projectPath, c.units.front());
        const std::string path = c.units.front().Str();
        // The project name keeps the case the host gave: "/home/u/demo/demo.dpr" yields "demo.dpr"
        // here, though row 1 shows "DEMO.DPR".
        EXPECT_EQ(listing.projectName, path.substr(path.find_last_of("\\/") + 1));
    } else {
        EXPECT_EQ(listing.projectName, "no ToolServices available");
        EXPECT_EQ(listing.projectPath, "no ToolServices available");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectListingTest, testing::ValuesIn(ListingCases),
                         [](const testing::TestParamInfo<ListingCase>& info) {
                             // Test names may not contain spaces or punctuation as the
                             // descriptions do, so the index serves: Case0, Case1 and so on.
                             return "Case" + std::to_string(info.index);
                         });

// Only the entries shown are asked for; the host is never asked past its last form.
TEST(ProjectListingCallsTest, AsksForTheShownEntriesAndTheFormsOfPascalUnitsOnly) {
    test::TestHost host;
    host.projectPath = "C:\\WORK\\DEMO.DPR";
    host.units = {"C:\\WORK\\DEMO.DPR", "C:\\WORK\\MAIN.PAS", "C:\\WORK\\DEMO.RES"};
    // MAIN.PAS finds its form second, so both forms are asked for. The project source and the
    // resource file cause no FormPath call.
    host.forms = {"C:\\WORK\\OTHER.DFM", "C:\\WORK\\MAIN.DFM"};
    ListProject(&host);
    std::vector<std::string> calls;
    for (const test::HostCall& call : host.calls)
        calls.push_back(call.name + (call.arguments.empty() ? "" : " " + call.arguments[0]));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"FormTotal", "UnitTotal", "ProjectPath", "UnitPath 0",
                                        "UnitPath 1", "FormPath 0", "FormPath 1", "UnitPath 2"}));

    // Forgets the first listing's calls, so that the count below covers the second alone: entries
    // 0 to 254 of the 300.
    host.calls.clear();
    host.units = ManyUnits(300);
    ListProject(&host);
    EXPECT_EQ(host.CountOf("UnitPath"), 255);
}

// Each form is asked for once, however many units look for theirs (it was once per unit and
// form: 300 units took seconds).
TEST(ProjectListingCallsTest, AsksForEachFormOnce) {
    test::TestHost host;
    host.units = ManyUnits(300);
    host.projectPath = host.units.front();
    // The forms are in reverse order. UNIT1, the first to look, finds its form last and so has all
    // 299 read; the later units must manage with what was read then.
    for (int i = 299; i >= 1; --i)
        host.forms.push_back("C:\\BIG\\UNIT" + IntToStr(i) + ".DFM");
    const ProjectListing listing = ListProject(&host);
    EXPECT_EQ(host.CountOf("FormPath"), 299);
    // Row 1 is the project source, so UNIT1 is in row 2 and UNIT254 in row 255, the last one
    // shown.
    EXPECT_EQ(listing.cells[2][1], "UNIT1.DFM");
    EXPECT_EQ(listing.cells[255][1], "UNIT254.DFM");
}

} // namespace
} // namespace oriel
