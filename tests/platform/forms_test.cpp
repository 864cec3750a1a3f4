/*
 * Drives modal and modeless forms through scripted clicks and key presses and checks how they
 * close and with what result. A test builds a form, puts its script in the recording driver's
 * OnModal and calls ShowModal, which runs the script while the form is up and then returns the
 * result. SampleForm logs the result its Ok and Cancel handlers find, so the log proves both which
 * handler ran and what had been set before it. The help file and the main window handle live in
 * the shared application object, so tests that set them put them back.
 */
#include "platform/forms.h"

#include "platform/application.h"
#include "platform/ui_driver.h"
#include "support/recording_driver.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace oriel {
namespace {

// A form with the standard buttons and a log of what its handlers saw.
class SampleForm : public TForm {
public:
    SampleForm() {
        setObjectName("SampleForm");
        SetHelpContext(7);
        edit = new QLineEdit(this);
        edit->setObjectName("Edit");
        ok = AddBitBtn("OkBitBtn", TBitBtnKind::Ok);
        cancel = AddBitBtn("CancelBitBtn", TBitBtnKind::Cancel);
        help = AddBitBtn("HelpBitBtn", TBitBtnKind::Help);
        // Handlers are attached after the buttons exist and capture this, so they read the live
        // form's result and log.
        SetClickHandler(ok, [this] { OkClick(); });
        SetClickHandler(cancel,
                        [this] { log.push_back("Cancel:" + std::to_string(ModalResult())); });
    }
    void OkClick() {
        log.push_back("Ok:" + std::to_string(ModalResult()));
        // The result is already mrOk here, so an empty edit has to take it back; a test that wants
        // Ok to close the form must fill in the edit first.
        if (edit->text().isEmpty())
            SetModalResult(mrNone); // keeps the form open
    }

    QLineEdit* edit;
    QPushButton* ok;
    QPushButton* cancel;
    QPushButton* help;
    std::vector<std::string> log;
};

class FormsTest : public ::testing::Test {
protected:
    // The application object outlives a single test, so TearDown clears the path again.
    void SetUp() override { Application().HelpFile = "/opt/oriel/ORIEL.HLP"; }
    void TearDown() override { Application().HelpFile = ""; }
    test::RecordingDriver ui;
};

TEST_F(FormsTest, AButtonSetsTheResultBeforeItsHandlerAndTheFormClosesWithIt) {
    SampleForm form;
    ui.OnModal = [](TForm& shown) {
        EXPECT_TRUE(shown.isVisible());
        shown.Control<QLineEdit>("Edit")->setText("x");
        shown.Control<QPushButton>("OkBitBtn")->click();
        EXPECT_FALSE(shown.isVisible());
    };
    EXPECT_EQ(form.ShowModal(), mrOk);
    // The 1 is mrOk as the handler saw it: the button had stored its result before calling the
    // handler. One entry also shows the handler ran once.
    EXPECT_EQ(form.log, std::vector<std::string>{"Ok:1"});
    ASSERT_EQ(ui.modalForms.size(), 1u);
    EXPECT_EQ(ui.modalForms[0].name, "SampleForm");
    EXPECT_EQ(ui.modalForms[0].result, mrOk);
}

TEST_F(FormsTest, AHandlerThatResetsTheResultKeepsTheFormOpen) {
    SampleForm form;
    ui.OnModal = [&form](TForm&) {
        // The edit is still empty, so OkClick resets the result to mrNone and the form must
        // survive this click.
        form.ok->click();
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ModalResult(), mrNone);
        form.cancel->click();
    };
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(form.log, (std::vector<std::string>{"Ok:1", "Cancel:2"}));
}

TEST_F(FormsTest, AButtonWithoutResultClosesOnlyWhenItsHandlerSetsOne) {
    SampleForm form;
    auto* apply = new QPushButton("Apply", &form);
    int applied = 0;
    form.ConnectButton(apply, mrNone, [&] {
        // The first click leaves applied at 1 and sets nothing, so the form stays; the second
        // makes it 2 and sets mrYes, which closes it.
        if (++applied == 2)
            form.SetModalResult(mrYes);
    });
    ui.OnModal = [&](TForm&) {
        apply->click();
        EXPECT_TRUE(form.isVisible());
        apply->click();
        EXPECT_FALSE(form.isVisible());
    };
    EXPECT_EQ(form.ShowModal(), mrYes);
    EXPECT_EQ(applied, 2);
}

TEST_F(FormsTest, ShowModalStartsWithNoResultAndALeftOpenFormCountsAsCancelled) {
    SampleForm form;
    // A result left from before must not leak into the modal run; the script below expects mrNone.
    form.SetModalResult(mrOk);
    ui.OnModal = [](TForm& shown) { EXPECT_EQ(shown.ModalResult(), mrNone); };
    EXPECT_EQ(form.ShowModal(), mrCancel);
    ui.OnModal = [](TForm& shown) { shown.close(); };
    EXPECT_EQ(form.ShowModal(), mrCancel);
    ui.OnModal = [](TForm& shown) { shown.accept(); };
    EXPECT_EQ(form.ShowModal(), mrOk);
}

TEST_F(FormsTest, HelpButtonAndF1OpenTheFormsHelpContext) {
    SampleForm form;
    ui.OnModal = [&form](TForm&) {
        form.help->click();
        EXPECT_TRUE(form.isVisible());
        // The key goes to the edit, not the form, so F1 must work while a child control has it.
        QTest::keyClick(form.edit, Qt::Key_F1);
        form.SetHelpContext(0);
        QTest::keyClick(form.edit, Qt::Key_F1); // no context: nothing
    };
    EXPECT_EQ(form.ShowModal(), mrCancel);
    // One request comes from the button and one from the first F1; the F1 after the context became
    // 0 adds none.
    ASSERT_EQ(ui.helpRequests.size(), 2u);
    for (const auto& request : ui.helpRequests) {
        EXPECT_EQ(request.file, "/opt/oriel/ORIEL.HLP");
        EXPECT_EQ(request.context, 7);
    }
}

TEST_F(FormsTest, EscClicksTheCancelButtonAndEnterTheDefaultButton) {
    SampleForm form;
    ui.OnModal = [&form](TForm&) { QTest::keyClick(form.edit, Qt::Key_Escape); };
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(form.log, std::vector<std::string>{"Cancel:2"});

    // The log belongs to the form and survives from one ShowModal to the next.
    form.log.clear();
    ui.OnModal = [&form](TForm&) {
        // Without text OkClick would reset the result and Enter would leave the form open.
        form.edit->setText("x");
        QTest::keyClick(form.edit, Qt::Key_Return);
    };
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(form.log, std::vector<std::string>{"Ok:1"});
}

TEST_F(FormsTest, EscDoesNothingWithoutACancelButton) {
    TForm form;
    auto* edit = new QLineEdit(&form);
    ui.OnModal = [&](TForm&) {
        // A plain QDialog rejects itself on Esc, so this pins down that TForm does not.
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.ModalResult(), mrNone);
    };
    form.ShowModal();
}

// A form that asks for it closes on Esc as its close box closes it, unless a cancel button
// answers the key.
TEST_F(FormsTest, EscClosesAFormThatAsksForItAsItsCloseBoxDoes) {
    TForm form;
    form.SetEscapeCloses(true);
    auto* edit = new QLineEdit(&form);
    ui.OnModal = [&](TForm&) {
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    };
    EXPECT_EQ(form.ShowModal(), mrCancel);
    // The same form again, now modeless: Esc must hide it without a modal run.
    form.show();
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());

    SampleForm withCancel;
    withCancel.SetEscapeCloses(true);
    ui.OnModal = [&withCancel](TForm&) { QTest::keyClick(withCancel.edit, Qt::Key_Escape); };
    EXPECT_EQ(withCancel.ShowModal(), mrCancel);
    // The logged entry shows that Esc went through the button's handler instead of closing the
    // form directly.
    EXPECT_EQ(withCancel.log, std::vector<std::string>{"Cancel:2"});
}

TEST_F(FormsTest, StandardButtonsHaveTheirCaptionsResultsAndRoles) {
    const struct {
        TBitBtnKind kind;
        const char* caption;
        int result;
        bool isDefault;
    } cases[] = {
        {TBitBtnKind::Ok, "&OK", mrOk, true},
        {TBitBtnKind::Cancel, "Cancel", mrCancel, false},
        {TBitBtnKind::Yes, "&Yes", mrYes, true},
        {TBitBtnKind::No, "&No", mrNo, false},
        {TBitBtnKind::Close, "&Close", mrCancel, false},
    };
    for (const auto& c : cases) {
        // A fresh form for each kind keeps one button's default state and result from affecting
        // the next.
        TForm form;
        QPushButton* button = form.AddBitBtn("Button", c.kind);
        EXPECT_EQ(button->objectName(), "Button");
        EXPECT_EQ(button->text(), c.caption);
        EXPECT_EQ(button->isDefault(), c.isDefault) << c.caption;
        EXPECT_EQ(form.Control<QPushButton>("Button"), button);
        ui.OnModal = [button](TForm&) { button->click(); };
        EXPECT_EQ(form.ShowModal(), c.result) << c.caption;
    }
}

TEST_F(FormsTest, NoIsTheCancelButtonOfAYesNoForm) {
    TForm form;
    form.AddBitBtn("YesBitBtn", TBitBtnKind::Yes);
    form.AddBitBtn("NoBitBtn", TBitBtnKind::No);
    // Esc must yield mrNo, not the mrCancel that a form merely left open or closed gives.
    ui.OnModal = [](TForm& shown) { QTest::keyClick(&shown, Qt::Key_Escape); };
    EXPECT_EQ(form.ShowModal(), mrNo);
}

TEST_F(FormsTest, CloseButtonHidesAModelessForm) {
    TForm form;
    QPushButton* close = form.AddBitBtn("CloseBitBtn", TBitBtnKind::Close);
    form.show();
    close->click();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(FormsTest, TheOwnerDefaultsToTheApplicationsMainWindow) {
    QWidget main;
    Application().SetMainWindowHandle(HandleOfWindow(&main));
    {
        // The inner block destroys the owned forms before main goes: a QWidget deletes its
        // remaining children, which must not happen to objects on the stack. For the same reason
        // other is declared before explicitOwner.
        TForm owned;
        EXPECT_EQ(owned.parentWidget(), &main);
        QWidget other;
        TForm explicitOwner(&other);
        EXPECT_EQ(explicitOwner.parentWidget(), &other);
    }
    // The handle refers to a local widget, so it is cleared before main is destroyed; this also
    // sets up the case without an owner.
    Application().SetMainWindowHandle(0);
    TForm ownerless;
    EXPECT_EQ(ownerless.parentWidget(), nullptr);
}

} // namespace
} // namespace oriel
