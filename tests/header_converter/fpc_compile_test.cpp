// The generated units compile with Free Pascal in Delphi mode against small stand-ins for the
// Windows units.
#include "conversion_fixture.h"
#include "header_converter/convert_header.h"
#include "support/peer.h"
#include "support/run_program.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace oriel {
namespace {

using test::Fixture;

// Each test puts a unit into the directory behind Src and passes its file name to Compiles, which
// runs the compiler there through the shell and judges by the exit status. SetUp places the stub
// units and mylibver.h in that same directory beforehand, because the compiler is started in it.
// One test takes stored golden units, the other takes what ConvertHeader writes in both unit
// kinds.
class FpcCompileTest : public test::ConversionTest {
protected:
    void SetUp() override {
        ORIEL_REQUIRE_PEER("fpc", "fp-compiler");
        ConversionTest::SetUp();
        for (const char* stub : {"wintypes.pas", "winprocs.pas"})
            CopyFixture(std::string("stubs/") + stub, stub);
        CopyFixture("mylibver.h", "mylibver.h");
    }

    // Compiles the unit in C:\src; true when fpc accepts it.
    bool Compiles(const std::string& unit) {
        // Errors and warnings both land in fpc.log, stderr included, so that a failure can show
        // them.
        const std::string command = "cd " + test::ShellQuoted(Src("").string()) +
                                    " && fpc -Mdelphi -vew " + test::ShellQuoted(unit) +
                                    " > fpc.log 2>&1";
        const bool ok = std::system(command.c_str()) == 0;
        if (!ok)
            ADD_FAILURE() << Read(Src("fpc.log"));
        return ok;
    }
};

TEST_F(FpcCompileTest, GoldenUnitsCompile) {
    for (const char* golden :
         {"mylib_implicit.pas", "mylib_nodef.pas", "mylib_explicit.pas", "gdikit_implicit.pas"}) {
        std::filesystem::copy_file(Fixture(std::string("golden/") + golden), Src("unit.pas"),
                                   std::filesystem::copy_options::overwrite_existing);
        // The unit's name must match its file.
        const std::string text = Read(Src("unit.pas"));
        // The text must start with "unit ", five characters: in "unit MYLIB;" the semicolon is at
        // 10, so substr(5, 5) gives "MYLIB".
        const std::string name = text.substr(5, text.find(';') - 5);
        std::filesystem::rename(Src("unit.pas"), Src(name + ".pas"));
        EXPECT_TRUE(Compiles(name + ".pas")) << golden;
        std::filesystem::remove(Src(name + ".pas"));
    }
}

TEST_F(FpcCompileTest, ConvertedUnitsCompile) {
    CopyFixture("mylib.h", "mylib.h");
    CopyFixture("MYLIB.DEF", "MYLIB.DEF");
    // Both rounds write the same MYLIB.PAS, so the second conversion meets the first one's unit.
    for (const bool explicitUnit : {false, true}) {
        ui->messageAnswers.push_back(mrYes);
        ASSERT_EQ(ConvertHeader("c:\\src\\mylib.h", "mylib.pas", "MYLIB", explicitUnit).code,
                  crDone);
        EXPECT_TRUE(Compiles("MYLIB.PAS")) << "explicit " << explicitUnit;
    }
}

} // namespace
} // namespace oriel
