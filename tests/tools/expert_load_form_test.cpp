// The dynamic expert loader's dialog: its controls, the *.DLL file list, the directory tree,
// the drive list and the Load button that follows the selection.
#include "platform/dos_file.h"
#include "platform/dos_path.h"
#include "support/current_directory.h"
#include "support/keyboard.h"
#include "support/recording_driver.h"
#include "support/temp_directory.h"
#include "tools/expert_load_form.h"
#include "tools/loader_directories.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace oriel::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory with three matching files (a.DLL, B.dll, D.Dll), entries that must
// not be listed, and three subdirectories, one of which holds a library of its own.
class ExpertLoadFormTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(work_.Path().empty());
        // This must exist before the loop writes sub/E.DLL into it.
        fs::create_directory(work_.File("sub"));
        // The name DLL has no extension and notes.txt has another one, so both check that the
        // *.DLL mask leaves them out.
        for (const char* name : {"B.dll", "a.DLL", "notes.txt", "D.Dll", "sub/E.DLL", "DLL"})
            ReplaceFileAtomically(work_.File(name), "");
        // A directory whose name fits the mask: it belongs in the tree and not in the file list.
        fs::create_directory(work_.File("plain.dll"));
        fs::create_directory(work_.File("Other"));
    }
    // The drive table outlives the fixture, and a test may have pointed a drive into work_, which
    // is removed after this.
    void TearDown() override { DriveTable::Reset(); }

    // Keeps the order of the list, so comparisons also check the sorting.
    static QStringList Items(const QListWidget* list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }

    // The directory tree's items, depth first, each indented by its depth.
    static QStringList Tree(const QTreeWidget* tree) {
        QStringList items;
        // A std::function rather than auto, because the lambda calls itself by name. An item at
        // depth 2 gets four spaces.
        std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item,
                                                                    int depth) {
            items << QString(depth * 2, QLatin1Char(' ')) + item->text(0);
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i), 0);
        return items;
    }

    // Searches all levels for the exact text and returns the first match, or null, which callers
    // must check before they use the item.
    static QTreeWidgetItem* TreeItem(QTreeWidget* tree, const QString& text) {
        const QList<QTreeWidgetItem*> found =
            tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.front();
    }

    TempDirectory work_;
    RecordingDriver ui_;
};

TEST_F(ExpertLoadFormTest, TheDialogOpensOnTheCurrentDirectoryWithLoadDisabled) {
    // The form is given no directory, so it takes the current one; this has to be in place before
    // the form is constructed.
    const CurrentDirectory current(work_.Path());
    TExpertLoadForm form;
    EXPECT_EQ(form.windowTitle(), "Dynamic Expert Loader");
    EXPECT_EQ(form.HelpContext(), 3);
    EXPECT_EQ(form.Directory(), DosDirectoryOf(fs::current_path().string()));
    EXPECT_EQ(form.focusWidget(), form.DirectoryListBox1);
    EXPECT_EQ(form.OkButton->objectName(), "OkButton");
    EXPECT_EQ(form.OkButton->text(), "&Load");
    EXPECT_FALSE(form.OkButton->isEnabled());
    EXPECT_FALSE(form.Image1->pixmap().isNull());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    // Load is the only button.
    EXPECT_EQ(form.findChildren<QPushButton*>().size(), 1);
    // The mask ignores case; directories and other files are not listed.
    EXPECT_EQ(Items(form.FileListBox1), (QStringList{"a.DLL", "B.dll", "D.Dll"}));
    EXPECT_TRUE(form.FileName().Empty());
    // The root, the directories down to this one, then its subdirectories.
    const QStringList tree = Tree(form.DirectoryListBox1);
    // The least possible tree is one root with the three subdirectories below it.
    ASSERT_GE(tree.size(), 4);
    // The subdirectories are the last three items, one level below the chain that leads to them.
    // For Z:\, tmp and the work directory the tree has 6 items, so they stand at depth 3 and are
    // indented by 2 * (6 - 3) = 6 spaces.
    const QString below(2 * (tree.size() - 3), QLatin1Char(' '));
    EXPECT_EQ(tree.last(3), (QStringList{below + "Other", below + "plain.dll", below + "sub"}));
    EXPECT_EQ(form.DirectoryListBox1->currentItem()->text(0),
              QString::fromStdString(work_.Path().filename().string()));
}

TEST_F(ExpertLoadFormTest, LoadFollowsTheSelectionAlsoAfterTheDirectoryChanges) {
    TExpertLoadForm form;
    form.SetDirectory(DosDirectoryOf(work_.Path().string()));
    form.show();
    // Item views take mouse events on their viewport, and the item's rectangle is in its
    // coordinates. Row 1 is B.dll.
    QTest::mouseClick(form.FileListBox1->viewport(), Qt::LeftButton, {},
                      form.FileListBox1->visualItemRect(form.FileListBox1->item(1)).center());
    EXPECT_TRUE(form.OkButton->isEnabled());
    EXPECT_EQ(form.FileName(), InDirectory(form.Directory(), "B.dll"));
    // The current row remains after this; only the selection goes, and Load must follow the
    // selection.
    form.FileListBox1->clearSelection();
    EXPECT_FALSE(form.OkButton->isEnabled());
    form.FileListBox1->setCurrentRow(0);
    EXPECT_TRUE(form.OkButton->isEnabled());

    // A double click opens the subdirectory: its files, none selected.
    QTreeWidgetItem* sub = TreeItem(form.DirectoryListBox1, "sub");
    ASSERT_NE(sub, nullptr);
    // The signal is emitted directly in place of a double click, so the test does not depend on
    // where the item is drawn.
    emit form.DirectoryListBox1->itemActivated(sub, 0);
    EXPECT_EQ(form.Directory(), InDirectory(DosDirectoryOf(work_.Path().string()), "sub"));
    EXPECT_EQ(Items(form.FileListBox1), QStringList{"E.DLL"});
    EXPECT_FALSE(form.OkButton->isEnabled());
    EXPECT_TRUE(form.FileName().Empty());
    form.FileListBox1->setCurrentRow(0);
    EXPECT_EQ(form.FileName(), InDirectory(form.Directory(), "E.DLL"));

    // And back up through the tree.
    QTreeWidgetItem* up =
        TreeItem(form.DirectoryListBox1, QString::fromStdString(work_.Path().filename().string()));
    ASSERT_NE(up, nullptr);
    emit form.DirectoryListBox1->itemActivated(up, 0);
    EXPECT_EQ(Items(form.FileListBox1), (QStringList{"a.DLL", "B.dll", "D.Dll"}));
    EXPECT_FALSE(form.OkButton->isEnabled());
}

// The drive list holds the drive table's drives; choosing one opens its root.
TEST_F(ExpertLoadFormTest, ChoosingADriveOpensItsRoot) {
    // The drive's root is sub, which has no directories and one library, hence the single tree
    // item and the single file expected below.
    DriveTable::Set('D', work_.File("sub"));
    TExpertLoadForm form;
    const int d = form.DriveComboBox1->findText("d:");
    ASSERT_GE(d, 0);
    // This test sets only D, so z: comes from the table itself.
    EXPECT_GE(form.DriveComboBox1->findText("z:"), 0);
    form.DriveComboBox1->setCurrentIndex(d);
    // Qt emits activated only for a choice the user makes, not for setCurrentIndex, so the test
    // sends it itself.
    emit form.DriveComboBox1->activated(d);
    EXPECT_EQ(form.Directory(), "D:\\");
    EXPECT_EQ(Tree(form.DirectoryListBox1), QStringList{"D:\\"});
    EXPECT_EQ(Items(form.FileListBox1), QStringList{"E.DLL"});
    form.FileListBox1->setCurrentRow(0);
    EXPECT_EQ(form.FileName(), "D:\\E.DLL");

    // Opening a directory elsewhere shows its drive.
    form.SetDirectory(DosDirectoryOf(work_.Path().string()));
    // ShortString counts its characters from 1, so this is the drive letter: Z:\tmp gives z:.
    EXPECT_EQ(form.DriveComboBox1->currentText(),
              QString(QChar(form.Directory()[1])).toLower() + ":");
}

// There is no Cancel button: Esc, as the close box, ends the dialog without OK.
TEST_F(ExpertLoadFormTest, OnlyLoadEndsTheDialogWithOk) {
    const CurrentDirectory current(work_.Path());
    // The driver calls OnModal while ShowModal runs, and the callback plays the user; it must end
    // the dialog. Each form below gets the callback set last before its ShowModal.
    ui_.OnModal = [](TForm& form) {
        ASSERT_TRUE(Activate(form));
        PressKey(form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    };
    TExpertLoadForm escaped;
    EXPECT_NE(escaped.ShowModal(), mrOk);
    EXPECT_EQ(escaped.FileName(), "");
    ui_.OnModal = [](TForm& form) { form.close(); };
    TExpertLoadForm closed;
    EXPECT_NE(closed.ShowModal(), mrOk);

    ui_.OnModal = [](TForm& form) {
        auto& loader = static_cast<TExpertLoadForm&>(form);
        // Row 2 is D.Dll, and selecting it enables Load, without which the click would do nothing.
        loader.FileListBox1->setCurrentRow(2);
        loader.OkButton->click();
    };
    TExpertLoadForm loaded;
    EXPECT_EQ(loaded.ShowModal(), mrOk);
    EXPECT_EQ(loaded.FileName(), InDirectory(DosDirectoryOf(work_.Path().string()), "D.Dll"));
    // F1 opens the dialog's help page.
    QTest::keyClick(&loaded, Qt::Key_F1);
    ASSERT_EQ(ui_.helpRequests.size(), 1u);
    EXPECT_EQ(ui_.helpRequests[0].context, 3);
}

// Drives are picked by the directory that holds the path most closely.
TEST(LoaderDirectoriesTest, ADirectoryIsNamedOnTheDriveThatHoldsItMostClosely) {
    // Both drives hold /usr/share/doc, and F wins as the longer match, leaving only doc to name.
    // /usr/lib lies under E alone.
    DriveTable::Set('E', "/usr");
    DriveTable::Set('F', "/usr/share");
    EXPECT_EQ(DosDirectoryOf("/usr/share/doc"), "F:\\doc");
    EXPECT_EQ(DosDirectoryOf("/usr/lib/"), "E:\\lib");
    // A drive's own directory keeps the backslash after the colon.
    EXPECT_EQ(DosDirectoryOf("/usr"), "E:\\");
    // /usrx begins with the letters of /usr but is another directory, so whole path components
    // must match; it falls to Z, which stands for the root.
    EXPECT_EQ(DosDirectoryOf("/usrx/y"), "Z:\\usrx\\y");
    // The chain runs from the drive's root down to the directory itself, each entry a full path; a
    // root alone gives one entry.
    EXPECT_EQ(DirectoryChain("F:\\doc\\x"),
              (std::vector<ShortString>{"F:\\", "F:\\doc", "F:\\doc\\x"}));
    EXPECT_EQ(DirectoryChain("F:\\"), std::vector<ShortString>{"F:\\"});
    // The root already ends in a backslash, so none is added; F:\doc needs one.
    EXPECT_EQ(InDirectory("F:\\", "A.DLL"), "F:\\A.DLL");
    EXPECT_EQ(InDirectory("F:\\doc", "A.DLL"), "F:\\doc\\A.DLL");
    // This test has no fixture to reset the drives, so it does so itself.
    DriveTable::Reset();
}

} // namespace
} // namespace oriel::test
