/*
 * Checks the calls that ask the user something, first against a recording driver that answers from
 * queues, then against the real Qt dialogs. Constructing a RecordingDriver makes it the one
 * Driver() returns, so ShowError, Confirm and the rest land in its lists, and its destruction puts
 * the previous driver back. The interactive tests switch to the built-in driver with
 * SetDriver(nullptr) and play the user through WhenModal. Since opening a dialog blocks, WhenModal
 * has to be called before the call that opens it, and results are copied out of the dialog while
 * it is still up.
 */
#include "platform/ui_driver.h"

#include "platform/application.h"
#include "platform/dos_file.h"
#include "platform/forms.h"
#include "support/recording_driver.h"
#include "support/temp_directory.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <sys/stat.h>

namespace oriel {
namespace {

using Message = test::RecordingDriver::Message;

// One answer is queued for four boxes. The first Confirm takes mrYes; the second finds the queue
// empty and gets mrNo, which is also what the driver records as its answer.
TEST(UiDriverTest, ShortcutsAskTheDriverWithTheirCaptionsAndButtons) {
    test::RecordingDriver ui;
    ShowError("Cannot open C:\\X.H");
    ShowMessage("Done");
    ui.messageAnswers.push_back(mrYes);
    EXPECT_EQ(Confirm("Overwrite?"), mrYes);
    EXPECT_EQ(Confirm("Overwrite again?"), mrNo);
    ASSERT_EQ(ui.messages.size(), 4u);
    const auto& error = ui.messages[0];
    EXPECT_EQ(error.text, "Cannot open C:\\X.H");
    EXPECT_EQ(error.type, TMsgDlgType::Error);
    EXPECT_EQ(error.buttons, TMsgDlgButtons::Ok);
    EXPECT_EQ(error.caption, "Error");
    EXPECT_EQ(ui.messages[1].type, TMsgDlgType::Custom);
    EXPECT_EQ(ui.messages[1].caption, "");
    EXPECT_EQ(ui.messages[2].type, TMsgDlgType::Confirmation);
    EXPECT_EQ(ui.messages[2].buttons, TMsgDlgButtons::YesNo);
    EXPECT_EQ(ui.messages[2].caption, "Confirm");
    EXPECT_EQ(ui.messages[3].answer, mrNo);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Cannot open C:\\X.H", "Done",
                                                           "Overwrite?", "Overwrite again?"}));
}

TEST(UiDriverTest, ConfirmTakesAnythingButYesAsNo) {
    // The box is closed without a choice here. Confirm has to fold mrCancel into mrNo, so that
    // callers have only two results to handle.
    class CancellingDriver : public test::RecordingDriver {
        int MessageDlg(const ShortString&, TMsgDlgType, TMsgDlgButtons,
                       const ShortString&) override {
            return mrCancel;
        }
    } ui;
    EXPECT_EQ(Confirm("Sure?"), mrNo);
}

TEST(UiDriverTest, HelpBeepsAndNotesReachTheDriver) {
    test::RecordingDriver ui;
    // HelpFile belongs to the application object, which outlives this test, so it is emptied again
    // after the call. The request still holds the full name below because the file was taken when
    // HelpContext ran.
    Application().HelpFile = "D:\\TOOLS\\ORIEL.HLP";
    HelpContext(12);
    Application().HelpFile = "";
    MessageBeep(0x30);
    Driver().Notify("Copying ORIEL.DLL");
    ASSERT_EQ(ui.helpRequests.size(), 1u);
    EXPECT_EQ(ui.helpRequests[0].file, "D:\\TOOLS\\ORIEL.HLP");
    EXPECT_EQ(ui.helpRequests[0].context, 12);
    EXPECT_EQ(ui.beeps, std::vector<int>{0x30});
    EXPECT_EQ(ui.notes, std::vector<std::string>{"Copying ORIEL.DLL"});
}

TEST(UiDriverTest, FileAndFolderAnswersComeFromTheQueuesThenCancel) {
    test::RecordingDriver ui;
    // The first call takes the name, the second the nullopt, and the third finds the queue empty.
    // The last two both count as Cancel and must leave chosen as the first call set it.
    ui.fileAnswers = {"/tmp/a.h", std::nullopt};
    ui.folderAnswers = {"/tmp/out"};
    FileDialogRequest request;
    request.title = "Open header";
    request.filter = "C headers|*.h|All files|*.*";
    ShortString chosen = "unchanged";
    EXPECT_TRUE(Driver().ChooseFile(request, chosen));
    EXPECT_EQ(chosen, "/tmp/a.h");
    EXPECT_FALSE(Driver().ChooseFile(request, chosen));
    EXPECT_FALSE(Driver().ChooseFile(request, chosen));
    EXPECT_EQ(chosen, "/tmp/a.h");
    ASSERT_EQ(ui.fileRequests.size(), 3u);
    EXPECT_EQ(ui.fileRequests[0].filter, "C headers|*.h|All files|*.*");

    std::string folder = "/start";
    // The folder argument goes both ways: it is recorded as the initial folder, "/start", before
    // the answer overwrites it.
    EXPECT_TRUE(Driver().ChooseFolder("Target directory", folder));
    EXPECT_EQ(folder, "/tmp/out");
    EXPECT_FALSE(Driver().ChooseFolder("Again", folder));
    EXPECT_EQ(folder, "/tmp/out");
    ASSERT_EQ(ui.folderRequests.size(), 2u);
    EXPECT_EQ(ui.folderRequests[0].prompt, "Target directory");
    EXPECT_EQ(ui.folderRequests[0].initial, "/start");
}

// Choosing a name already in the list moves it instead of adding it again: from b.h, a.h, c.h,
// choosing a.h gives a.h, b.h, c.h, with the others keeping their order. Names are compared with
// case, so A.H and a.h are two entries.
TEST(UiDriverTest, AChosenNameGoesToTheFrontOfTheHistoryOnce) {
    struct Case {
        std::vector<ShortString> before;
        const char* chosen;
        std::vector<ShortString> after;
    } cases[] = {
        {{}, "a.h", {"a.h"}},
        {{"a.h"}, "b.h", {"b.h", "a.h"}},
        {{"b.h", "a.h", "c.h"}, "a.h", {"a.h", "b.h", "c.h"}},
        {{"a.h", "b.h"}, "a.h", {"a.h", "b.h"}},
        {{"a.h"}, "A.H", {"A.H", "a.h"}}, // names are kept as chosen
    };
    for (Case& c : cases) {
        AddToHistory(c.before, c.chosen);
        EXPECT_EQ(c.before, c.after) << c.chosen;
    }
}

// Each request records the colour passed in. After the first answer that is 0x0000FF, and the
// cancelled second call leaves it alone, so the third request shows 0x0000FF again.
TEST(UiDriverTest, ColourAnswersComeFromTheQueueThenCancel) {
    test::RecordingDriver ui;
    ui.colourAnswers = {0x0000FF, std::nullopt};
    TColor colour = 0x808000;
    EXPECT_TRUE(Driver().ChooseColour(colour));
    EXPECT_EQ(colour, 0x0000FF);
    EXPECT_FALSE(Driver().ChooseColour(colour));
    EXPECT_FALSE(Driver().ChooseColour(colour));
    EXPECT_EQ(colour, 0x0000FF);
    EXPECT_EQ(ui.colourRequests, (std::vector<TColor>{0x808000, 0x0000FF, 0x0000FF}));
}

TEST(UiDriverTest, ADriverWithoutAUserCancelsTheColourDialog) {
    class Silent : public test::RecordingDriver {
        // The qualified call skips the recording override and runs the base class's own
        // ChooseColour, which has nobody to ask: it returns false and leaves the colour untouched.
        bool ChooseColour(TColor& colour) override { return UiDriver::ChooseColour(colour); }
    } ui;
    TColor colour = 0x123456;
    EXPECT_FALSE(Driver().ChooseColour(colour));
    EXPECT_EQ(colour, 0x123456);
}

// An error box has only an OK button, so a queued mrYes could never come from a real user. The
// macro expects exactly one non-fatal failure with this text and keeps it from failing the test
// itself.
TEST(UiDriverTest, AQueuedAnswerThatIsNoButtonOfTheBoxFailsTheTest) {
    test::RecordingDriver ui;
    ui.messageAnswers.push_back(mrYes);
    EXPECT_NONFATAL_FAILURE(ShowError("x"), "no button of the message box");
}

// Drivers nest like a stack: destroying the inner one must bring back the outer one, not the
// driver that was there at the start.
TEST(UiDriverTest, TheGuardPutsThePreviousDriverBack) {
    UiDriver* const before = &Driver();
    {
        test::RecordingDriver outer;
        EXPECT_EQ(&Driver(), &outer);
        {
            test::RecordingDriver inner;
            EXPECT_EQ(&Driver(), &inner);
        }
        EXPECT_EQ(&Driver(), &outer);
    }
    EXPECT_EQ(&Driver(), before);
}

// The interactive driver's real modal loop, played by a timer.
class InteractiveDriverTest : public ::testing::Test {
protected:
    // A null driver selects the interactive one. SetDriver hands back the driver it replaces,
    // which TearDown installs again so that later tests are not left with real dialogs.
    void SetUp() override { previous_ = SetDriver(nullptr); }
    void TearDown() override { SetDriver(previous_); }

    // Runs action on the modal window once it is up; closes it after a while regardless, so
    // a broken loop fails the test instead of hanging it.
    void WhenModal(std::function<void(QWidget*)> action) {
        // A zero timer fires only once an event loop runs, here the one inside the modal call that
        // follows. The action is copied into the timer because WhenModal has returned by then;
        // locals the action captures by reference must live until the modal call ends. With no
        // modal window up, the action is silently skipped.
        QTimer::singleShot(0, &context_, [action] {
            if (QWidget* modal = QApplication::activeModalWidget())
                action(modal);
        });
        QTimer::singleShot(5000, &context_, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
    }

    UiDriver* previous_ = nullptr;
    QObject context_; // its timers end with the test
};

TEST_F(InteractiveDriverTest, TheModalLoopEndsWithTheButtonsResult) {
    TForm form;
    QPushButton* ok = form.AddBitBtn("OkBitBtn", TBitBtnKind::Ok);
    int clicks = 0;
    // Clicking the button sets mrOk before this handler runs. On the first click the handler puts
    // mrNone back, which keeps the form open; on the second it leaves mrOk alone and ShowModal
    // returns it.
    form.SetClickHandler(ok, [&] {
        if (++clicks == 1)
            form.SetModalResult(mrNone);
    });
    WhenModal([ok](QWidget*) {
        ok->click();
        // Posted instead of called directly, so that the loop gets to look at the mrNone of the
        // first click before the second one arrives.
        QTimer::singleShot(0, ok, [ok] { ok->click(); });
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(clicks, 2);
}

TEST_F(InteractiveDriverTest, ASetResultOutsideAButtonClosesTheForm) {
    TForm form;
    WhenModal([&form](QWidget*) { form.SetModalResult(mrOk); });
    EXPECT_EQ(form.ShowModal(), mrOk);
}

TEST_F(InteractiveDriverTest, MessageBoxesShowTheirCaptionAndButtons) {
    QString caption;
    int buttons = 0;
    WhenModal([&](QWidget* modal) {
        // A failed ASSERT returns from the lambda only, with the box still open; the five-second
        // timer of WhenModal then closes it and the test can end.
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        buttons = int(box->standardButtons());
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(Confirm("Replace?"), mrNo);
    EXPECT_EQ(caption, "Confirm");
    EXPECT_EQ(buttons, int(QMessageBox::Yes | QMessageBox::No));

    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        buttons = int(box->standardButtons());
        box->button(QMessageBox::Ok)->click();
    });
    ShowError("Broken");
    EXPECT_EQ(caption, "Error");
    EXPECT_EQ(buttons, int(QMessageBox::Ok));
}

TEST_F(InteractiveDriverTest, APlainBoxHasNoIconAndAnErrorBoxTheCriticalOne) {
    // Starts with an icon neither box should have, so a callback that never ran cannot pass as
    // NoIcon.
    QMessageBox::Icon icon = QMessageBox::Information;
    const auto pressOk = [&icon](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    };
    WhenModal(pressOk);
    Driver().MessageDlg("Plain", TMsgDlgType::Custom, TMsgDlgButtons::Ok, "");
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    WhenModal(pressOk);
    ShowError("Broken");
    EXPECT_EQ(icon, QMessageBox::Critical);
}

TEST_F(InteractiveDriverTest, TheFileNameBoxOffersTheEarlierNames) {
    const test::TempDirectory scratch;
    const std::string first = scratch.File("first.h");
    const std::string second = scratch.File("second.h");
    ReplaceFileAtomically(first, "");
    ReplaceFileAtomically(second, "");
    FileDialogRequest request;
    request.filter = "header files (*.h)|*.h";
    request.initialDir = ShortString(scratch.Path().string());
    // The newest name comes first, as AddToHistory leaves it. The box has to offer the names in
    // this order, which makes first.h entry 1.
    request.history = {ShortString(second), ShortString(first)};
    QStringList offered;
    WhenModal([&offered](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* names = dialog->findChild<QComboBox*>("fileNameHistory");
        ASSERT_NE(names, nullptr);
        EXPECT_TRUE(names->isEditable());
        for (int i = 0; i < names->count(); ++i)
            offered << names->itemText(i);
        // Picks the entry that is not at the front, so the name returned can only come from this
        // selection. QFileDialog::accept is protected, which is why the next line goes through the
        // public QDialog::accept.
        names->setCurrentIndex(1);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog::accept, which reads the box
    });
    ShortString chosen;
    EXPECT_TRUE(Driver().ChooseFile(request, chosen));
    EXPECT_EQ(offered,
              QStringList({QString::fromStdString(second), QString::fromStdString(first)}));
    EXPECT_EQ(chosen, first);

    // Without earlier names the box stays a plain edit.
    request.history.clear();
    // Starts true, the wrong answer, so the check below also fails if the callback never runs.
    bool combo = true;
    WhenModal([&combo](QWidget* modal) {
        combo = modal->findChild<QComboBox*>("fileNameHistory") != nullptr;
        static_cast<QDialog*>(modal)->reject();
    });
    EXPECT_FALSE(Driver().ChooseFile(request, chosen));
    EXPECT_FALSE(combo);
}

// Qt's dialog takes any name that exists; one the request refuses is said in a warning under
// the dialog's title, and the dialog comes back.
TEST_F(InteractiveDriverTest, TheFileDialogSaysWhyItRefusesAPipeAndComesBack) {
    const test::TempDirectory scratch;
    const std::string pipe = scratch.File("pipe");
    // A named pipe exists, so it passes the test for existence, yet it is no regular file.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    FileDialogRequest request;
    request.title = "FileOpen Expert";
    request.filter = "All Files (*.*)|*.*";
    request.initialDir = ShortString(scratch.Path().string());
    request.pathMustExist = true;
    request.fileMustExist = true;
    QString warning, warningTitle;
    int dialogs = 0;
    // The steps are defined last to first, since each one arms the next. Only a QFileDialog is
    // counted here, so a second warning box would not pass for the dialog coming back.
    const std::function<void(QWidget*)> cancelTheDialog = [&](QWidget* modal) {
        if (qobject_cast<QFileDialog*>(modal))
            ++dialogs;
        static_cast<QDialog*>(modal)->reject();
    };
    const std::function<void(QWidget*)> readTheWarning = [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        warning = box->text();
        warningTitle = box->windowTitle();
        // Armed before the click, so that the timer is already waiting when the file dialog opens
        // again.
        WhenModal(cancelTheDialog);
        box->button(QMessageBox::Ok)->click();
    };
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        ++dialogs;
        dialog->selectFile(QString::fromStdString(pipe));
        // Armed before accept(): if the warning opens inside that call, this callback is blocked
        // until the box is answered, and arming afterwards would be too late.
        WhenModal(readTheWarning);
        static_cast<QDialog*>(dialog)->accept();
    });
    ShortString chosen = "unchanged";
    EXPECT_FALSE(Driver().ChooseFile(request, chosen));
    EXPECT_EQ(warning, QString::fromStdString(pipe + "\nThis is a pipe, not a regular file.\n"
                                                     "Please verify the correct file name was "
                                                     "given."));
    EXPECT_EQ(warningTitle, "FileOpen Expert");
    // One counted by the first callback and one by cancelTheDialog, so the dialog came up exactly
    // once more after the warning.
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(chosen, "unchanged");
}

TEST_F(InteractiveDriverTest, TheColourDialogOpensWithTheColourAndGivesTheChosenOne) {
    QColor shown;
    WhenModal([&shown](QWidget* modal) {
        auto* dialog = qobject_cast<QColorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->currentColor();
        dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
        dialog->accept();
    });
    TColor colour = 0x808000; // teal: blue and green 128
    EXPECT_TRUE(Driver().ChooseColour(colour));
    // TColor keeps red in its lowest byte and blue in the third: 0x808000 is red 0, green 0x80,
    // blue 0x80. In the other direction, QColor(0x12, 0x34, 0x56) comes back as 0x563412.
    EXPECT_EQ(shown, QColor(0, 128, 128));
    EXPECT_EQ(colour, 0x563412);

    // Cancelling must leave the colour of the first round in place.
    WhenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_FALSE(Driver().ChooseColour(colour));
    EXPECT_EQ(colour, 0x563412);
}

} // namespace
} // namespace oriel
