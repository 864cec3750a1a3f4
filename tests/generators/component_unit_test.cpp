// The new component's unit as a function of the dialog's four values and a class registry,
// compared whole with the expected files.
#include "component_test_support.h"

#include "generators/component_form.h"

#include <gtest/gtest.h>

namespace oriel::component_test {
namespace {

// The shared cases check the whole text of a unit, and the later tests check the pieces it is made
// of: unit name, uses list, clause layout, long lines and quoted palette page. A change that
// breaks an expected file can thus be traced to one piece. The last test ties the dialog's
// ancestor list to the library registry that the uses walk searches.
TEST(ComponentUnitText, EachCaseGivesItsExpectedFileByteForByte) {
    for (const UnitCase& c : UnitCases()) {
        SCOPED_TRACE(c.fixture);
        EXPECT_EQ(ComponentUnitText(ChoicesOf(c), RegistryOf(c)), ExpectedFile(c));
    }
}

// The directory goes first, ending at a slash, backslash or colon, so the dot in DIR.X is not
// seen. Then the first dot and at most three characters after it are removed, wherever they stand:
// NAME.PASCAL loses ".PAS" and keeps "CAL", and MY.UNIT.PAS loses ".UNI" and becomes MYT.PAS.
TEST(ComponentUnitText, UnitNameDropsDirectoryAndTheDotWithUpToThreeCharacters) {
    const struct {
        const char* fileName;
        const char* unit;
    } cases[] = {
        {"C:\\WORK\\MYBUTTON.PAS", "MYBUTTON"},
        {"MYBUTTON", "MYBUTTON"},
        {"A.B", "A"},
        {"/HOME/ME/SRC/GAUGE.PAS", "GAUGE"},
        {"D:GAUGE.PAS", "GAUGE"},
        {"NAME.PASCAL", "NAMECAL"},
        {"MY.UNIT.PAS", "MYT.PAS"},
        {"C:\\DIR.X\\PLAIN", "PLAIN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComponentUnitName(c.fileName), c.unit) << c.fileName;
}

// The nine fixed units, then the walk: parents deepest first, the class's unit, then its
// property classes, each unit once whatever its letter case.
TEST(ComponentUnitText, UsesUnitsFollowTheRegistry) {
    const std::vector<ShortString> fixed = {"SysUtils", "WinTypes", "WinProcs",
                                            "Messages", "Classes",  "Graphics",
                                            "Controls", "Forms",    "Dialogs"};
    // An unknown or empty ancestor adds nothing, and neither does TComponent, whose unit Classes
    // is already fixed. TDBGRID is found despite its capitals: Grids comes from a parent, DBGrids
    // is its own unit, and DB and Menus come from property classes.
    const struct {
        const char* ancestor;
        std::vector<ShortString> added;
    } cases[] = {
        {"TNoSuchClass", {}},
        {"", {}},
        {"TComponent", {}},
        {"TDBEdit", {"StdCtrls", "Mask", "DBCtrls", "DB", "Menus"}},
        {"TDBGRID", {"Grids", "DBGrids", "DB", "Menus"}},
        {"TBatchMove", {"DBTables", "DB"}},
        {"TForm", {"Menus"}},
        {"TDBLookupCombo", {"StdCtrls", "DBLookup", "DB", "Menus"}},
    };
    for (const auto& c : cases) {
        std::vector<ShortString> expected = fixed;
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(ComponentUsesUnits(c.ancestor, ComponentLibraryClasses()), expected)
            << c.ancestor;
    }
}

// A lone unit is both first and last, so it takes the indent and the semicolon but no comma.
TEST(ComponentUnitText, AUsesClauseOfOneUnitIsOneLine) {
    EXPECT_EQ(UsesClauseLines({"Forms"}), std::vector<std::string>{"  Forms;"});
}

// Class and ancestor are written as typed even where together they pass 255 characters.
TEST(ComponentUnitText, LongNamesAreNotCut) {
    // 255 characters is the most a ShortString holds. The class line comes to 2 + 255 + 9 + 255 +
    // 1 = 522, so it must be built in a longer string type.
    const std::string className(255, 'C');
    const std::string ancestor(255, 'a');
    const std::vector<std::string> lines =
        ComponentUnitLines({className, ancestor, "Oriel", "LONG.PAS"}, ComponentLibraryClasses());
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "  " + className + " = class(" + ancestor + ")"),
        lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "  RegisterComponents('Oriel', [" + className + "]);"),
              lines.end());
}

TEST(ComponentUnitText, ApostrophesOfThePalettePageAreDoubled) {
    EXPECT_EQ(PascalStringContents("O'Brien"), "O''Brien");
    EXPECT_EQ(PascalStringContents("''"), "''''");
    EXPECT_EQ(PascalStringContents("Oriel"), "Oriel");
    // The longest input doubles to 510 characters, so the result cannot be a ShortString either.
    EXPECT_EQ(PascalStringContents(ShortString(std::string(255, '\''))), std::string(510, '\''));
}

TEST(ComponentUnitText, EveryNameOfTheAncestorListIsARegisteredClass) {
    for (const char* name : ComponentAncestorNames) {
        const RegisteredClass* registered = ComponentLibraryClasses().Find(name);
        // A missing name must stop the test here, because the next line dereferences the pointer.
        ASSERT_NE(registered, nullptr) << name;
        EXPECT_TRUE(SameText(registered->name, name)) << name;
    }
}

} // namespace
} // namespace oriel::component_test
