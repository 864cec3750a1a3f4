/*
 * Checks which directory the installer proposes. The drives are searched from Z: down to C: for
 * DELPHI\BIN\DELPHI.EXE, and the first hit gives its drive to the proposal; with no hit it is
 * C:\DELPHI\ORIEL. The dialog is checked to show the same proposal.
 */
#include "install/ide_search.h"
#include "install/install_dialog.h"
#include "install_fixture.h"

#include <QLineEdit>

namespace oriel::test {
namespace {

class DriveScanTest : public InstallFixture {};

TEST_F(DriveScanTest, TheHighestDriveWithTheIdeWins) {
    // Joins E: and Z: to the fixture's C: and D:. Their directories need not exist yet.
    DriveTable::Set('E', Native("e"));
    DriveTable::Set('Z', Native("z"));
    const struct {
        const char* what;
        std::vector<std::string> ideFiles;
        const char* proposal;
    } cases[] = {
        {"nowhere", {}, "C:\\DELPHI\\ORIEL"},
        {"on C: only", {"c/DELPHI/BIN/DELPHI.EXE"}, "C:\\DELPHI\\ORIEL"},
        {"on D: and C:",
         {"c/DELPHI/BIN/DELPHI.EXE", "d/DELPHI/BIN/DELPHI.EXE"},
         "D:\\DELPHI\\ORIEL"},
        {"on E: in lower case",
         {"c/DELPHI/BIN/DELPHI.EXE", "e/delphi/bin/delphi.exe"},
         "E:\\DELPHI\\ORIEL"},
        {"on Z:, the first drive looked at",
         {"d/DELPHI/BIN/DELPHI.EXE", "z/DELPHI/BIN/DELPHI.EXE"},
         "Z:\\DELPHI\\ORIEL"},
        {"a directory of that name is no IDE", {"d/DELPHI/BIN/DELPHI.EXE/x"}, "C:\\DELPHI\\ORIEL"},
        {"elsewhere on the drive",
         {"d/DELPHI/DELPHI.EXE", "d/BIN/DELPHI.EXE"},
         "C:\\DELPHI\\ORIEL"},
    };
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.what);
        // Clears what the case before left, or its IDE files would decide this one.
        for (const char* drive : {"c", "d", "e", "z"})
            std::filesystem::remove_all(Native(drive));
        // Write makes parent directories, so the path ending in DELPHI.EXE/x turns DELPHI.EXE into
        // a directory.
        for (const std::string& file : sample.ideFiles)
            Write(file, "IDE");
        EXPECT_EQ(ProposedTargetDirectory(), sample.proposal);
    }
}

TEST_F(DriveScanTest, DrivesBelowCAreNotLookedAt) {
    DriveTable::Set('B', Native("b"));
    Write("b/DELPHI/BIN/DELPHI.EXE", "IDE");
    EXPECT_EQ(ProposedTargetDirectory(), "C:\\DELPHI\\ORIEL");
}

TEST_F(DriveScanTest, TheDialogProposesTheDirectoryBesideTheIde) {
    Write("d/DELPHI/BIN/DELPHI.EXE", "IDE");
    TInstallDialog dialog(Disk());
    EXPECT_EQ(dialog.Control<QLineEdit>("TargetDir")->text(), QStringLiteral("D:\\DELPHI\\ORIEL"));
}

} // namespace
} // namespace oriel::test
