// The current drive and directory of the path layer, full DOS paths, and directory listings.
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "platform/dos_path_current.h"
#include "platform/dos_path_search.h"
#include "platform/exceptions.h"
#include "support/current_directory.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace oriel {
namespace {

namespace fs = std::filesystem;

// Maps two scratch trees as drives: D: with Src/Lib and E: with Work. Tests need both, because
// each drive remembers its own directory while one drive at a time is current.
class DosCurrentDirectoryTest : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(d_.Path() / "Src" / "Lib");
        fs::create_directories(e_.Path() / "Work");
        DriveTable::Set('D', d_.Path().string());
        DriveTable::Set('E', e_.Path().string());
    }
    void TearDown() override { DriveTable::Reset(); }

    test::TempDirectory d_;
    test::TempDirectory e_;
    // Declared after the two trees, so it is destroyed before them; the tests move the process's
    // own working directory into those trees.
    test::CurrentDirectory current_{fs::current_path()};
};

TEST_F(DosCurrentDirectoryTest, EachDriveKeepsItsCurrentDirectory) {
    ChDir("d:\\src\\lib");
    EXPECT_EQ(GetCurrentDir(), "D:\\Src\\Lib");
    EXPECT_TRUE(fs::equivalent(fs::current_path(), d_.Path() / "Src" / "Lib"));
    // No ChDir has touched E: yet, so its remembered directory is the root.
    EXPECT_EQ(GetDriveDir('e'), "E:\\");
    ChDir("E:\\WORK");
    // A drive left behind gives back the text ChDir received, lower case included, whereas
    // GetCurrentDir reports the spelling on disk.
    EXPECT_EQ(GetDriveDir('d'), "d:\\src\\lib");
    ChDrive('d');
    EXPECT_TRUE(fs::equivalent(fs::current_path(), d_.Path() / "Src" / "Lib"));
    EXPECT_EQ(GetCurrentDir(), "D:\\Src\\Lib");
    // The three failing calls throw and must leave drive and directory as they were, which the
    // last expectation checks.
    EXPECT_THROW(ChDir("D:\\NOWHERE"), EInOutError);
    EXPECT_THROW(ChDir(""), EInOutError);
    EXPECT_THROW(ChDrive('q'), EInOutError);
    EXPECT_EQ(GetCurrentDir(), "D:\\Src\\Lib");
}

// The drive letter and the names keep the case they were given in.
TEST_F(DosCurrentDirectoryTest, ExpandFileNameResolvesAgainstTheCurrentDirectories) {
    // E: is visited first, so D: ends up current while E: still remembers Work. That is why
    // "e:x.pas" expands to "e:\Work\x.pas". From D:\Src, climbing three levels stops at the root
    // and gives "D:\a".
    ChDir("E:\\Work");
    ChDir("D:\\Src");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"lib\\x.pas", "D:\\Src\\lib\\x.pas"},
        {"..\\..\\..\\a", "D:\\a"},
        {".\\lib\\.\\", "D:\\Src\\lib"},
        {"e:x.pas", "e:\\Work\\x.pas"},
        {"e:\\", "e:\\"},
        {"E:\\Work\\..", "E:\\"},
        {"d:", "d:\\Src"},
        {d_.File("Src/Lib"), "D:\\Src\\Lib"},
    };
    for (const auto& [path, full] : cases)
        EXPECT_EQ(ExpandFileName(path), full) << path;
    EXPECT_EQ(DosPathOf(e_.File("Work/x")), "E:\\Work\\x");
    EXPECT_EQ(DosPathOf(e_.Path().string()), "E:\\");
}

// The mask must cover the whole name, which rules out c.bmpx, and dir.bmp is left out for being a
// directory.
TEST_F(DosCurrentDirectoryTest, ListingsGiveSubdirectoriesAndFilesByMask) {
    ReplaceFileAtomically(d_.File("Src/a.BMP"), "");
    ReplaceFileAtomically(d_.File("Src/b.bmp"), "");
    ReplaceFileAtomically(d_.File("Src/c.bmpx"), "");
    fs::create_directories(d_.Path() / "Src" / "dir.bmp");
    EXPECT_EQ(MatchingFileNames("D:\\SRC", "*.bmp"), (std::vector<std::string>{"a.BMP", "b.bmp"}));
    std::vector<std::string> directories = SubdirectoryNames("d:\\src");
    // Sorted here so the test does not depend on the order SubdirectoryNames returns; capitals
    // come first in byte order, hence "Lib" before "dir.bmp".
    std::sort(directories.begin(), directories.end());
    EXPECT_EQ(directories, (std::vector<std::string>{"Lib", "dir.bmp"}));
    EXPECT_TRUE(SubdirectoryNames("Q:\\").empty());
    EXPECT_TRUE(MatchesMask("LOGO.Bmp", "*.bmp"));
    EXPECT_TRUE(MatchesMask("ab.c", "a?.*"));
    EXPECT_FALSE(MatchesMask("abc", "a?"));
    EXPECT_EQ(DriveTable::Letters().find('D') != std::string::npos, true);
}

} // namespace
} // namespace oriel
