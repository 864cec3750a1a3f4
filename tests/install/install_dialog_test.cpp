/*
 * Drives TInstallDialog as a user would and checks the texts it shows, the result of ShowModal,
 * the Outcome it keeps and the files left on the fixture's drives. The modal tests put the typing
 * and clicking into ui.OnModal before they call ShowModal; the handler gets the running form, and
 * the test goes on once a click has closed it. What the driver recorded (messages, beeps, folder
 * requests) is then compared with the directories below the temporary root.
 */
#include "install/install_dialog.h"
#include "install_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace oriel::test {
namespace {

// Puts an uncompressed ElfImage with a matching ORIEL.SUM on the disk, so that a click on OK can
// succeed without mscompress.
class InstallDialogTest : public InstallFixture {
protected:
    void SetUp() override {
        // Comes first: it checks the temporary root and maps C: and D: before anything is written.
        InstallFixture::SetUp();
        PutPlainSource(ElfImage());
    }
};

TEST_F(InstallDialogTest, ShowsItsTextsAndControls) {
    TInstallDialog dialog(Disk());
    EXPECT_EQ(dialog.objectName(), QStringLiteral("INSTALL"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Install"));
    const QStringList labels = [&] {
        QStringList texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }();
    EXPECT_TRUE(labels.contains(
        QStringLiteral("Enter the name and place of the directory on your disk where "
                       "ORIEL.DLL with \"Oriel's Collection of Delphi 1.0 Experts\" will "
                       "be installed:")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Target dir:")));
    EXPECT_NE(dialog.Control<QGroupBox>("Frame"), nullptr);

    const struct {
        const char* name;
        int id;
    } controls[] = {{"Picture", 42}, {"TargetDir", 101}, {"OkButton", 1}, {"CancelButton", 2}};
    for (const auto& control : controls) {
        const QWidget* widget = dialog.Control<QWidget>(control.name);
        // Ends the test on a missing control, since the next check dereferences the pointer.
        ASSERT_NE(widget, nullptr) << control.name;
        EXPECT_EQ(widget->property("controlId").toInt(), control.id) << control.name;
    }
    EXPECT_EQ(dialog.Picture->pixmap().size(), QSize(384, 121));
    EXPECT_EQ(dialog.OkButton->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(dialog.OkButton->isDefault());
    EXPECT_EQ(dialog.CancelButton->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(dialog.TargetDir->text(), QStringLiteral("C:\\DELPHI\\ORIEL"));
}

// A directory longer than a text is refused as it was typed, not cut into another one, and
// stays in the field whole for another try.
TEST_F(InstallDialogTest, ADirectoryTooLongIsRefusedWholeAndKept) {
    // 3 + 300 = 303 characters, over the 255 that a text holds.
    const QString tooLong = QStringLiteral("C:\\") + QString(300, QLatin1Char('L'));
    QString kept;
    ui.OnModal = [&](TForm& form) {
        auto& dialog = static_cast<TInstallDialog&>(form);
        dialog.TargetDir->setText(tooLong);
        dialog.OkButton->click();
        // Read between the two clicks, while the refused directory should still stand in the
        // field.
        kept = dialog.TargetDir->text();
        // The refused OK closes nothing, so it is Cancel that gives ShowModal its result.
        dialog.CancelButton->click();
    };
    TInstallDialog dialog(Disk());
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    EXPECT_EQ(kept, tooLong);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Error: Could not create directory!\nFile name too long");
    EXPECT_TRUE(Entries("c").empty());
}

TEST_F(InstallDialogTest, OkInstallsAndCloses) {
    // Makes the first level alone; the installer has to add ORIEL below it.
    std::filesystem::create_directory(Native("c/DELPHI"));
    ui.OnModal = [](TForm& form) { form.Control<QPushButton>("OkButton")->click(); };
    TInstallDialog dialog(Disk());
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(dialog.Outcome(), InstallOutcome::Installed);
    EXPECT_EQ(ReadWholeFile(Native("c/DELPHI/ORIEL/ORIEL.DLL")), ElfImage());
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"Install complete: C:\\DELPHI\\ORIEL\\ORIEL.DLL\n" +
                                       Native("c/DELPHI/ORIEL/ORIEL.DLL")});
}

TEST_F(InstallDialogTest, ADirectoryErrorKeepsTheDialogOpenForAnotherTry) {
    // A regular file named as a level of the path makes C:\FILE\SUB impossible to create.
    Write("c/FILE", "in the way");
    bool openAfterError = false;
    bool focusInField = false;
    ui.OnModal = [&](TForm& form) {
        auto& dialog = static_cast<TInstallDialog&>(form);
        dialog.activateWindow();
        dialog.TargetDir->setText(QStringLiteral("C:\\FILE\\SUB"));
        // Takes the focus away from the field, so that finding it there afterwards shows that the
        // failed try moved it back.
        dialog.OkButton->setFocus();
        dialog.OkButton->click();
        // Lets queued events run first, so that a pending close or focus change shows in the two
        // flags.
        QApplication::processEvents();
        openAfterError = dialog.isVisible();
        focusInField = dialog.focusWidget() == dialog.TargetDir;
        // Neither level exists yet, and the backslash at the end must not end up doubled in the
        // library's path.
        dialog.TargetDir->setText(QStringLiteral("C:\\NEW\\SUB\\"));
        dialog.OkButton->click();
    };
    TInstallDialog dialog(Disk());
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(openAfterError);
    EXPECT_TRUE(focusInField);
    EXPECT_EQ(ui.beeps.size(), 1u);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Error: Could not create directory!\nNot a directory");
    EXPECT_EQ(ui.messages[0].caption, "C:\\FILE\\SUB");
    EXPECT_EQ(ui.messages[0].type, TMsgDlgType::Error);
    EXPECT_EQ(ui.messages[1].caption, "Install");
    EXPECT_EQ(ReadWholeFile(Native("c/NEW/SUB/ORIEL.DLL")), ElfImage()) << "two levels made";
}

TEST_F(InstallDialogTest, AFailedCopyClosesTheDialogToo) {
    std::filesystem::remove(Native("disk/ORIEL.DL_"));
    ui.OnModal = [](TForm& form) {
        form.Control<QLineEdit>("TargetDir")->setText(QStringLiteral("D:\\ORIEL"));
        form.Control<QPushButton>("OkButton")->click();
    };
    TInstallDialog dialog(Disk());
    // mrOk says that the dialog is finished, not that the library is installed; Outcome tells the
    // two apart.
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(dialog.Outcome(), InstallOutcome::CopyFailed);
    EXPECT_EQ(ui.folderRequests.size(), 1u);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Error during LZCopy");
}

TEST_F(InstallDialogTest, CancelChangesNothing) {
    ui.OnModal = [](TForm& form) {
        form.Control<QLineEdit>("TargetDir")->setText(QStringLiteral("D:\\ORIEL"));
        form.Control<QPushButton>("CancelButton")->click();
    };
    TInstallDialog dialog(Disk());
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
    // No installation ran, so there is no outcome at all, not even a failed one.
    EXPECT_FALSE(dialog.Outcome().has_value());
    EXPECT_TRUE(Entries("d").empty());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(Native("windows/DELPHI.INI")));
}

} // namespace
} // namespace oriel::test
