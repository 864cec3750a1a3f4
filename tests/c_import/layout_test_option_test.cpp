// tessel --modern --layout-test: the unit's records as cc and fpc lay them out, compared.
#include "platform/dos_file.h"
#include "support/peer.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <string>

namespace oriel::test {
namespace {

std::string Tessel() {
    return std::string(ORIEL_BIN) + "/tessel";
}

class LayoutTestOptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ORIEL_REQUIRE_PEER("fpc", "fp-compiler");
        ORIEL_REQUIRE_PEER("cc", "build-essential");
        ORIEL_REQUIRE_BUILT(Tessel());
    }

    ProgramRun LayoutTest(const std::string& header) const {
        ReplaceFileAtomically(dir_.File("api.h"), header);
        return RunProgram(Tessel(), {"--modern", "--layout-test", "api.h"}, dir_.Path().string());
    }

    TempDirectory dir_{"tessel-layout"};
};

// Nested and anonymous members, unions, procedural fields, renamed fields and a field named
// like a macro are all checked.
TEST_F(LayoutTestOptionTest, RecordsLaidOutAsCLaysThemOutExitZero) {
    const ProgramRun run =
        LayoutTest("typedef void (*callback_t)(void *);\n"
                   "struct node { char name[5]; double weight; struct { short x; long y; } at;\n"
                   "  union { int i; char c; }; callback_t visit; int type; int count; };\n"
                   "typedef union { struct node n; long long l; } any_t;\n"
                   "#define count (*node_count())\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "api.pas\nlayout: 2 records, 14 sizes and offsets as C has them\n");
    EXPECT_EQ(run.err, "");
    const std::string program = ReadWholeFile(dir_.File("api_layout.c"));
    EXPECT_NE(program.find("offsetof(struct node, at.y)"), std::string::npos) << program;
    EXPECT_NE(program.find("offsetof(struct node, c)"), std::string::npos) << program;
    const std::string pascal = ReadWholeFile(dir_.File("api_layout.pas"));
    EXPECT_NE(pascal.find("@record0.anonymous1.c"), std::string::npos) << pascal;
    EXPECT_NE(pascal.find("@record0.type_"), std::string::npos) << pascal;
}

// A layout the C compiler sees otherwise (here a field only GCC's compilers read) is named
// field by field, exit 1.
TEST_F(LayoutTestOptionTest, EachDifferenceIsNamedExitOne) {
    const ProgramRun run = LayoutTest("typedef struct {\n  int a;\n#ifdef __GNUC__\n  long pad;\n"
                                      "#endif\n  int b;\n} r_t;\n");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "api.pas\nr_t: size C 24, Pascal size 8\nr_t.b: C 16, Pascal 4\n");
    EXPECT_EQ(run.err, "tessel: 2 of 3 sizes and offsets differ from C's\n");
}

// A program that does not build is exit 3, with the compiler's words.
TEST_F(LayoutTestOptionTest, AProgramThatDoesNotBuildExitsThree) {
    const ProgramRun run = LayoutTest("#ifdef __GNUC__\n#error not for this compiler\n#endif\n"
                                      "typedef struct { int a; } r_t;\n");
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("tessel: the C layout program "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("does not build (cc exit 1):"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("not for this compiler"), std::string::npos) << run.err;
}

} // namespace
} // namespace oriel::test
