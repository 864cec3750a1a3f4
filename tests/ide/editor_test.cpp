// The editor's Edit menu, Save As and the Recent Projects list of the File menu.
#include "ide/ide_host.h"
#include "ide/main_window.h"
#include "ide_fixture.h"
#include "platform/exceptions.h"
#include "platform/forms.h"
#include "support/current_directory.h"
#include "support/recording_driver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace oriel::ide::test {
namespace {

// The search goes by object name, not by the caption shown, and gives null when there is no such
// menu.
QMenu* MenuNamed(const MainWindow& window, const char* name) {
    return window.menuBar()->findChild<QMenu*>(name);
}

// Picks the item as the user would; fails the test when the menu has none of that caption.
void Pick(const MainWindow& window, const char* menu, const QString& caption) {
    // A failed ASSERT leaves only this helper, so the calling test runs on. Captions are compared
    // with their "&" mark and dots, as in "&Go to Line...".
    QMenu* items = MenuNamed(window, menu);
    ASSERT_NE(items, nullptr) << menu;
    for (QAction* action : items->actions())
        if (action->text() == caption) {
            // The handler runs before trigger returns, including a dialog answered through
            // ui.OnModal, so a test can check the outcome right after Pick.
            action->trigger();
            return;
        }
    ADD_FAILURE() << menu << " has no item " << caption.toStdString();
}

QStringList Captions(const QMenu* menu) {
    QStringList captions;
    for (const QAction* action : menu->actions())
        captions << action->text();
    return captions;
}

// The sample project with GREETING.PAS on the page in front.
struct EditorFixture : ::testing::Test {
    // Members are built in this order and destroyed in reverse: the window goes before the host it
    // refers to, and the temporary directory outlives both. pages must follow window, because it
    // is looked up in it.
    TempDirectory work;
    const oriel::test::CurrentDirectory current{std::filesystem::current_path()};
    oriel::test::RecordingDriver ui;
    IdeHost host;
    MainWindow window{host};
    QTabWidget* pages = window.findChild<QTabWidget*>("Editor");
    std::string greeting = work.File("demo/GREETING.PAS");

    QPlainTextEdit* OpenGreeting() {
        // This copies the sample project into the work directory, which is what puts a file at the
        // path in greeting. The checks are EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(host.CurrentWorkspace().LoadProjectFrom(CopySampleProject(work)));
        EXPECT_TRUE(host.CurrentWorkspace().LoadFileInEditor(greeting));
        // The cast is unchecked: it relies on the page in front being a plain text editor, as it
        // is once the file has been loaded.
        return static_cast<QPlainTextEdit*>(pages->currentWidget());
    }
    QString Title() const { return pages->tabText(pages->currentIndex()); }
};

using EditMenu = EditorFixture;

TEST_F(EditMenu, TheModifiedMarkFollowsTheTextBackToItsSavedState) {
    QPlainTextEdit* editor = OpenGreeting();
    editor->moveCursor(QTextCursor::End);
    // The two insertions must stay separate undo steps: after one undo the text still differs from
    // the file, after the second it does not.
    editor->insertPlainText("{ one }\n");
    editor->insertPlainText("{ two }\n");
    EXPECT_EQ(Title(), "GREETING.PAS *");
    Pick(window, "EditMenu", "&Undo");
    EXPECT_EQ(Title(), "GREETING.PAS *");
    Pick(window, "EditMenu", "&Undo");
    EXPECT_EQ(Title(), "GREETING.PAS");
    EXPECT_TRUE(host.CurrentWorkspace().OpenDocuments().Modified().empty());
    Pick(window, "EditMenu", "&Redo");
    EXPECT_EQ(Title(), "GREETING.PAS *");

    // After a save, the saved text is the one the mark is measured against.
    Pick(window, "FileMenu", "&Save");
    EXPECT_EQ(Title(), "GREETING.PAS");
    // Undo now returns to the text first loaded, yet the mark appears, because the file has held
    // "{ one }" since the save.
    Pick(window, "EditMenu", "&Undo");
    EXPECT_EQ(Title(), "GREETING.PAS *");
    Pick(window, "EditMenu", "&Redo");
    EXPECT_EQ(Title(), "GREETING.PAS");
    // The editor's "\n" is written as CR LF. "{ two }" is absent because it was undone and not
    // redone before the save.
    EXPECT_TRUE(ReadFile(greeting).ends_with("end.\r\n{ one }\r\n"));
}

TEST_F(EditMenu, CutAndPasteMoveTheSelection) {
    QPlainTextEdit* editor = OpenGreeting();
    // A new cursor stands at the start of the document, so moving to the word's end with the
    // anchor kept selects "unit".
    QTextCursor firstWord(editor->document());
    firstWord.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    editor->setTextCursor(firstWord);
    Pick(window, "EditMenu", "Cu&t");
    EXPECT_TRUE(editor->toPlainText().startsWith(" Greeting;"));
    editor->moveCursor(QTextCursor::End);
    Pick(window, "EditMenu", "&Paste");
    // The text ended with a line end, so the pasted word stands alone on the last line.
    EXPECT_TRUE(editor->toPlainText().endsWith("end.\nunit"));
    EXPECT_EQ(Title(), "GREETING.PAS *");
}

TEST_F(EditMenu, GoToLineMovesTheCursorToTheLinesStartAndRefusesLinesNotThere) {
    QPlainTextEdit* editor = OpenGreeting();
    const int lines = editor->blockCount();
    std::string answer;
    // The answer is captured by reference, so this one handler types whatever the test has put
    // there before each Pick.
    ui.OnModal = [&](TForm& form) {
        form.Control<QLineEdit>("LineNumber")->setText(QString::fromStdString(answer));
        form.Control<QPushButton>("Ok")->click();
    };
    answer = "9";
    Pick(window, "EditMenu", "&Go to Line...");
    ASSERT_EQ(ui.modalForms.size(), 1u);
    EXPECT_EQ(ui.modalForms[0].name, "GoToLineForm");
    EXPECT_EQ(editor->textCursor().blockNumber(), 8);
    EXPECT_TRUE(editor->textCursor().atBlockStart());
    EXPECT_TRUE(ui.messages.empty());

    for (const std::string& bad :
         std::vector<std::string>{"0", std::to_string(lines + 1), "nine", ""}) {
        answer = bad;
        Pick(window, "EditMenu", "&Go to Line...");
        EXPECT_EQ(editor->textCursor().blockNumber(), 8) << bad;
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().text,
                  "Line number must be between 1 and " + std::to_string(lines) + ".");
        EXPECT_EQ(ui.messages.back().type, TMsgDlgType::Error);
    }
}

TEST_F(EditMenu, FindAndFindNextSelectEachPlaceAndStartOverAfterTheLast) {
    QPlainTextEdit* editor = OpenGreeting();
    ui.OnModal = [](TForm& form) {
        form.Control<QLineEdit>("FindText")->setText("greetingtext");
        form.Control<QPushButton>("Ok")->click();
    };
    auto line = [&] { return editor->textCursor().blockNumber(); };
    Pick(window, "EditMenu", "&Find...");
    EXPECT_EQ(editor->textCursor().selectedText(), "GreetingText");
    // The search ignores case unless told otherwise, so "greetingtext" finds "GreetingText". It
    // stands in blocks 4 and 8, and the third search therefore comes back to 4.
    EXPECT_EQ(line(), 4);
    Pick(window, "EditMenu", "Find &Next");
    EXPECT_EQ(line(), 8);
    Pick(window, "EditMenu", "Find &Next");
    EXPECT_EQ(line(), 4);
    // Find Next reuses the text of the last search and opens no form of its own.
    EXPECT_EQ(ui.modalForms.size(), 1u);
    EXPECT_TRUE(ui.messages.empty());

    // With the case to match, the text is nowhere: the cursor stays and the user is told.
    ui.OnModal = [](TForm& form) {
        // The form opens with the last text searched for already filled in.
        EXPECT_EQ(form.Control<QLineEdit>("FindText")->text(), "greetingtext");
        form.Control<QCheckBox>("MatchCase")->setChecked(true);
        form.Control<QPushButton>("Ok")->click();
    };
    Pick(window, "EditMenu", "&Find...");
    EXPECT_EQ(line(), 4);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Search string 'greetingtext' not found");

    // Cancel searches for nothing.
    ui.OnModal = [](TForm& form) { form.Control<QPushButton>("Cancel")->click(); };
    Pick(window, "EditMenu", "&Find...");
    // The count is still the one from the failed search: Cancel adds no "not found" message.
    EXPECT_EQ(ui.messages.size(), 1u);
}

using SaveAs = EditorFixture;

TEST_F(SaveAs, WritesTheNewFileAndThePageShowsIt) {
    QPlainTextEdit* editor = OpenGreeting();
    editor->moveCursor(QTextCursor::End);
    editor->insertPlainText("{ copy }\n");
    const std::string copy = work.File("demo/COPY.PAS");
    // The answer is queued before the menu item is picked, because the dialog is answered while
    // Pick is still running.
    ui.fileAnswers.push_back(copy);
    Pick(window, "FileMenu", "Save &As...");

    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(ui.fileRequests[0].title.Str(), "Save As");
    EXPECT_EQ(ui.fileRequests[0].fileName.Str(), "GREETING.PAS");
    EXPECT_TRUE(ReadFile(copy).ends_with("end.\r\n{ copy }\r\n"));
    // The unsaved "{ copy }" went to the new file alone; the old file keeps the text it had on
    // disk.
    EXPECT_TRUE(ReadFile(greeting).ends_with("end.\r\n"));
    EXPECT_EQ(Title(), "COPY.PAS");
    EXPECT_EQ(pages->tabToolTip(pages->currentIndex()).toStdString(), copy);
    EXPECT_TRUE(host.CurrentWorkspace().FileIsOpen(copy));
    EXPECT_FALSE(host.CurrentWorkspace().FileIsOpen(greeting));

    // The page's file is the new one from now on.
    editor->insertPlainText("{ more }\n");
    Pick(window, "FileMenu", "&Save");
    // The cursor was left after "{ copy }", so the next insertion follows it, and the plain Save
    // must ask for no name.
    EXPECT_TRUE(ReadFile(copy).ends_with("{ copy }\r\n{ more }\r\n"));
    EXPECT_TRUE(ReadFile(greeting).ends_with("end.\r\n"));
}

TEST_F(SaveAs, ANameOpenOnAnotherPageOrWithoutDirectoryWritesNothing) {
    QPlainTextEdit* editor = OpenGreeting();
    // The insertion makes the page modified, so the star in the title later shows that the refused
    // save did not count as one.
    editor->insertPlainText("{ first }\n");
    const std::string project = ReadFile(work.File("demo/DEMO.DPR"));
    // The project file is open as DEMO.DPR. The lower-case spelling must be recognised as the same
    // file, or its text would be replaced by that of GREETING.PAS.
    ui.fileAnswers.push_back(work.File("demo/demo.dpr"));
    Pick(window, "FileMenu", "Save &As...");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Cannot save as " + work.File("demo/demo.dpr") +
                                       ": the file is open on another page.");
    // The text read before the attempt proves that the other page's file was left alone.
    EXPECT_EQ(ReadFile(work.File("demo/DEMO.DPR")), project);
    EXPECT_EQ(Title(), "GREETING.PAS *");

    // A directory that does not exist is refused by the dialog itself.
    ui.fileAnswers.push_back(work.File("nowhere/COPY.PAS"));
    Pick(window, "FileMenu", "Save &As...");
    EXPECT_EQ(ui.fileRefusals.size(), 1u);
    // The refusal also leaves no directory behind: a missing one is not created to make the name
    // valid.
    EXPECT_FALSE(std::filesystem::exists(work.File("nowhere")));
    EXPECT_EQ(Title(), "GREETING.PAS *");
}

TEST_F(SaveAs, TheProjectFileSavedUnderANewNameBecomesTheProject) {
    OpenGreeting();
    // Page 0 holds the project file, so Save As now applies to it and not to the unit opened last.
    pages->setCurrentIndex(0);
    ui.fileAnswers.push_back(work.File("demo/OTHER.DPR"));
    Pick(window, "FileMenu", "Save &As...");
    EXPECT_EQ(ui.fileRequests.at(0).defaultExt.Str(), "DPR");
    ASSERT_NE(host.CurrentWorkspace().CurrentProject(), nullptr);
    EXPECT_EQ(host.CurrentWorkspace().CurrentProject()->Path(), work.File("demo/OTHER.DPR"));
    // The project keeps its two units under the new name.
    EXPECT_EQ(host.CurrentWorkspace().CurrentProject()->UnitTotal(), 2);
    EXPECT_EQ(pages->tabText(0), "OTHER.DPR");
    // The text is copied byte for byte, so nothing inside it is adapted to the new file name.
    EXPECT_EQ(ReadFile(work.File("demo/OTHER.DPR")), ReadFile(work.File("demo/DEMO.DPR")));
}

TEST(RecentProjects, AreKeptInTheIdesSettingsAcrossTwoLivesLatestFirst) {
    TempDirectory first, second, settings;
    const oriel::test::CurrentDirectory current(std::filesystem::current_path());
    const std::string one = CopySampleProject(first);
    const std::string two = CopySampleProject(second);
    oriel::test::RecordingDriver ui;
    {
        IdeHost host;
        MainWindow window(host, settings.Path().string());
        // With nothing remembered yet, the menu is disabled.
        EXPECT_FALSE(window.RecentProjectsMenu()->isEnabled());
        ASSERT_TRUE(host.CurrentWorkspace().LoadProjectFrom(one));
        ASSERT_TRUE(host.CurrentWorkspace().LoadProjectFrom(two));
        ASSERT_TRUE(host.CurrentWorkspace().StoreProject());
        // Loading the first project again moves its entry to the front instead of adding a third:
        // one, two, one gives the list one, two.
        ASSERT_TRUE(host.CurrentWorkspace().LoadProjectFrom(one));
        EXPECT_EQ(Captions(window.RecentProjectsMenu()),
                  (QStringList{"&1 " + QString::fromStdString(one),
                               "&2 " + QString::fromStdString(two)}));
        ASSERT_TRUE(host.CurrentWorkspace().ShutProject());
    }
    // The file holds one path to a line in menu order, without the "&1" numbers, which belong to
    // the captions.
    EXPECT_EQ(ReadFile(settings.File("recent-projects")), one + "\n" + two + "\n");
    {
        // This second host and window share nothing with the first pair but the settings
        // directory, so the list must come from the file.
        IdeHost host;
        MainWindow window(host, settings.Path().string());
        ASSERT_TRUE(window.RecentProjectsMenu()->isEnabled());
        ASSERT_EQ(window.RecentProjectsMenu()->actions().size(), 2);
        window.RecentProjectsMenu()->actions()[1]->trigger();
        ASSERT_NE(host.CurrentWorkspace().CurrentProject(), nullptr);
        EXPECT_EQ(host.CurrentWorkspace().CurrentProject()->Path(), two);
        // Picking the second entry opens that project and brings it to the front. The actions are
        // fetched again because the menu has changed since.
        EXPECT_EQ(Captions(window.RecentProjectsMenu()).first(),
                  "&1 " + QString::fromStdString(two));
        ASSERT_TRUE(host.CurrentWorkspace().ShutProject());
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST(RecentProjects, KeepAtMostEightAndAnUnwritableSettingsPlaceOnlyCostsTheList) {
    TempDirectory settings;
    WriteFile(settings.File("recent-projects"), "");
    RecentProjects recent(settings.Path().string());
    // Ten paths overfill the list by two, and the latest eight stay. The path added next takes the
    // front, which moves P10 to second place.
    for (int n = 1; n <= 10; ++n)
        recent.Add("/projects/P" + std::to_string(n) + ".DPR");
    recent.Add("/projects/p5.dpr");
    ASSERT_EQ(recent.Paths().size(), RecentProjects::Capacity);
    EXPECT_EQ(recent.Paths().front(), "/projects/p5.dpr");
    EXPECT_EQ(recent.Paths()[1], "/projects/P10.DPR");
    // A second object on the same directory reads the same list, so Add has already written the
    // file by the time it returns.
    EXPECT_EQ(RecentProjects(settings.Path().string()).Paths(), recent.Paths());

    // A file where the settings directory should be.
    RecentProjects blocked(settings.File("recent-projects"));
    EXPECT_THROW(blocked.Add("/projects/P1.DPR"), EInOutError);
    // The path is in the list although Add threw: a failed write costs the file, not the entry in
    // memory.
    EXPECT_EQ(blocked.Paths(), std::vector<std::string>{"/projects/P1.DPR"});
}

} // namespace
} // namespace oriel::ide::test
