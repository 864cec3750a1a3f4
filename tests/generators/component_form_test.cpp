// The component expert's dialog driven through its controls, with the recording driver
// answering for the user.
#include "component_test_support.h"

#include "generators/component_form.h"
#include "support/recording_driver.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace oriel::component_test {
namespace {

using test::RecordingDriver;

// Builds the component dialog afresh in each test, changes its controls by key presses, clicks or
// direct calls, and reads the outcome from the controls, from Choices or from what the driver
// recorded. The driver is a fixture member: it hands out prepared answers to file dialogs, keeps
// the file and help requests, and runs a callback while the form is up modally. The tests go from
// the opening state through the text rules of the edits to the OK button, the save dialog, help
// and the two ways of closing. This helper turns Qt text into UTF-8 bytes so that it compares with
// plain literals.
std::string Bytes(const QString& text) {
    return text.toStdString();
}

class ComponentFormTest : public testing::Test {
protected:
    // Each test gets a new fixture, so the recorded requests start out empty and their number can
    // be checked exactly.
    RecordingDriver ui_;
};

TEST_F(ComponentFormTest, OpensWithItsControlsCaptionsAndInitialState) {
    TComponentForm form;
    EXPECT_EQ(Bytes(form.objectName()), "ComponentForm");
    EXPECT_EQ(Bytes(form.windowTitle()), "Component Expert");
    EXPECT_EQ(form.HelpContext(), 6);
    EXPECT_EQ(form.layout()->sizeConstraint(), QLayout::SetFixedSize);
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));

    const auto* component = form.Control<QGroupBox>("GroupBox");
    const auto* unit = form.Control<QGroupBox>("GroupBox1");
    // Both boxes serve as the expected parents below. Had both lookups failed, null would be
    // compared with null and a missing box could go unnoticed.
    ASSERT_TRUE(component && unit);
    EXPECT_EQ(Bytes(component->title()), "Component");
    EXPECT_EQ(Bytes(unit->title()), "Unit");

    // The ampersand marks the Alt key letter, which moves the focus to the label's buddy. The
    // letters C, A, P and F must stay distinct within the dialog for each to reach its own field.
    const struct {
        const char* label;
        const char* caption;
        const char* buddy;
        const QGroupBox* box;
    } labels[] = {
        {"LabelClass", "&Class Name:", "ClassName", component},
        {"LabelAncestor", "&Ancestor type:", "AncestorComboBox", component},
        {"LabelPalette", "&Palette Page:", "PalettePage", component},
        {"Label1", "&File Name:", "FileName", unit},
    };
    for (const auto& expected : labels) {
        SCOPED_TRACE(expected.label);
        const auto* label = form.Control<QLabel>(expected.label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(Bytes(label->text()), expected.caption);
        ASSERT_NE(label->buddy(), nullptr);
        EXPECT_EQ(Bytes(label->buddy()->objectName()), expected.buddy);
        EXPECT_EQ(label->parentWidget(), expected.box);
        // Label and field have to sit in the same group box, or the caption would belong to a
        // different group than the input it names.
        EXPECT_EQ(label->buddy()->parentWidget(), expected.box);
    }
    // The palette page alone starts filled, which leaves three texts for the user to supply before
    // OK is enabled.
    const struct {
        const char* name;
        const char* text;
    } edits[] = {{"ClassName", ""}, {"PalettePage", "Oriel"}, {"FileName", ""}};
    for (const auto& expected : edits) {
        const auto* edit = form.Control<QLineEdit>(expected.name);
        ASSERT_NE(edit, nullptr) << expected.name;
        EXPECT_EQ(Bytes(edit->text()), expected.text) << expected.name;
    }

    const auto* ancestor = form.Control<QComboBox>("AncestorComboBox");
    ASSERT_NE(ancestor, nullptr);
    EXPECT_TRUE(ancestor->isEditable());
    EXPECT_EQ(Bytes(ancestor->currentText()), "");
    // Stops the test before the loop indexes the names with a wrong count. Adding or removing an
    // ancestor means changing 110 here and in the loop.
    ASSERT_EQ(ancestor->count(), 110);
    for (int i = 0; i < 110; ++i)
        EXPECT_EQ(Bytes(ancestor->itemText(i)), ComponentAncestorNames[i]);
    // The loop compares the list with a table, so a mistake in that table would pass it. These
    // literals pin the first entry, the last and one in between.
    EXPECT_EQ(Bytes(ancestor->itemText(0)), "TApplication");
    EXPECT_EQ(Bytes(ancestor->itemText(34)), "TDataset");
    EXPECT_EQ(Bytes(ancestor->itemText(109)), "TWordField");

    const auto* browse = form.Control<QToolButton>("SpeedButton1");
    ASSERT_NE(browse, nullptr);
    EXPECT_EQ(Bytes(browse->text()), "...");
    EXPECT_EQ(browse->parentWidget(), unit);
    const auto* ok = form.Control<QPushButton>("OkBitBtn");
    const auto* cancel = form.Control<QPushButton>("CancelBitBtn");
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(Bytes(ok->text()), "&OK");
    EXPECT_FALSE(ok->icon().isNull());
    // Disabled at the start because class name, ancestor and file name are still empty.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(Bytes(cancel->text()), "Cancel");
    EXPECT_FALSE(cancel->icon().isNull());
    EXPECT_NE(form.Control<QLabel>("ImageOriel"), nullptr);

    EXPECT_EQ(form.SaveDialog.kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(form.SaveDialog.title, "Component Save");
    EXPECT_EQ(form.SaveDialog.filter, "component file|*.pas");
    EXPECT_EQ(form.SaveDialog.defaultExt, "pas");

    form.show();
    // Focus arrives with the window's activation, which is handled as events; without this call
    // focusWidget could still be null.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form.ClassName);
}

// A lower-case letter typed first in an edit becomes upper case with the caret after it;
// later letters, a pasted text and the combo box's text stay as they are.
TEST_F(ComponentFormTest, AFirstLowerCaseLetterTypedIntoAnEditBecomesUpperCase) {
    TComponentForm form;
    // The file name edit is left out because it turns all its letters to upper case, not just the
    // first.
    for (QLineEdit* edit : {form.ClassName, form.PalettePage}) {
        SCOPED_TRACE(Bytes(edit->objectName()));
        edit->clear();
        // A key given without a modifier types the lower-case letter, so the M below comes from
        // the dialog and not from the key press.
        QTest::keyClick(edit, Qt::Key_M);
        EXPECT_EQ(Bytes(edit->text()), "M");
        EXPECT_EQ(edit->cursorPosition(), 1);
        // Text left selected after the replacement would be overwritten by the next key, and
        // typing on would lose the M.
        EXPECT_FALSE(edit->hasSelectedText());
        QTest::keyClicks(edit, "yButton");
        EXPECT_EQ(Bytes(edit->text()), "MyButton");
        edit->clear();
        // Inserts eight characters in one step, as a paste does, so the first letter keeps its
        // case.
        edit->insert(QStringLiteral("myButton"));
        EXPECT_EQ(Bytes(edit->text()), "myButton");
        edit->setText(QStringLiteral("1"));
        EXPECT_EQ(Bytes(edit->text()), "1");
        // A single character like a typed one, but outside a to z: it must stay as it is although
        // Unicode has an upper-case form for it.
        edit->setText(QStringLiteral("\u00e9"));
        EXPECT_EQ(Bytes(edit->text()), "\u00e9");
    }
    form.AncestorComboBox->lineEdit()->clear();
    QTest::keyClicks(form.AncestorComboBox->lineEdit(), "tbitbtn");
    EXPECT_EQ(Bytes(form.AncestorComboBox->currentText()), "tbitbtn");
}

TEST_F(ComponentFormTest, TheFileNameShowsAndKeepsUpperCase) {
    TComponentForm form;
    QTest::keyClicks(form.FileName, "c:\\work\\my.pas");
    EXPECT_EQ(Bytes(form.FileName->text()), "C:\\WORK\\MY.PAS");
    // The text has 14 characters, so the caret stands at its end. If rewriting the text moved the
    // caret, later keys would land in the wrong place.
    EXPECT_EQ(form.FileName->cursorPosition(), 14);
    form.FileName->setText(QStringLiteral("/tmp/comp.pas"));
    EXPECT_EQ(Bytes(form.FileName->text()), "/TMP/COMP.PAS");
    EXPECT_EQ(form.Choices().fileName, "/TMP/COMP.PAS");
}

// However long, the file name keeps all its characters, its letters a to z in upper case; a
// text beyond 255 bytes is taken to the last whole character that fits.
TEST_F(ComponentFormTest, LongTextsKeepTheirCharactersAndAreCutOnlyBetweenThem) {
    TComponentForm form;
    const QString tail = QString(150, QChar(u'\u00e4')); // 300 bytes
    form.FileName->setText(QStringLiteral("/tmp/") + tail + QStringLiteral(".pas"));
    // The edit shows the whole name, well over 255 bytes, and the umlauts stay in lower case.
    EXPECT_EQ(form.FileName->text(), QStringLiteral("/TMP/") + tail + QStringLiteral(".PAS"));
    form.ClassName->setText(QStringLiteral("TX") + tail);
    const ShortString className = form.Choices().className;
    // "TX" leaves 253 of the 255 bytes. 126 characters fill 252 of them, and the last byte stays
    // unused because half a character would not decode.
    EXPECT_EQ(className.Length(), 254); // "TX" and 126 of the 2-byte characters
    EXPECT_EQ(QString::fromUtf8(className.Data(), className.Length()),
              QStringLiteral("TX") + tail.left(126));
}

// OK is enabled exactly while all four texts are filled; the page starts filled.
TEST_F(ComponentFormTest, OkIsEnabledExactlyWhenAllFourTextsAreFilled) {
    TComponentForm form;
    QPushButton* ok = form.OkBitBtn;
    form.ClassName->setText(QStringLiteral("TMyButton"));
    EXPECT_FALSE(ok->isEnabled());
    // Picks from the list instead of typing, so a selection has to count as filled text too. OK
    // stays disabled because the file name is still missing.
    form.AncestorComboBox->setCurrentIndex(9);
    EXPECT_EQ(Bytes(form.AncestorComboBox->currentText()), "TButton");
    EXPECT_FALSE(ok->isEnabled());
    form.FileName->setText(QStringLiteral("MYBUTTON.PAS"));
    EXPECT_TRUE(ok->isEnabled());

    const std::function<void()> clearings[] = {
        [&] { form.ClassName->clear(); },
        [&] { form.AncestorComboBox->setEditText(QString()); },
        [&] { form.PalettePage->clear(); },
        [&] { form.FileName->clear(); },
    };
    // Each pass empties one field, then fills all four again, so the next clearing starts from an
    // enabled button and the change can be put down to that one field.
    for (const auto& clear : clearings) {
        clear();
        EXPECT_FALSE(ok->isEnabled());
        form.ClassName->setText(QStringLiteral("TMyButton"));
        form.AncestorComboBox->setEditText(QStringLiteral("TButton"));
        form.PalettePage->setText(QStringLiteral("Oriel"));
        form.FileName->setText(QStringLiteral("MYBUTTON.PAS"));
        EXPECT_TRUE(ok->isEnabled());
    }
}

TEST_F(ComponentFormTest, TheSaveDialogFillsTheFileNameAndKeepsItsChoice) {
    TComponentForm form;
    // The first answer chooses a file; the second, nullopt, stands for a cancelled dialog, which
    // must leave the name as it was.
    ui_.fileAnswers = {"/home/me/src/gauge.pas", std::nullopt};
    form.SpeedButton1->click();
    EXPECT_EQ(Bytes(form.FileName->text()), "/HOME/ME/SRC/GAUGE.PAS");
    form.SpeedButton1->click();
    EXPECT_EQ(Bytes(form.FileName->text()), "/HOME/ME/SRC/GAUGE.PAS");

    ASSERT_EQ(ui_.fileRequests.size(), 2u);
    for (const FileDialogRequest& request : ui_.fileRequests) {
        EXPECT_EQ(request.kind, FileDialogRequest::Kind::Save);
        EXPECT_EQ(request.title, "Component Save");
        EXPECT_EQ(request.filter, "component file|*.pas");
        EXPECT_EQ(request.defaultExt, "pas");
    }
    EXPECT_EQ(ui_.fileRequests[0].fileName, "");
    // The second dialog opens with the first choice in its original case, not the upper-case text
    // of the edit. This matters where file names are case-sensitive.
    EXPECT_EQ(ui_.fileRequests[1].fileName, "/home/me/src/gauge.pas");
}

TEST_F(ComponentFormTest, F1OpensHelpTopicSix) {
    TComponentForm form;
    form.show();
    QTest::keyClick(&form, Qt::Key_F1);
    ASSERT_EQ(ui_.helpRequests.size(), 1u);
    EXPECT_EQ(ui_.helpRequests[0].context, 6);
}

TEST_F(ComponentFormTest, OkAndCancelCloseTheDialogWithTheirResults) {
    for (const char* button : {"OkBitBtn", "CancelBitBtn"}) {
        TComponentForm form;
        // Runs while the dialog is up modally. The three texts are filled first because a click on
        // a disabled OK button does nothing, and the dialog would not close with mrOk.
        ui_.OnModal = [&](TForm& shown) {
            auto& dialog = dynamic_cast<TComponentForm&>(shown);
            dialog.ClassName->setText(QStringLiteral("TMy"));
            dialog.AncestorComboBox->setEditText(QStringLiteral("TEdit"));
            dialog.FileName->setText(QStringLiteral("MY.PAS"));
            dialog.Control<QPushButton>(button)->click();
        };
        // The name is wrapped in a string so that the text is compared, not the pointers.
        EXPECT_EQ(form.ShowModal(), std::string(button) == "OkBitBtn" ? mrOk : mrCancel);
    }
}

} // namespace
} // namespace oriel::component_test
