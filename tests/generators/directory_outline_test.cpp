// The directory outline on a tree the test makes, shown as drive T: (and U:) of the drive
// table: sorted insertion, lazy reading, the text cases, the drive and directory setters and
// the selection by the user.
#include "splash_test_support.h"

#include "generators/directory_outline.h"
#include "platform/dos_path.h"
#include "platform/dos_path_current.h"
#include "support/current_directory.h"
#include "support/temp_directory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace oriel::splash_test {
namespace {

using test::CurrentDirectory;
using test::TempDirectory;

namespace fs = std::filesystem;

// Inserts the names one by one, as BuildOneLevel reads them.
std::vector<std::string> InsertedInOrder(const std::vector<std::string>& names) {
    std::vector<std::string> children;
    for (const std::string& name : names)
        children.insert(children.begin() +
                            static_cast<std::ptrdiff_t>(SortedInsertionIndex(children, name)),
                        name);
    return children;
}

TEST(SortedInsertionTest, NamesReadInAnyOrderEndInByteOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> read;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"ascending", {"a", "b", "c", "d", "e", "f"}, {"a", "b", "c", "d", "e", "f"}},
        {"descending", {"f", "e", "d", "c", "b", "a"}, {"a", "b", "c", "d", "e", "f"}},
        {"shuffled",
         {"delphi", "bin", "windows", "apps", "temp", "games", "dos", "work"},
         {"apps", "bin", "delphi", "dos", "games", "temp", "windows", "work"}},
        {"equal prefixes",
         {"abc", "a", "abd", "ab", "b", "abcd"},
         {"a", "ab", "abc", "abcd", "abd", "b"}},
        {"digits, capitals, _ and letters by byte",
         {"a", "_x", "Z", "9", "0", "\xE9t\xE9", "z"},
         {"0", "9", "Z", "_x", "a", "z", "\xE9t\xE9"}},
        {"one name twice", {"b", "a", "b"}, {"a", "b", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InsertedInOrder(c.read), c.shown);
    }
}

// Not greater than the first goes first, not less than the last goes last, an equal middle
// name goes before its equal.
TEST(SortedInsertionTest, TheBisectionFindsTheChildToGoBefore) {
    const std::vector<std::string> children = {"b", "d", "f", "h", "j"};
    const std::vector<std::pair<std::string, std::size_t>> cases = {
        {"a", 0}, {"b", 0}, {"c", 1}, {"d", 1}, {"e", 2}, {"f", 2},
        {"g", 3}, {"i", 4}, {"j", 5}, {"k", 5}, {"ba", 1}};
    for (const auto& [name, index] : cases)
        EXPECT_EQ(SortedInsertionIndex(children, name), index) << name;
    EXPECT_EQ(SortedInsertionIndex({}, "x"), 0u);
    EXPECT_EQ(SortedInsertionIndex({"m", "p"}, "n"), 1u);
}

std::vector<std::string> ChildNames(const QTreeWidgetItem* item) {
    std::vector<std::string> names;
    for (int i = 0; i < item->childCount(); ++i)
        names.push_back(TBDirectoryOutline::ItemName(item->child(i)));
    return names;
}

QTreeWidgetItem* Child(const QTreeWidgetItem* item, const std::string& name) {
    for (int i = 0; i < item->childCount(); ++i)
        if (TBDirectoryOutline::ItemName(item->child(i)) == name)
            return item->child(i);
    return nullptr;
}

class DirectoryOutlineTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tree_.Path().empty());
        MakeDirectories(tree_.Path(), {"Windows/System", "Windows/Fonts", "apps/tools", "Zeta",
                                       "_under", "9nine", ".hidden/inner"});
        ReplaceFileAtomically(tree_.File("notadir.txt"), "x");
        MakeDirectories(other_.Path(), {"Data"});
        DriveTable::Set('T', tree_.Path().string());
        DriveTable::Set('U', other_.Path().string());
        ChDir("T:\\Windows\\System");
    }
    void TearDown() override { DriveTable::Reset(); }

    // The outline as the dialog shows it, counting its OnChange calls.
    void Create() {
        outline_.OnChange = [this](TBDirectoryOutline&) { ++changes_; };
        outline_.HandleNeeded();
    }
    QTreeWidgetItem* Root() const { return outline_.topLevelItem(0); }
    fs::path Cwd() const { return fs::current_path(); }

    TempDirectory tree_;
    TempDirectory other_;
    CurrentDirectory current_{fs::current_path()};
    TBDirectoryOutline outline_;
    int changes_ = 0;
};

TEST_F(DirectoryOutlineTest, ShowsTheCurrentDirectoryLowerCasedAndReadsOnlyItsWay) {
    Create();
    EXPECT_EQ(outline_.Drive(), 't');
    EXPECT_EQ(outline_.Directory(), "t:\\windows\\system");
    EXPECT_EQ(changes_, 1);
    ASSERT_EQ(outline_.topLevelItemCount(), 1);
    EXPECT_EQ(TBDirectoryOutline::ItemName(Root()), "t:");
    // No ".hidden", no file; digits before "_" before small letters.
    EXPECT_EQ(ChildNames(Root()),
              (std::vector<std::string>{"9nine", "_under", "apps", "windows", "zeta"}));
    QTreeWidgetItem* windows = Child(Root(), "windows");
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(ChildNames(windows), (std::vector<std::string>{"fonts", "system"}));
    QTreeWidgetItem* system = Child(windows, "system");
    EXPECT_EQ(outline_.currentItem(), system);
    EXPECT_EQ(TBDirectoryOutline::FullPath(system), "t:\\windows\\system");
    // Only the way to the directory is read.
    EXPECT_TRUE(TBDirectoryOutline::ChildrenRead(Root()));
    EXPECT_TRUE(TBDirectoryOutline::ChildrenRead(windows));
    EXPECT_FALSE(TBDirectoryOutline::ChildrenRead(system));
    EXPECT_FALSE(TBDirectoryOutline::ChildrenRead(Child(Root(), "apps")));
    EXPECT_EQ(Child(Root(), "apps")->childCount(), 0);
    // Expanding reads the item.
    outline_.Expand(Child(Root(), "apps"));
    EXPECT_EQ(ChildNames(Child(Root(), "apps")), std::vector<std::string>{"tools"});
}

TEST_F(DirectoryOutlineTest, TextCaseRecasesEveryNameAndPath) {
    Create();
    outline_.SetTextCase(TTextCase::tcUpperCase);
    EXPECT_EQ(outline_.Directory(), "T:\\WINDOWS\\SYSTEM");
    EXPECT_EQ(TBDirectoryOutline::ItemName(Root()), "T:");
    EXPECT_EQ(ChildNames(Root()),
              (std::vector<std::string>{"9NINE", "APPS", "WINDOWS", "ZETA", "_UNDER"}));
    EXPECT_EQ(TBDirectoryOutline::FullPath(outline_.currentItem()), "T:\\WINDOWS\\SYSTEM");

    outline_.SetTextCase(TTextCase::tcAsIs);
    EXPECT_EQ(outline_.Directory(), "T:\\Windows\\System");
    EXPECT_EQ(ChildNames(Root()),
              (std::vector<std::string>{"9nine", "Windows", "Zeta", "_under", "apps"}));
    EXPECT_EQ(TBDirectoryOutline::FullPath(outline_.currentItem()), "T:\\Windows\\System");

    outline_.SetTextCase(TTextCase::tcLowerCase);
    EXPECT_EQ(outline_.Directory(), "t:\\windows\\system");
    EXPECT_EQ(changes_, 4);
    // The lower-cased path still names the real directory.
    EXPECT_TRUE(fs::equivalent(Cwd(), tree_.Path() / "Windows" / "System"));
}

TEST_F(DirectoryOutlineTest, TheSameDriveInTheOtherCaseChangesNothing) {
    Create();
    const QTreeWidgetItem* root = Root();
    outline_.SetDrive('T');
    outline_.SetDrive('t');
    outline_.SetDrive('1');
    EXPECT_EQ(Root(), root);
    EXPECT_EQ(outline_.Directory(), "t:\\windows\\system");
    EXPECT_EQ(changes_, 1);
}

TEST_F(DirectoryOutlineTest, AnotherDriveShowsItsTreeAndItsCurrentDirectory) {
    Create();
    outline_.SetDrive('u');
    EXPECT_EQ(outline_.Drive(), 'u');
    EXPECT_EQ(outline_.Directory(), "u:\\");
    EXPECT_EQ(TBDirectoryOutline::ItemName(Root()), "u:");
    EXPECT_EQ(outline_.currentItem(), Root());
    // The root directory is selected, not expanded: its children wait until it is.
    EXPECT_FALSE(TBDirectoryOutline::ChildrenRead(Root()));
    outline_.Expand(Root());
    EXPECT_EQ(ChildNames(Root()), std::vector<std::string>{"data"});
    EXPECT_TRUE(fs::equivalent(Cwd(), other_.Path()));
    EXPECT_EQ(changes_, 2);
    // Back on T: its own current directory is shown again.
    outline_.SetDrive('t');
    EXPECT_EQ(outline_.Directory(), "t:\\windows\\system");
    // A directory on the other drive moves there.
    outline_.SetDirectory("U:\\DATA");
    EXPECT_EQ(outline_.Directory(), "u:\\data");
    EXPECT_TRUE(fs::equivalent(Cwd(), other_.Path() / "Data"));
}

TEST_F(DirectoryOutlineTest, ARootPathKeepsItsBackslash) {
    Create();
    outline_.SetDirectory("t:\\");
    EXPECT_EQ(outline_.Directory(), "t:\\");
    EXPECT_EQ(outline_.currentItem(), Root());
    EXPECT_TRUE(fs::equivalent(Cwd(), tree_.Path()));
    outline_.SetDirectory("T:\\APPS\\TOOLS\\");
    EXPECT_EQ(outline_.Directory(), "t:\\apps\\tools");
    outline_.SetDirectory("");
    EXPECT_EQ(outline_.Directory(), "t:\\apps\\tools");
    EXPECT_EQ(changes_, 3);
}

// The user's selection: one OnChange, the current directory follows.
TEST_F(DirectoryOutlineTest, SelectingAnItemMakesItCurrentAndFiresOnChangeOnce) {
    Create();
    changes_ = 0;
    outline_.setCurrentItem(Child(Root(), "apps"));
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(outline_.Directory(), "t:\\apps");
    EXPECT_TRUE(fs::equivalent(Cwd(), tree_.Path() / "apps"));
    outline_.setCurrentItem(Root());
    EXPECT_EQ(changes_, 2);
    EXPECT_EQ(outline_.Directory(), "t:\\");
    EXPECT_TRUE(fs::equivalent(Cwd(), tree_.Path()));
}

// A hidden directory is never shown, so the way to it fails; the tree is read whole below an
// item without reading an item twice.
TEST_F(DirectoryOutlineTest, HiddenDirectoriesCannotBeWalkedTo) {
    Create();
    EXPECT_THROW(outline_.SetDirectory("t:\\.hidden"), Exception);
    outline_.BuildSubTree(Root());
    EXPECT_EQ(ChildNames(Root()),
              (std::vector<std::string>{"9nine", "_under", "apps", "windows", "zeta"}));
    EXPECT_EQ(ChildNames(Child(Root(), "windows")), (std::vector<std::string>{"fonts", "system"}));
    EXPECT_TRUE(TBDirectoryOutline::ChildrenRead(Child(Child(Root(), "apps"), "tools")));
}

// Names longer than DOS's 12 characters and paths longer than its 79 stay whole.
TEST_F(DirectoryOutlineTest, LongNamesAndPathsAreNotCut) {
    const std::string longName = "a directory with a long name";
    fs::path deep = tree_.Path();
    std::string expected = "t:";
    for (int i = 0; i < 4; ++i) {
        deep /= longName;
        expected += "\\" + longName;
    }
    fs::create_directories(deep);
    Create();
    outline_.SetDirectory(expected);
    EXPECT_EQ(outline_.Directory(), expected);
    EXPECT_GT(expected.size(), 79u);
    EXPECT_TRUE(fs::equivalent(Cwd(), deep));
}

} // namespace
} // namespace oriel::splash_test
