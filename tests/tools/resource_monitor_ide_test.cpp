// End to end: the IDE stand-in loads the built expert library and a script plays the user on
// the resource monitor.
#include "platform/dos_file.h"
#include "support/ide_script.h"
#include "support/run_program.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <regex>

namespace oriel::test {
namespace {

class ResourceMonitorIdeTest : public IdeScriptTest {};

TEST_F(ResourceMonitorIdeTest, TheMonitorTicksReportsAndKeepsItsColour) {
    const ProgramRun run = RunIdeScript("menu \"&Resource Info Expert...\"\n"
                                        "wait 1200\n"
                                        "show\n"
                                        "click SnapShot\n"
                                        "click Used\n"
                                        "key \"{Esc}\"\n"
                                        "colour #FF0000\n",
                                        windows_.Path(), {}, {{"LC_ALL", "C"}});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::regex expected(
        "show: ResourceMonitorForm form \"Resource Monitor\" at 0,0 size 259,29\n"
        "show: Bevel1 panel \"\"\n"
        "show: LabelMemAvail label \"Mem: [0-9]+ Kb \\(Base: [0-9]+\\)\"\n"
        "show: LabelFreeResources label \"System: [0-9]+%  User: [0-9]+%  GDI: [0-9]+%\"\n"
        // Moved on from the first "X" (a busy machine may let a tick pass).
        "show: X label \"[x+]\"\n"
        "show: SnapShot button \"\"\n"
        "show: Used button \"\" disabled\n"
        "show: Timer1 timer \"\" interval 500\n"
        "message: Used resources since last snapshot:\\\\nSystem: -?[0-9]+%   User: -?[0-9]+%   "
        "GDI: -?[0-9]+%\\\\nMemory: -?[0-9]+ Kb  \\(Base: -?[0-9]+ bytes\\)\n");
    EXPECT_TRUE(std::regex_match(run.out, expected)) << run.out;
    const std::string profile = ReadWholeFile(windows_.File("DELPHI.INI"));
    EXPECT_NE(profile.find("ResMon.Colour=255"), std::string::npos) << profile;
    EXPECT_NE(profile.find("ResMon.Top=0"), std::string::npos) << profile;
}

} // namespace
} // namespace oriel::test
