// A library written from the slot tables alone, without the project's headers, meets the
// IDE: its experts are listed and its Run reaches the services by their slot numbers.
#include "ide_fixture.h"

#include <gtest/gtest.h>

namespace oriel::ide::test {
namespace {

class ForeignLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { WriteDelphiIni(windows, {{"Foreign", TestLibrary("FOREIGN")}}); }

    TempDirectory windows, work;
};

TEST_F(ForeignLibraryTest, ItsExpertsAreListedByTheirSlots) {
    const IdeRun run = RunIde({"--list"}, windows);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "Help menu:\n"
                       "&Foreign Expert...\n"
                       "Projects:\n"
                       "Foreign Expert — Written from the slot tables\n"
                       "Forms:\n");
}

TEST_F(ForeignLibraryTest, ItsRunAsksForTheProjectAndReportsIt) {
    const std::string project = CopySampleProject(work);
    const std::string script = work.File("foreign.script");
    WriteFile(script, "menu \"&Foreign Expert...\"\n");
    const IdeRun run = RunIde({"--script", script, project}, windows);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "host: ProjectPath\nerror: Foreign expert sees " + project + "\n");
}

} // namespace
} // namespace oriel::ide::test
