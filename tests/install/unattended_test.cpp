#include "install/ide_check.h"
#include "install/unattended.h"
#include "install_fixture.h"

#include "platform/ide_presence.h"

#include <cstdlib>
#include <iostream>
#include <sstream>

#include <unistd.h>

namespace oriel::test {
namespace {

// Used by both tests that meet a running IDE, so the box and the stream are held to the same text.
constexpr const char* StopMessage =
    "You have to close Delphi before installing Oriel's Collection of Delphi 1.0 Experts!";

class UnattendedTest : public InstallFixture {};

TEST_F(UnattendedTest, TheRunningIdeStopsTheInstaller) {
    EXPECT_FALSE(RefuseWhileIdeRuns());
    EXPECT_TRUE(ui.messages.empty());
    {
        IdePresence ide;
        ASSERT_TRUE(ide.Held());
        EXPECT_TRUE(IsIdeRunning());
        EXPECT_TRUE(RefuseWhileIdeRuns());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, StopMessage);
        EXPECT_EQ(ui.messages[0].caption, "");
        EXPECT_EQ(ui.messages[0].type, TMsgDlgType::Error);
        // The temporary object tries for the lock while ide still has it, and is gone at the end
        // of the statement.
        EXPECT_FALSE(IdePresence().Held()) << "a second IDE does not get the lock";
    }
    EXPECT_FALSE(IsIdeRunning()) << "the lock ends with the IDE";
    // The lock file remains after the IDE has ended. Its existence therefore says nothing; only
    // the lock on it counts.
    EXPECT_TRUE(std::filesystem::exists(IdeLockPath()));
}

TEST_F(UnattendedTest, InstallsWithItsMessagesOnTheStream) {
    PutPlainSource(ElfImage());
    PutPlainHelp("the help");
    std::ostringstream out;
    EXPECT_EQ(RunUnattended("D:\\ORIEL\\", Disk(), out), 0);
    EXPECT_EQ(out.str(),
              "Install complete: D:\\ORIEL\\ORIEL.DLL " + Native("d/ORIEL/ORIEL.DLL") + "\n");
    EXPECT_EQ(ReadWholeFile(Native("d/ORIEL/ORIEL.DLL")), ElfImage());
    EXPECT_EQ(ReadWholeFile(Native("d/ORIEL/ORIEL.HLP")), "the help");
    EXPECT_TRUE(ui.messages.empty()) << "nothing reaches the driver of the dialog";
}

TEST_F(UnattendedTest, FailuresGiveTheSameTextsAsLinesOfTheInstallerAndAnExitStatus) {
    PutPlainSource(ElfImage());
    Write("d/FILE", "in the way");
    {
        std::ostringstream out;
        EXPECT_EQ(RunUnattended("D:\\FILE\\SUB", Disk(), out), 1);
        EXPECT_EQ(out.str(),
                  "install: D:\\FILE\\SUB: Error: Could not create directory! Not a directory\n");
    }
    {
        std::ostringstream out;
        IdePresence ide;
        EXPECT_EQ(RunUnattended("D:\\ORIEL", Disk(), out), 1);
        EXPECT_EQ(out.str(), "install: " + std::string(StopMessage) + "\n");
    }
    {
        std::filesystem::remove(Native("disk/ORIEL.DL_"));
        std::ostringstream out;
        EXPECT_EQ(RunUnattended("D:\\ORIEL", Disk(), out), 1);
        EXPECT_NE(out.str().find("Cannot find ORIEL.DL_"), std::string::npos) << out.str();
        EXPECT_NE(out.str().find("install: Error during LZCopy: D:\\ORIEL\\ORIEL.DLL No such file "
                                 "or directory\n"),
                  std::string::npos)
            << out.str();
        EXPECT_TRUE(Entries("d/ORIEL").empty());
    }
    EXPECT_EQ(Entries("d"), (std::vector<std::string>{"FILE", "ORIEL"}));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(Native("windows/DELPHI.INI")));
}

// Root may write any file: the installer runs as the unprivileged user nobody in a child, with
// every directory open to it, the library installed before its own and only DELPHI.INI
// read-only.
TEST_F(UnattendedTest, AReadOnlyProfileIsReportedAndNothingIsInstalled) {
    PutPlainSource(ElfImage());
    const std::string profile = "; mine\r\n[Experts]\r\nOriel=D:\\OLD\\ORIEL.DLL\r\n";
    Write("windows/DELPHI.INI", profile);
    Write("d/ORIEL/ORIEL.DLL", "installed before");
    std::filesystem::permissions(Native("windows/DELPHI.INI"), std::filesystem::perms(0444));
    ASSERT_EQ(::chown(Native("d/ORIEL/ORIEL.DLL").c_str(), 65534, 65534) == 0, ::geteuid() == 0);
    for (const char* directory : {"", "windows", "d", "d/ORIEL", "disk"})
        std::filesystem::permissions(Native(directory), std::filesystem::perms(0777));
    const std::string native =
        std::filesystem::canonical(Native("windows")).string() + "/DELPHI.INI";
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                std::_Exit(10);
            std::_Exit(RunUnattended("D:\\ORIEL", Disk(), std::cerr));
        },
        ::testing::ExitedWithCode(1),
        "^install: Error: Could not write DELPHI.INI!: Cannot write " + native +
            ": Permission denied\n$");
    EXPECT_EQ(Profile(), profile);
    EXPECT_EQ(Entries("d/ORIEL"), std::vector<std::string>{"ORIEL.DLL"});
    EXPECT_EQ(ReadWholeFile(Native("d/ORIEL/ORIEL.DLL")), "installed before");
    EXPECT_EQ(Entries("windows"), std::vector<std::string>{"DELPHI.INI"});
}

} // namespace
} // namespace oriel::test
