// The IDE's own windows: the File > New gallery, the editor pages and the help viewer.
#include "ide/editor_tabs.h"
#include "ide/gallery_dialog.h"
#include "ide/help_viewer.h"
#include "ide/ide_host.h"
#include "ide/interactive_driver.h"
#include "ide/main_window.h"
#include "ide_fixture.h"
#include "support/current_directory.h"
#include "support/environment_override.h"
#include "support/keyboard.h"
#include "support/recording_driver.h"

#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace oriel::ide::test {
namespace {

// Given to LoadExpertLibraries as its error callback, this turns a library's complaint into a test
// failure that carries its text. The failure is not fatal, so the remaining libraries are still
// tried and reported.
void ReportFailure(const ShortString& message) {
    ADD_FAILURE() << message.Str();
}

// Rows follow the order of the ini entries: TESTA's project expert is row 0 and TESTB's is row 1.
TEST(Gallery, BothPagesListTheirExpertsWithPictureAndDescription) {
    TempDirectory windows;
    WriteDelphiIni(windows, {{"First", TestLibrary("TESTA")}, {"Second", TestLibrary("TESTB")}});
    oriel::test::EnvironmentOverride environment;
    // WINDIR has to point at the temporary directory before the libraries load, because the list
    // of experts comes from the ini file written there. It is restored right after loading, so the
    // gallery itself runs in the normal environment.
    environment.Set("WINDIR", windows.Path());
    oriel::test::RecordingDriver ui;
    IdeHost host;
    QWidget window;
    host.SetHostWindow(&window);
    ASSERT_EQ(host.LoadExpertLibraries(ReportFailure), 0);
    environment.Restore();

    GalleryDialog gallery(host, &window);
    auto* projects = gallery.findChild<QListWidget*>("Projects");
    auto* forms = gallery.findChild<QListWidget*>("Forms");
    // Stops here on a missing list, since the lines below dereference both pointers.
    ASSERT_TRUE(projects && forms);
    ASSERT_EQ(projects->count(), 2);
    EXPECT_EQ(projects->item(0)->text(), "Test Project A");
    EXPECT_EQ(projects->item(1)->text(), "Test Project B");
    EXPECT_FALSE(projects->item(0)->icon().isNull());
    ASSERT_EQ(forms->count(), 2);
    EXPECT_EQ(forms->item(1)->text(), "Test Form B");

    // Changing the row is enough to refresh the description label. The label keeps the expert's CR
    // LF as it is.
    projects->setCurrentRow(1);
    EXPECT_EQ(gallery.findChild<QLabel*>("Description")->text(),
              "Made by test library B\r\nsecond line of the description");
    // The dialog is never run modally. Calling accept directly fixes the choice, here row 1 of
    // Projects, which Chosen then returns.
    gallery.accept();
    TIExpert* chosen = gallery.Chosen();
    ASSERT_NE(chosen, nullptr);
    // The gallery only picks an expert and the host runs it. The recorded message names Test
    // Project B, which proves that the row and the expert behind it belong together.
    host.RunExpert(chosen);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Test expert Test Project B runs"}));
    host.Shutdown();
}

// A gallery entry of a careless library: its picture raises an exception.
class FailingPictureExpert final : public Disposable<FailingPictureExpert, TIExpert> {
public:
    ShortString DisplayName() override { return "Careless"; }
    ShortString Description() override { return "No picture"; }
    // The text of this exception is what the user must see: the test below expects it unchanged as
    // the message.
    HBITMAP GalleryBitmap() override { throw std::runtime_error("No bitmap today"); }
    // A FormEntry goes on the Forms page, so the test looks for it there.
    TExpertKind Kind() override { return TExpertKind::FormEntry; }
    TExpertState MenuState() override { return TExpertState::Enabled; }
    ShortString IdentityString() override { return "Test.Careless"; }
    ShortString MenuCaption() override { return ""; }
    void Run() override {}
};

// From the tab bar, Tab reaches the page's list before OK and Cancel.
TEST(Gallery, TabGoesFromTheTabBarToThePagesList) {
    TempDirectory windows;
    WriteDelphiIni(windows, {{"First", TestLibrary("TESTA")}});
    oriel::test::EnvironmentOverride environment;
    environment.Set("WINDIR", windows.Path());
    oriel::test::RecordingDriver ui;
    IdeHost host;
    QWidget window;
    host.SetHostWindow(&window);
    ASSERT_EQ(host.LoadExpertLibraries(ReportFailure), 0);
    environment.Restore();

    GalleryDialog gallery(host, &window);
    auto* tabs = gallery.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    // Focus and key presses need an active window, so the test stops if the dialog cannot get
    // there.
    ASSERT_TRUE(oriel::test::Activate(gallery));
    // Visiting both pages shows that the tab order follows the page on display and is not tied to
    // one list.
    for (const char* page : {"Forms", "Projects"}) {
        tabs->setCurrentWidget(gallery.findChild<QListWidget*>(page));
        // Changing the page may move the focus, so it is put back on the tab bar before each Tab.
        tabs->tabBar()->setFocus(Qt::TabFocusReason);
        oriel::test::PressKey(gallery, Qt::Key_Tab);
        // Each page is the list widget itself, so the current page can be compared directly with
        // the widget that has the focus.
        EXPECT_EQ(gallery.focusWidget(), tabs->currentWidget()) << page;
    }
    host.Shutdown();
}

TEST(Gallery, APictureThatFailsIsReportedAndTheEntryStays) {
    oriel::test::RecordingDriver ui;
    IdeHost host;
    // Registered by hand, so this test needs neither an ini file nor a library. The gallery must
    // be built after this, as it lists the experts in its constructor.
    ASSERT_TRUE(host.Registry().Register(new FailingPictureExpert));
    QWidget window;
    GalleryDialog gallery(host, &window);
    auto* forms = gallery.findChild<QListWidget*>("Forms");
    ASSERT_NE(forms, nullptr);
    ASSERT_EQ(forms->count(), 1);
    EXPECT_EQ(forms->item(0)->text(), "Careless");
    EXPECT_TRUE(forms->item(0)->icon().isNull());
    // Exactly one message, although the gallery was built completely: the exception is caught for
    // the single entry, which stays in the list with a null icon.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "No bitmap today");
    EXPECT_EQ(ui.messages[0].type, TMsgDlgType::Error);
    host.Shutdown();
}

TEST(EditorPages, FollowTheOpenFilesAndKeepTheUsersEdits) {
    TempDirectory work;
    // Opening a project changes the directory of the whole process. Declared after work, this
    // object restores the old one before the temporary directory is removed.
    const oriel::test::CurrentDirectory current(std::filesystem::current_path());
    const std::string project = CopySampleProject(work);
    oriel::test::RecordingDriver ui;
    IdeHost host;
    MainWindow window(host);
    // The test drives the workspace and never tells the window about it, so the pages can only be
    // right if they follow the workspace's changes by themselves.
    Workspace& workspace = host.CurrentWorkspace();
    auto* pages = window.findChild<QTabWidget*>("Editor");
    ASSERT_NE(pages, nullptr);

    ASSERT_TRUE(workspace.LoadProjectFrom(project));
    ASSERT_TRUE(workspace.LoadFileInEditor(work.File("demo/GREETING.PAS")));
    // The project source takes page 0. The file opened after it gets page 1 and becomes the
    // current one.
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), "DEMO.DPR");
    EXPECT_EQ(pages->tabText(1), "GREETING.PAS");
    EXPECT_EQ(pages->currentIndex(), 1);

    // Lines show without their CR; typing marks the file and saving writes CR LF again.
    auto* editor = static_cast<QPlainTextEdit*>(pages->widget(1));
    EXPECT_TRUE(editor->toPlainText().startsWith("unit Greeting;\n\ninterface\n"));
    // insertPlainText writes at the cursor, so the cursor goes to the end first. The inserted line
    // ends in a bare LF, and the saved file must show it as CR LF.
    editor->moveCursor(QTextCursor::End);
    editor->insertPlainText("{ the end }\n");
    EXPECT_EQ(pages->tabText(1), "GREETING.PAS *");
    ASSERT_TRUE(workspace.StoreProject());
    EXPECT_EQ(pages->tabText(1), "GREETING.PAS");
    EXPECT_TRUE(ReadFile(work.File("demo/GREETING.PAS")).ends_with("end.\r\n{ the end }\r\n"));

    // A file changed on disk and read again shows its new text.
    WriteFile(work.File("demo/GREETING.PAS"), "unit Greeting;\r\nend.\r\n");
    ASSERT_TRUE(workspace.RereadFile(work.File("demo/GREETING.PAS")));
    // Read through the same pointer as before: rereading replaces the text inside the existing
    // page and does not create a new one.
    EXPECT_EQ(editor->toPlainText(), "unit Greeting;\nend.\n");

    // Nothing is unsaved by now, so both closings go through without a question. The first removes
    // only the unit's page, the second the project's.
    ASSERT_TRUE(workspace.ShutFile(work.File("demo/GREETING.PAS")));
    EXPECT_EQ(pages->count(), 1);
    ASSERT_TRUE(workspace.ShutProject());
    EXPECT_EQ(pages->count(), 0);
}

// A page takes its file's text when first shown, as the file is by then: the project file
// read again before the window shows appears in its new text, and edits work as on any page.
TEST(EditorPages, ShowTheirFileAsItIsWhenFirstShown) {
    TempDirectory work;
    const oriel::test::CurrentDirectory current(std::filesystem::current_path());
    const std::string project = CopySampleProject(work);
    oriel::test::RecordingDriver ui;
    IdeHost host;
    MainWindow window(host);
    Workspace& workspace = host.CurrentWorkspace();
    auto* pages = window.findChild<QTabWidget*>("Editor");
    ASSERT_NE(pages, nullptr);

    ASSERT_TRUE(workspace.LoadProjectFrom(project));
    WriteFile(project, "program Demo;\r\nbegin\r\nend.\r\n");
    ASSERT_TRUE(workspace.RereadFile(project));
    // Rereading is not an edit, so the document must not count as modified.
    EXPECT_TRUE(workspace.OpenDocuments().Modified().empty());
    // Showing the window is what fills the page. The file was changed before this point, so a text
    // taken at opening would be the old one.
    window.show();
    auto* editor = static_cast<QPlainTextEdit*>(pages->widget(0));
    EXPECT_EQ(editor->toPlainText(), "program Demo;\nbegin\nend.\n");
    // No asterisk: filling the page with its text must not be mistaken for typing.
    EXPECT_EQ(pages->tabText(0), "DEMO.DPR");

    editor->moveCursor(QTextCursor::End);
    editor->insertPlainText("{ the end }\n");
    EXPECT_EQ(pages->tabText(0), "DEMO.DPR *");
    ASSERT_TRUE(workspace.StoreProject());
    EXPECT_EQ(ReadFile(project), "program Demo;\r\nbegin\r\nend.\r\n{ the end }\r\n");
    ASSERT_TRUE(workspace.ShutProject());
}

// The letters of the menu bar, of File and of Edit: each item has its own.
TEST(MainWindowMenus, EachItemOfAMenuHasALetterOfItsOwn) {
    oriel::test::RecordingDriver ui;
    IdeHost host;
    MainWindow window(host);
    std::vector<QWidget*> menus{window.menuBar()};
    for (const char* name : {"FileMenu", "EditMenu"})
        menus.push_back(window.menuBar()->findChild<QMenu*>(name));
    for (QWidget* menu : menus) {
        ASSERT_NE(menu, nullptr);
        // A new map for each menu, because a letter may be used again in another menu but not
        // twice in the same one.
        std::map<QChar, QString> letters;
        for (const QAction* action : menu->actions()) {
            const QString caption = action->text();
            const qsizetype amp = caption.indexOf(QLatin1Char('&'));
            // Separators, captions without an ampersand and captions that end in one have no
            // letter to compare. The last test also keeps the index below inside the string.
            if (action->isSeparator() || amp < 0 || amp + 1 >= caption.size())
                continue;
            // Letters are compared in upper case, as the keyboard does not tell them apart. In
            // "E&xit" the ampersand is at 1, so the letter is X.
            const QChar letter = caption[amp + 1].toUpper();
            // emplace keeps the first entry on a duplicate: fresh is then false and place points
            // to the earlier caption, so the failure can name both items.
            const auto [place, fresh] = letters.emplace(letter, caption);
            EXPECT_TRUE(fresh) << menu->objectName().toStdString() << ": " << caption.toStdString()
                               << " and " << place->second.toStdString();
        }
    }
}

// Typing right after the start goes into the project's page.
TEST(EditorPages, HaveTheFocusAtTheStart) {
    TempDirectory work;
    const oriel::test::CurrentDirectory current(std::filesystem::current_path());
    const std::string project = CopySampleProject(work);
    oriel::test::RecordingDriver ui;
    IdeHost host;
    MainWindow window(host);
    ASSERT_TRUE(host.CurrentWorkspace().LoadProjectFrom(project));
    // The project is opened before the window is activated, so its page must take the focus
    // without a click.
    ASSERT_TRUE(oriel::test::Activate(window));
    auto* pages = window.findChild<QTabWidget*>("Editor");
    ASSERT_NE(pages, nullptr);
    auto* editor = static_cast<QPlainTextEdit*>(pages->widget(0));
    EXPECT_EQ(window.focusWidget(), editor);
    // The key goes to the window and not to the editor, so it arrives only if the focus is right.
    // The cursor is at the start, so "program" becomes "xprogram".
    oriel::test::PressKey(window, Qt::Key_X);
    EXPECT_TRUE(editor->toPlainText().startsWith("x")) << editor->toPlainText().toStdString();
}

TEST(HelpViewer, HelpRequestsOfTheInteractiveDriverNameFileAndContext) {
    QWidget window;
    HelpViewer viewer(&window);
    // Constructing the driver makes it the one that Driver() returns. Its callback refers to
    // viewer, which is declared earlier and therefore outlives it.
    InteractiveDriver driver([&viewer](const ShortString& helpFile, int context) {
        viewer.ShowTopic(QString::fromStdString(helpFile.Str()), context);
    });
    Driver().Help("/opt/oriel/ORIEL.HLP", 5);
    EXPECT_TRUE(viewer.isVisible());
    // The topic is the file name, a space and the context number.
    EXPECT_EQ(viewer.Topic(), "/opt/oriel/ORIEL.HLP 5");
}

TEST(HelpViewer, OpensCentredOnItsOwnerAndEscClosesIt) {
    QWidget window;
    window.setGeometry(300, 200, 800, 600);
    window.show();
    HelpViewer viewer(&window);
    viewer.ShowTopic("ORIEL.HLP", 1);
    // The frame's position can be relied on only once the window is on screen, so the test waits
    // before it measures.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    const QPoint offset = viewer.frameGeometry().center() - window.frameGeometry().center();
    // The distance is the sum of both offsets: 3 and -4 give 7 and pass, 5 and 4 give 9 and fail.
    // The margin leaves room for rounding and window frames.
    EXPECT_LE(offset.manhattanLength(), 8) << offset.x() << "," << offset.y();
    viewer.activateWindow();
    QTest::keyClick(&viewer, Qt::Key_Escape);
    EXPECT_FALSE(viewer.isVisible());
}

} // namespace
} // namespace oriel::ide::test
