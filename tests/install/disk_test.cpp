// The distribution disk as the user gets it: the folder copied elsewhere, its installer run
// as a program of its own.
#include "install_fixture.h"

#include "platform/ide_presence.h"
#include "platform/sha256.h"
#include "support/peer.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <fstream>

namespace oriel::test {
namespace {

class DiskTest : public InstallFixture {
protected:
    // The base class goes first, since Native needs the directory it prepares. A failed assertion
    // ends SetUp and keeps the test body from running. The disk is copied so that a test can
    // damage it without touching the build.
    void SetUp() override {
        InstallFixture::SetUp();
        ASSERT_TRUE(std::filesystem::exists(ORIEL_DISK "/install")) << "build the target disk";
        std::filesystem::copy(ORIEL_DISK, Native("copy"), std::filesystem::copy_options::recursive);
    }

    struct Run {
        // -1 stands for a run that did not end by itself: it could not start, took too long or was
        // killed by a signal.
        int exitCode = -1;
        std::string errors;
    };

    // Runs the copied installer with arguments, in a working directory of its own; the shell
    // commands of before, when given, run first in a shell that then becomes the installer.
    Run Install(const QStringList& arguments, const std::string& before = "") const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WINDIR"), QString::fromStdString(Native("windows")));
        // Maps drive D: to the directory d of the fixture, so that D:\ORIEL\ORIEL.DLL is written
        // to d/ORIEL/ORIEL.DLL.
        environment.insert(QStringLiteral("ORIEL_DRIVES"),
                           QString::fromStdString("D=" + Native("d")));
        // No display: the unattended installer needs none, and the dialog must say so.
        for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(display));
        // The working directory is not that of the disk, so the installer has to find its files by
        // its own location. Relative targets end up here.
        std::filesystem::create_directories(Native("elsewhere"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(QString::fromStdString(Native("elsewhere")));
        if (before.empty()) {
            process.start(QString::fromStdString(Native("copy/install")), arguments);
        } else {
            // The caller ends before with exec, as in "ulimit -f 64; exec". The shell is then
            // replaced by the installer, and the exit code is the installer's own. Quoting keeps
            // the backslashes of DOS paths from the shell.
            std::string command = before + " " + ShellQuoted(Native("copy/install"));
            for (const QString& argument : arguments)
                command += " " + ShellQuoted(argument.toStdString());
            process.start(QStringLiteral("bash"),
                          {QStringLiteral("-c"), QString::fromStdString(command)});
        }
        Run run;
        // After a minute the result stays at -1 with no text. Destroying the QProcess then kills a
        // program that still runs.
        if (!process.waitForFinished(60000))
            return run;
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.errors = process.readAllStandardError().toStdString();
        return run;
    }
};

TEST_F(DiskTest, HoldsTheInstallerTheCompressedLibraryAndHelpFileAndTheManifest) {
    // The full list is compared, so a stray file on the disk fails as well as a missing one.
    EXPECT_EQ(Entries("copy"),
              (std::vector<std::string>{"ORIEL.DL_", "ORIEL.HL_", "ORIEL.SUM", "install"}));
    for (const char* file : {"copy/ORIEL.DL_", "copy/ORIEL.HL_"})
        EXPECT_EQ(ReadWholeFile(Native(file)).substr(0, 8), std::string("SZDD\x88\xF0\x27\x33", 8))
            << file;
    // The sums are those of the expanded files and stand under their final names, not those of the
    // compressed files on the disk.
    EXPECT_EQ(ReadWholeFile(Native("copy/ORIEL.SUM")),
              Sha256HexOfFile(ORIEL_BIN "/ORIEL.DLL") + "  ORIEL.DLL\n" +
                  Sha256HexOfFile(ORIEL_BIN "/ORIEL.HLP") + "  ORIEL.HLP\n");
    ORIEL_REQUIRE_PEER("readelf", "binutils");
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"),
                  {QStringLiteral("-d"), QString::fromStdString(Native("copy/install"))});
    ASSERT_TRUE(readelf.waitForFinished(60000));
    const std::string dynamic = readelf.readAllStandardOutput().toStdString();
    // Both names are searched because RUNPATH does not contain RPATH. Either entry would send the
    // installer to fixed library directories that the user's machine may not have.
    EXPECT_EQ(dynamic.find("RPATH"), std::string::npos) << dynamic;
    EXPECT_EQ(dynamic.find("RUNPATH"), std::string::npos) << dynamic;
}

TEST_F(DiskTest, InstallsTheLibraryWithoutADialog) {
    // The target ends in a backslash here and has none in other tests. The paths reported and
    // stored must not get a double one.
    const Run run = Install({QStringLiteral("--target"), QStringLiteral("D:\\ORIEL\\")});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // Even success is reported on the error stream, with the DOS path first and the real path
    // after it.
    EXPECT_EQ(run.errors,
              "Install complete: D:\\ORIEL\\ORIEL.DLL " + Native("d/ORIEL/ORIEL.DLL") + "\n");
    EXPECT_EQ(ReadWholeFile(Native("d/ORIEL/ORIEL.DLL")), ReadWholeFile(ORIEL_BIN "/ORIEL.DLL"));
    EXPECT_EQ(ReadWholeFile(Native("d/ORIEL/ORIEL.HLP")), ReadWholeFile(ORIEL_BIN "/ORIEL.HLP"));
    EXPECT_EQ(Profile(), "[Experts]\r\nOriel=D:\\ORIEL\\ORIEL.DLL\r\n");
}

TEST_F(DiskTest, ARelativeTargetIsNamedByItsFullPath) {
    const Run run = Install({QStringLiteral("--target"), QStringLiteral("relopt")});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // The directory is resolved first, because the temporary path may lead through a link. Without
    // a drive letter there is a single path, and the same one goes into the profile.
    const std::string library =
        std::filesystem::canonical(Native("elsewhere")).string() + "/relopt/ORIEL.DLL";
    EXPECT_EQ(run.errors, "Install complete: " + library + "\n");
    EXPECT_EQ(Profile(), "[Experts]\r\nOriel=" + library + "\r\n");
    EXPECT_EQ(ReadWholeFile(library), ReadWholeFile(ORIEL_BIN "/ORIEL.DLL"));
}

TEST_F(DiskTest, RefusesWhileTheIdeRuns) {
    // The presence is held by this process and the installer runs as another, so the check has to
    // work between processes. It lasts until the test ends.
    IdePresence ide;
    ASSERT_TRUE(ide.Held());
    const Run run = Install({QStringLiteral("--target"), QStringLiteral("D:\\ORIEL")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "install: You have to close Delphi before installing Oriel's Collection "
                          "of Delphi 1.0 Experts!\n");
    EXPECT_TRUE(Entries("d").empty());
}

TEST_F(DiskTest, ADamagedDiskInstallsNothing) {
    std::filesystem::remove(Native("copy/ORIEL.DL_"));
    // Creates an empty file, so the library is present but has no content. This is another case
    // than the missing file tested further down.
    std::ofstream(Native("copy/ORIEL.DL_")); // a disk that lost its library's bytes
    Write("d/ORIEL/ORIEL.DLL", "installed before");
    const Run run = Install({QStringLiteral("--target"), QStringLiteral("D:\\ORIEL")});
    EXPECT_EQ(run.exitCode, 1);
    // Two lines: first why the expanded data is refused, then which target was not written. The
    // check comes before the old library is replaced.
    EXPECT_EQ(run.errors, "install: ORIEL.DLL from " + Native("copy/ORIEL.DL_") +
                              " is not an expert library: it is not an ELF file\n"
                              "install: Error during LZCopy: D:\\ORIEL\\ORIEL.DLL\n");
    EXPECT_EQ(ReadWholeFile(Native("d/ORIEL/ORIEL.DLL")), "installed before");
    EXPECT_EQ(Profile(), "");
}

// A file-size limit fails the write as a full disk does, instead of ending the installer by
// SIGXFSZ: the reason is said, its temporary file goes, the old library, help file and profile
// stay.
TEST_F(DiskTest, AFileSizeLimitFailsTheCopyWithItsReason) {
    Write("d/ORIEL/ORIEL.DLL", "installed before");
    Write("d/ORIEL/ORIEL.HLP", "the help installed before");
    Write("windows/DELPHI.INI", "[Experts]\r\nOriel=D:\\ORIEL\\ORIEL.DLL\r\n");
    // bash counts this limit in units of 1024 bytes, so no file may grow beyond 65536 bytes. The
    // limit outlives exec and therefore holds for the installer.
    const Run run =
        Install({QStringLiteral("--target"), QStringLiteral("D:\\ORIEL")}, "ulimit -f 64; exec");
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    EXPECT_EQ(run.errors, "install: Error during LZCopy: D:\\ORIEL\\ORIEL.DLL File too large\n");
    // Exactly the two old files: a temporary file left after the failed write would appear here as
    // a third.
    EXPECT_EQ(Entries("d/ORIEL"), (std::vector<std::string>{"ORIEL.DLL", "ORIEL.HLP"}));
    EXPECT_EQ(ReadWholeFile(Native("d/ORIEL/ORIEL.DLL")), "installed before");
    EXPECT_EQ(ReadWholeFile(Native("d/ORIEL/ORIEL.HLP")), "the help installed before");
    EXPECT_EQ(Profile(), "[Experts]\r\nOriel=D:\\ORIEL\\ORIEL.DLL\r\n");
}

TEST_F(DiskTest, FailsWithoutItsCompressedLibrary) {
    std::filesystem::remove(Native("copy/ORIEL.DL_"));
    const Run run = Install({QStringLiteral("--target"), QStringLiteral("D:\\ORIEL")});
    EXPECT_EQ(run.exitCode, 1);
    // Searched for instead of compared as a whole, so further lines in the output do not matter.
    EXPECT_NE(run.errors.find("install: Error during LZCopy: D:\\ORIEL\\ORIEL.DLL No such file or "
                              "directory\n"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(Profile(), "");
}

TEST_F(DiskTest, TheDialogWithoutADisplaySaysWhatToDoInstead) {
    // No arguments means the dialog. It has to notice the missing display before Qt does, since Qt
    // would abort the program.
    const Run run = Install({});
    EXPECT_EQ(run.exitCode, 1) << "Qt aborts with 134 when it is asked for a display";
    EXPECT_EQ(run.errors, "install: no display available; use install --target DIR to install "
                          "without the dialog\n");
    EXPECT_TRUE(Entries("d").empty());
    EXPECT_EQ(Profile(), "");
}

TEST_F(DiskTest, RejectsUnknownArguments) {
    const Run run = Install({QStringLiteral("--targt"), QStringLiteral("D:\\ORIEL")});
    // Wrong usage ends with 2, while an installation that fails ends with 1, so a script can tell
    // them apart.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors, "install: unknown option --targt\nusage: install [--target DIR]\n");
}

} // namespace
} // namespace oriel::test
