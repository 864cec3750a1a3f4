// The IDE driven in the test's own process: a library's dialogs and message boxes reach the
// host's driver although the library has a platform copy of its own, and the main window
// with its Help menu open is saved as a picture.
#include "collection_listing.h"
#include "ide/ide_host.h"
#include "ide/main_window.h"
#include "ide_fixture.h"
#include "platform/application.h"
#include "platform/forms.h"
#include "support/current_directory.h"
#include "support/environment_override.h"
#include "support/recording_driver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace oriel::ide::test {
namespace {

// The caption must match exactly, with its ampersand and dots; the first match wins, and null
// means that no entry has it.
TIExpert* MenuItem(IdeHost& host, const std::string& caption) {
    for (const IdeHost::MenuEntry& entry : host.HelpMenu())
        if (entry.caption.View() == caption)
            return entry.expert;
    return nullptr;
}

// Given to the host as its error callback, so a message during loading fails the test even if the
// load returns 0.
void ReportFailure(const ShortString& message) {
    ADD_FAILURE() << message.Str();
}

TEST(InProcess, ALibrarysOwnPlatformCopyAsksTheHostsDriver) {
    TempDirectory windows;
    WriteDelphiIni(windows, {{"First", TestLibrary("TESTA")}});
    oriel::test::EnvironmentOverride environment;
    environment.Set("WINDIR", windows.Path());
    // Declared before the host, so the driver, the environment and the directory are destroyed
    // after it.
    oriel::test::RecordingDriver ui;
    IdeHost host;
    QWidget window;
    host.SetHostWindow(&window);
    ASSERT_EQ(host.LoadExpertLibraries(ReportFailure), 0);

    // The answer has to be queued before Run, which asks its question and shows its closing
    // message before RunExpert returns.
    ui.messageAnswers = {mrNo};
    host.RunExpert(MenuItem(host, "Test Expert &A..."));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Open the project's first unit?\r\n(test library A)");
    EXPECT_EQ(ui.messages[0].buttons, TMsgDlgButtons::YesNo);
    // ReportError shows the message in an error box.
    EXPECT_EQ(ui.messages[1].text, "Test expert A is done");
    EXPECT_EQ(ui.messages[1].type, TMsgDlgType::Error);

    // Acts as the user while the form is modal, so it must be set before the expert runs. The OK
    // click comes last because it ends the form with mrOk.
    ui.OnModal = [](TForm& form) {
        form.Control<QLineEdit>("NameEdit")->setText("typed");
        form.Control<QCheckBox>("LoudCheckBox")->click();
        form.Control<QPushButton>("OkBitBtn")->click();
    };
    host.RunExpert(MenuItem(host, "Test &Controls A..."));
    ASSERT_EQ(ui.modalForms.size(), 1u);
    EXPECT_EQ(ui.modalForms[0].name, "ControlsForm");
    EXPECT_EQ(ui.modalForms[0].result, mrOk);
    // The driver keeps the two messages of the first expert, so this expert's report is the third,
    // at index 2.
    ASSERT_EQ(ui.messages.size(), 3u);
    // setText replaces the text in one step, so the five letters of "typed" count as one change.
    EXPECT_EQ(ui.messages[2].text, "name=typed (1 changes)\nloud=on colour=red shape=none "
                                   "size=Small cell= tab=&Main (0 changes)");
    host.Shutdown();
}

TEST(InProcess, ScreenshotOfTheMainWindowWithTheHelpMenuOpen) {
    TempDirectory windows, work, pictures;
    const oriel::test::CurrentDirectory current(std::filesystem::current_path());
    const std::string oriel = OrielLibrary();
    ASSERT_FALSE(oriel.empty()) << "ORIEL.DLL is not built";
    WriteDelphiIni(windows, {{"Oriel", oriel}});
    oriel::test::EnvironmentOverride environment;
    environment.Set("WINDIR", windows.Path());
    oriel::test::RecordingDriver ui;
    IdeHost host;
    MainWindow window(host);
    host.SetHostWindow(&window);
    Application().SetMainWindowHandle(HandleOfWindow(&window));
    ASSERT_EQ(host.LoadExpertLibraries(ReportFailure), 0);
    const std::string project = CopySampleProject(work);
    ASSERT_TRUE(host.CurrentWorkspace().LoadProjectFrom(project));
    ASSERT_TRUE(host.CurrentWorkspace().LoadFileInEditor(work.File("demo/MAIN.PAS")));

    window.resize(900, 560);
    window.move(0, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QMenu* menu = window.HelpMenu();
    window.menuBar()->setActiveAction(menu->menuAction());
    QTest::qWait(200);
    ASSERT_TRUE(menu->isVisible());

    // The menu reads top-down as the collection registered it, asked afresh on opening.
    QStringList items;
    for (const QAction* action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text()) +
                     (action->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    EXPECT_EQ(items.join('\n').toStdString() + "\n", ListingOfTheCollection(project).helpMenu);

    // The window and the open menu, each drawn where it stands on the screen.
    const QRect area = window.frameGeometry().united(menu->geometry());
    QImage shot(area.size(), QImage::Format_RGB32);
    shot.fill(Qt::darkGray);
    {
        QPainter painter(&shot);
        painter.drawPixmap(window.geometry().topLeft() - area.topLeft(), window.grab());
        painter.drawPixmap(menu->geometry().topLeft() - area.topLeft(), menu->grab());
    }
    const QString file = QString::fromStdString(pictures.File("ide_help_menu.png"));
    ASSERT_TRUE(shot.save(file));

    // The picture reads back as drawn: the whole area, the menu over the window.
    const QImage saved(file);
    ASSERT_EQ(saved.size(), area.size());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), shot);
    const QRect menuArea = menu->geometry().translated(-area.topLeft());
    EXPECT_EQ(saved.copy(menuArea), menu->grab().toImage().convertToFormat(QImage::Format_RGB32));

    menu->hide();
    host.Shutdown();
}

} // namespace
} // namespace oriel::ide::test
