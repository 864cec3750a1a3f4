// Help asked for in a modal dialog of the collection, in the IDE's own window with its help
// viewer and its interactive driver: the viewer comes up in front of the dialog at the
// dialog's page of the help file beside the library, and takes the user's clicks and keys
// (its Contents button, a link, a search) while the dialog is still open.
#include "ide/help_anchors.h"
#include "ide/help_viewer.h"
#include "ide/ide_host.h"
#include "ide/interactive_driver.h"
#include "ide/main_window.h"
#include "ide_fixture.h"
#include "platform/application.h"
#include "platform/forms.h"
#include "support/current_directory.h"
#include "support/environment_override.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace oriel::ide::test {
namespace {

TIExpert* MenuItem(IdeHost& host, const std::string& caption) {
    for (const IdeHost::MenuEntry& entry : host.HelpMenu())
        if (entry.caption.View() == caption)
            return entry.expert;
    return nullptr;
}

void ReportFailure(const ShortString& message) {
    ADD_FAILURE() << message.Str();
}

// A click as the window system delivers it: to the widget's window, where a modal dialog
// that blocks the window swallows it.
void ClickAsTheUserDoes(QWidget* widget, QPoint at) {
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, at));
}

void ClickAsTheUserDoes(QWidget* widget) {
    ClickAsTheUserDoes(widget, widget->rect().center());
}

// Where the link to the anchor is drawn in the browser's viewport; null when it is not in
// sight.
QPoint LinkInSight(QTextBrowser* browser, const QString& anchor) {
    const QString href = "#" + anchor;
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isAnchor() || format.anchorHref() != href)
                continue;
            QTextCursor cursor(browser->document());
            cursor.setPosition(fragment.fragment().position() + 1);
            const QRect place = browser->cursorRect(cursor);
            if (browser->viewport()->rect().contains(place.center()))
                return place.center();
        }
    return {};
}

struct DialogCase {
    const char* menu;
    // The dialog's Help button; none: F1. The file dialog's is that of its button box.
    const char* helpButton;
    int context;
};

const DialogCase DialogCases[] = {
    {"&DLL Source Expert...", "Help", 7},
    {"Oriel's C DLL &Header Converter (1.03)...", "HelpBtn", 1},
    {"&16- to 32-bit Resource Converter...", nullptr, 2},
    {"&FileOpen Expert...", "", 11},
};

QAbstractButton* HelpButtonOf(QWidget* dialog, const char* name) {
    if (auto* files = qobject_cast<QFileDialog*>(dialog)) {
        auto* box = files->findChild<QDialogButtonBox*>();
        return box ? box->button(QDialogButtonBox::Help) : nullptr;
    }
    return dialog->findChild<QAbstractButton*>(name);
}

// What the test saw while the dialog was open.
struct WhileOpen {
    bool asked = false;
    bool viewerInFront = false;
    std::string status = "(no help shown)";
    std::string shown;
    std::string afterContents;
    std::string afterLink;
    std::string found;
};

// Clicks the viewer's Contents button, then the contents' link to context 3, then searches
// for a word typed into the search field.
void FollowContentsAndALink(HelpViewer& viewer, WhileOpen& seen) {
    ClickAsTheUserDoes(viewer.findChild<QPushButton*>("HelpContents"));
    seen.afterContents = viewer.ShownAnchor().toStdString();
    const QPoint link = LinkInSight(viewer.Text(), "context-3");
    if (!link.isNull())
        ClickAsTheUserDoes(viewer.Text()->viewport(), link);
    seen.afterLink = viewer.ShownAnchor().toStdString();
    auto* search = viewer.findChild<QLineEdit*>("HelpSearch");
    search->clear();
    ClickAsTheUserDoes(search);
    for (const char key : std::string("loader"))
        QTest::keyClick(viewer.windowHandle(), key);
    QTest::keyClick(viewer.windowHandle(), Qt::Key_Return);
    seen.found = viewer.Text()->textCursor().selectedText().toLower().toStdString();
}

TEST(HelpBesideDialogs, TheViewerTakesInputWhileTheDialogThatAskedIsOpen) {
    const std::string oriel = OrielLibrary();
    ASSERT_FALSE(oriel.empty()) << "ORIEL.DLL is not built";
    TempDirectory windows, work;
    const oriel::test::CurrentDirectory current(std::filesystem::current_path());
    WriteDelphiIni(windows, {{"Oriel", oriel}});
    oriel::test::EnvironmentOverride environment;
    environment.Set("WINDIR", windows.Path());
    IdeHost host;
    MainWindow window(host);
    host.SetHostWindow(&window);
    Application().SetMainWindowHandle(HandleOfWindow(&window));
    HelpViewer viewer(&window);
    InteractiveDriver driver([&viewer](const ShortString& helpFile, int context) {
        viewer.ShowTopic(QString::fromStdString(helpFile.Str()), context);
    });
    ASSERT_EQ(host.LoadExpertLibraries(ReportFailure), 0);
    ASSERT_TRUE(host.CurrentWorkspace().LoadProjectFrom(CopySampleProject(work)));
    window.setGeometry(100, 100, 800, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    for (const DialogCase& c : DialogCases) {
        SCOPED_TRACE(c.menu);
        TIExpert* expert = MenuItem(host, c.menu);
        ASSERT_NE(expert, nullptr);
        viewer.hide();
        WhileOpen seen;
        QObject context; // its timers end with the case
        QTimer::singleShot(0, &context, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !QTest::qWaitForWindowExposed(dialog))
                return;
            seen.asked = true;
            if (!c.helpButton)
                QTest::keyClick(dialog->windowHandle(), Qt::Key_F1);
            else if (QAbstractButton* help = HelpButtonOf(dialog, c.helpButton))
                ClickAsTheUserDoes(help);
            if (viewer.isVisible() && QTest::qWaitForWindowExposed(&viewer)) {
                seen.viewerInFront = QApplication::activeWindow() == &viewer;
                seen.status = viewer.Status().toStdString();
                seen.shown = viewer.ShownAnchor().toStdString();
                FollowContentsAndALink(viewer, seen);
            }
            dialog->close();
        });
        // A dialog that never closes fails the case instead of hanging the test.
        QTimer::singleShot(10000, &context, [] {
            if (QWidget* dialog = QApplication::activeModalWidget())
                dialog->close();
        });
        host.RunExpert(expert);
        EXPECT_TRUE(seen.asked);
        EXPECT_TRUE(seen.viewerInFront);
        EXPECT_EQ(seen.status, "");
        EXPECT_EQ(seen.shown, HelpAnchor(c.context).toStdString());
        EXPECT_EQ(seen.afterContents, "contents");
        EXPECT_EQ(seen.afterLink, "context-3");
        EXPECT_EQ(seen.found, "loader");
    }
    host.Shutdown();
}

// A viewer open before a dialog comes up stays usable beside it, and belongs to the IDE's
// window again once the dialog is gone.
TEST(HelpBesideDialogs, AViewerOpenBeforeTheDialogStaysUsableAndReturnsToTheIde) {
    QWidget window;
    window.setGeometry(100, 100, 800, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Application().SetMainWindowHandle(HandleOfWindow(&window));
    HelpViewer viewer(&window);
    viewer.ShowTopic(ORIEL_BUILD "/bin/ORIEL.HLP", 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));

    TForm dialog;
    dialog.resize(300, 200);
    WhileOpen seen;
    QTimer::singleShot(0, &dialog, [&] {
        if (!QTest::qWaitForWindowExposed(&dialog))
            return;
        seen.asked = true;
        FollowContentsAndALink(viewer, seen);
        dialog.close();
    });
    QTimer::singleShot(10000, &dialog, [&dialog] { dialog.close(); });
    dialog.ShowModal();
    EXPECT_TRUE(seen.asked);
    EXPECT_EQ(seen.afterContents, "contents");
    EXPECT_EQ(seen.afterLink, "context-3");
    EXPECT_EQ(seen.found, "loader");
    EXPECT_EQ(viewer.windowHandle()->transientParent(), window.windowHandle());
}

} // namespace
} // namespace oriel::ide::test
