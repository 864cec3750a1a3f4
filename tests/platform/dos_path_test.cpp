/*
 * Checks how DOS paths are turned into native ones and how the file operations built on that
 * lookup behave. A drive letter is replaced by its directory from the shared drive table, then
 * each name is matched against the disk without regard to case, and a name that is not found keeps
 * the spelling it was given. The fixture maps a scratch tree as D: before each test and resets the
 * table afterwards. The helper tests at the end work on path text alone, except the last one,
 * which creates a directory.
 */
#include "platform/dos_path.h"

#include "support/environment_override.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace oriel {
namespace {

// A scratch tree mapped as drive D:
//   Src/MyLib.h, Src/Units/, readme.TXT
class DosPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path().toStdString();
        fs::create_directories(root_ + "/Src/Units");
        std::ofstream(root_ + "/Src/MyLib.h") << "int x;";
        std::ofstream(root_ + "/readme.TXT") << "hi";
        DriveTable::Set('D', root_);
    }
    // The table is shared by the whole process, so a mapping left behind would point later tests
    // at a deleted tree.
    void TearDown() override { DriveTable::Reset(); }

    QTemporaryDir dir_;
    std::string root_;
};

TEST_F(DosPathTest, ResolvesDriveLettersSeparatorsAndCase) {
    // "D:SRC\UNITS" has no separator after the colon and resolves from the drive's root here, as
    // no test in this fixture changes directory. In "D:\SRC\NEW.PAS" the existing part becomes Src
    // while NEW.PAS, not on disk, stays as typed.
    const struct {
        const char* dos;
        const char* native; // below the drive's directory
    } cases[] = {
        {"D:\\SRC\\MYLIB.H", "/Src/MyLib.h"}, {"d:/src/mylib.h", "/Src/MyLib.h"},
        {"D:\\Src/MyLib.h", "/Src/MyLib.h"},  {"D:SRC\\UNITS", "/Src/Units"},
        {"D:\\README.txt", "/readme.TXT"},    {"D:\\SRC\\\\MYLIB.H", "/Src/MyLib.h"},
        {"D:\\SRC\\NEW.PAS", "/Src/NEW.PAS"}, {"D:\\NEWDIR\\New.Pas", "/NEWDIR/New.Pas"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NativePath(c.dos), root_ + c.native) << c.dos;
}

TEST_F(DosPathTest, NativePathsWorkAsGivenAndFindOtherCases) {
    EXPECT_EQ(NativePath(root_ + "/Src/MyLib.h"), root_ + "/Src/MyLib.h");
    EXPECT_EQ(NativePath(root_ + "/SRC/MYLIB.H"), root_ + "/Src/MyLib.h");
    EXPECT_EQ(NativePath(root_ + "\\src\\mylib.h"), root_ + "/Src/MyLib.h");
}

TEST_F(DosPathTest, AnExactNameWinsOverOtherCases) {
    // Needs a case-sensitive file system: both spellings have to exist side by side for the exact
    // match to be tested.
    std::ofstream(root_ + "/Src/mylib.h") << "other";
    EXPECT_EQ(NativePath("D:\\Src\\mylib.h"), root_ + "/Src/mylib.h");
    EXPECT_EQ(NativePath("D:\\Src\\MyLib.h"), root_ + "/Src/MyLib.h");
}

// The lookup reports an unmapped drive with an empty string; FileExists turns that into false and
// CreateDir into DOS error 3, path not found.
TEST_F(DosPathTest, AnUnknownDriveGivesNoPath) {
    DriveTable::Remove('Q');
    EXPECT_EQ(NativePath("Q:\\X.PAS"), "");
    EXPECT_FALSE(FileExists("Q:\\X.PAS"));
    EXPECT_EQ(CreateDir("Q:\\NEW"), 3);
}

TEST_F(DosPathTest, DriveTableDefaultsAndEnvironment) {
    test::EnvironmentOverride environment;
    // "bad" has no equals sign and "x=" no directory, so both are skipped without spoiling the
    // entries around them. Reset reads the variable again, which is why it follows each change of
    // the environment.
    environment.Set("ORIEL_DRIVES", "E=/srv/e;bad;x=;F=/mnt/f");
    DriveTable::Reset();
    EXPECT_EQ(DriveTable::Get('e'), "/srv/e");
    EXPECT_EQ(DriveTable::Get('F'), "/mnt/f");
    EXPECT_EQ(DriveTable::Get('X'), std::nullopt);
    EXPECT_EQ(DriveTable::Get('Z'), "/");
    EXPECT_EQ(DriveTable::Get('C'), std::string(std::getenv("HOME")));
    environment.Unset("ORIEL_DRIVES");
    DriveTable::Reset();
    EXPECT_EQ(DriveTable::Get('E'), std::nullopt);
}

TEST_F(DosPathTest, FileQueriesGoThroughTheLookup) {
    EXPECT_TRUE(FileExists("D:\\SRC\\MYLIB.H"));
    EXPECT_FALSE(FileExists("D:\\SRC"));
    EXPECT_TRUE(DirectoryExists("D:\\SRC"));
    EXPECT_TRUE(SameFile("D:\\SRC\\MYLIB.H", root_ + "/Src/MyLib.h"));
    EXPECT_TRUE(RenameFile("D:\\README.TXT", "D:\\Notes.txt"));
    EXPECT_TRUE(fs::exists(root_ + "/Notes.txt"));
    EXPECT_FALSE(RenameFile("D:\\NOTES.TXT", "D:\\SRC\\MYLIB.H")); // never over a file
    // The file was renamed to Notes.txt, so this call has to find it under another case; the next
    // one fails because it is gone.
    EXPECT_TRUE(DeleteFile("d:\\notes.TXT"));
    EXPECT_FALSE(DeleteFile("D:\\NOTES.TXT"));
    EXPECT_FALSE(DeleteFile("D:\\SRC")); // not a directory
}

// The codes are 0 for success, 3 when the parent directory is missing and 5 when the name is
// taken, whether by a directory or a file.
TEST_F(DosPathTest, CreateDirMakesOneLevelWithDosErrorCodes) {
    EXPECT_EQ(CreateDir("D:\\SRC\\NEW"), 0);
    EXPECT_TRUE(fs::is_directory(root_ + "/Src/NEW"));
    EXPECT_EQ(CreateDir("D:\\SRC\\NEW"), 5);
    // Resolves to the Src/NEW made above, so a name differing only in case counts as taken.
    EXPECT_EQ(CreateDir("D:\\src\\new"), 5);
    EXPECT_EQ(CreateDir("D:\\SRC\\MYLIB.H"), 5);
    EXPECT_EQ(CreateDir("D:\\MISSING\\NEW"), 3);
    EXPECT_FALSE(fs::exists(root_ + "/MISSING"));
}

TEST(DosPathHelpersTest, FileNameAndDirectoryParts) {
    // The name starts after the last separator or drive colon, and directory plus name give back
    // the whole path. The extension is looked for in the name alone, so the dot in
    // "C:\SRC.D\MAKEFILE" does not count.
    const struct {
        const char* path;
        const char* name;
        const char* directory;
        const char* extension;
    } cases[] = {
        {"C:\\SRC\\MYLIB.H", "MYLIB.H", "C:\\SRC\\", ".H"},
        {"C:MYLIB.H", "MYLIB.H", "C:", ".H"},
        {"/home/u/x.pas", "x.pas", "/home/u/", ".pas"},
        {"C:\\SRC/x.tar.gz", "x.tar.gz", "C:\\SRC/", ".gz"},
        {"MYLIB.H", "MYLIB.H", "", ".H"},
        {"C:\\SRC\\", "", "C:\\SRC\\", ""},
        {"C:\\SRC.D\\MAKEFILE", "MAKEFILE", "C:\\SRC.D\\", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
        EXPECT_EQ(ExtractFilePath(c.path), c.directory) << c.path;
        EXPECT_EQ(ExtractFileExt(c.path), c.extension) << c.path;
    }
}

TEST(DosPathHelpersTest, ChangeFileExtReplacesOnlyTheLastExtension) {
    // An empty extension removes the old one, and a name without any gets the new one appended. In
    // "A.B.C" just ".C" is replaced, giving "A.B.X".
    const struct {
        const char* path;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"C:\\ORIEL\\ORIEL.DLL", ".HLP", "C:\\ORIEL\\ORIEL.HLP"},
        {"C:\\SRC.D\\MYLIB", ".PAS", "C:\\SRC.D\\MYLIB.PAS"},
        {"A.B.C", ".X", "A.B.X"},
        {"/lib/x.so", "", "/lib/x"},
        {"NAME", ".HLP", "NAME.HLP"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChangeFileExt(c.path, c.extension), c.expected) << c.path;
}

TEST(WindowsDirectoryTest, ComesFromWindirAndIsCreated) {
    QTemporaryDir dir;
    // Not created here: the call to WindowsDirectory has to make it.
    const std::string windir = dir.path().toStdString() + "/win";
    test::EnvironmentOverride environment;
    environment.Set("WINDIR", windir);
    EXPECT_EQ(WindowsDirectory(), windir);
    EXPECT_TRUE(fs::is_directory(windir));
}

} // namespace
} // namespace oriel
