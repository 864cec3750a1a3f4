// The converter's dialog driven through its controls.
#include "conversion_fixture.h"
#include "res16_builder.h"

#include "resource_converter/res_conv_form.h"
#include "resource_converter/res_conv_run.h"
#include "support/keyboard.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oriel::test {
namespace {

std::string Bytes(const QString& text) {
    // The result is UTF-8, so control texts can be compared with plain string literals.
    return text.toStdString();
}

using ResConvFormTest = ConversionTest;

TEST_F(ResConvFormTest, OpensWithItsControlsTextsAndStartingState) {
    TResConvForm form;
    EXPECT_EQ(Bytes(form.windowTitle()), "ResConv - Resource Converter");
    EXPECT_EQ(form.HelpContext(), 2);
    EXPECT_EQ(Bytes(form.Control<QLabel>("Label1")->text()), "Source:");
    EXPECT_EQ(Bytes(form.Control<QLabel>("Label2")->text()), "Target:");
    EXPECT_EQ(Bytes(form.Control<QToolButton>("SpeedButton1")->text()), "...");
    const auto* convert = form.Control<QPushButton>("BitBtn1");
    EXPECT_EQ(Bytes(convert->text()), " &Convert from 16-bits to 32-bits resource");
    EXPECT_FALSE(convert->isEnabled());
    const auto* overwrite = form.Control<QCheckBox>("CheckBox1");
    EXPECT_EQ(Bytes(overwrite->text()), "Overwrite existing file");
    EXPECT_TRUE(overwrite->isChecked());
    EXPECT_EQ(Bytes(form.Control<QPushButton>("OKBtn")->text()), "&Close");
    // The frame has to be the direct parent of each control, not merely drawn around them.
    for (const char* name :
         {"Label1", "Edit1", "SpeedButton1", "Label2", "Edit2", "BitBtn1", "CheckBox1", "OKBtn"})
        EXPECT_EQ(form.Control<QWidget>(name)->parentWidget(), form.Control<QFrame>("Bevel1"))
            << name;
    EXPECT_EQ(form.OpenDialog1.filter,
              ".dcr/.res files|*.dcr;*.res|.dcr files|*.dcr|.res files|*.res");
    EXPECT_EQ(form.OpenDialog1.filterIndex, 1);

    // The focus widget of the application is set only once a window is shown and its events have
    // run, so it cannot be checked right after construction.
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form.Edit1);
}

// Esc presses Close.
TEST_F(ResConvFormTest, EscClosesTheDialogAsCloseDoes) {
    ui_.OnModal = [](TForm& shown) {
        ASSERT_TRUE(Activate(shown));
        PressKey(shown, Qt::Key_Escape);
        EXPECT_FALSE(shown.isVisible());
    };
    TResConvForm form;
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

// The text put into the source edit, what that edit must then show, and the target that must be
// derived from it.
struct Derivation {
    const char* source;
    const char* edit1;
    const char* target;
};

// The target keeps the first letter of the extension and puts 32 after it: .dcr gives .d32 and
// .res gives .r32. With no extension, or with only a final dot, the result ends in .32. A dot in a
// directory name does not count, so c:\work.old\app becomes c:\work.old\app.32.
TEST_F(ResConvFormTest, SourceDerivesTheTargetInLowerCase) {
    const std::vector<Derivation> cases = {
        {"c:\\lib\\mybtn.dcr", "c:\\lib\\mybtn.dcr", "c:\\lib\\mybtn.d32"},
        {"c:\\work\\app.res", "c:\\work\\app.res", "c:\\work\\app.r32"},
        {"c:\\work.old\\app", "c:\\work.old\\app", "c:\\work.old\\app.32"},
        {"app", "app", "app.32"},
        {"app.", "app.", "app.32"},
        {"C:\\LIB\\MYBTN.DCR", "c:\\lib\\mybtn.dcr", "c:\\lib\\mybtn.d32"},
        {"/home/u/work.old/Lib.Res", "/home/u/work.old/lib.res", "/home/u/work.old/lib.r32"},
        {"/home/u/work.old/app", "/home/u/work.old/app", "/home/u/work.old/app.32"},
    };
    // One form serves all cases, so each one must also replace the target left by the case before.
    TResConvForm form;
    for (const Derivation& c : cases) {
        SCOPED_TRACE(c.source);
        // Setting the text from code emits textChanged but not textEdited in Qt, so the derivation
        // has to hang on the former to work here and after the open dialog.
        form.Edit1->setText(QString::fromLatin1(c.source));
        EXPECT_EQ(Bytes(form.Edit1->text()), c.edit1);
        EXPECT_EQ(Bytes(form.Edit2->text()), c.target);
        EXPECT_TRUE(form.BitBtn1->isEnabled());
    }
}

TEST_F(ResConvFormTest, ConvertButtonNeedsBothNames) {
    TResConvForm form;
    form.Edit1->setText("c:\\lib\\mybtn.dcr");
    EXPECT_TRUE(form.BitBtn1->isEnabled());
    // An emptied target stays empty; only a change of the source fills it again.
    form.Edit2->clear();
    EXPECT_FALSE(form.BitBtn1->isEnabled());
    // Any text that is not empty is enough to enable the button; the name is not checked at this
    // point.
    form.Edit2->setText("x");
    EXPECT_TRUE(form.BitBtn1->isEnabled());
    form.Edit1->clear();
    // Even an empty source yields a target, the bare extension. The button must therefore look at
    // the source edit too, not only at the target.
    EXPECT_EQ(Bytes(form.Edit2->text()), ".32");
    EXPECT_FALSE(form.BitBtn1->isEnabled());
}

TEST_F(ResConvFormTest, TypedTargetStaysUntilTheSourceChanges) {
    TResConvForm form;
    form.Edit1->setText("c:\\lib\\mybtn.dcr");
    form.Edit2->clear();
    // The keys arrive one at a time, so the text is put in lower case between them and must still
    // come out complete and in order.
    QTest::keyClicks(form.Edit2, "D:\\OUT\\Mine.RES");
    EXPECT_EQ(Bytes(form.Edit2->text()), "d:\\out\\mine.res");
    EXPECT_TRUE(form.BitBtn1->isEnabled());
    // The key is added at the end and makes the extension dcrx. Its first letter is still d, so
    // the target is .d32 again and the typed name is lost.
    QTest::keyClicks(form.Edit1, "X");
    EXPECT_EQ(Bytes(form.Edit1->text()), "c:\\lib\\mybtn.dcrx");
    EXPECT_EQ(Bytes(form.Edit2->text()), "c:\\lib\\mybtn.d32");
}

TEST_F(ResConvFormTest, FileChosenInTheOpenDialogBecomesTheSource) {
    TResConvForm form;
    // The answer is queued before the click, because the click runs the whole dialog request and
    // returns with it answered.
    ui_.fileAnswers.push_back("C:\\DELPHI\\LIB\\STDREG.DCR");
    form.SpeedButton1->click();
    ASSERT_EQ(ui_.fileRequests.size(), 1u);
    EXPECT_EQ(ui_.fileRequests[0].kind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(ui_.fileRequests[0].filter,
              ".dcr/.res files|*.dcr;*.res|.dcr files|*.dcr|.res files|*.res");
    EXPECT_EQ(ui_.fileRequests[0].filterIndex, 1);
    // The chosen name ends up in lower case with a derived target, just as if it had been typed.
    EXPECT_EQ(Bytes(form.Edit1->text()), "c:\\delphi\\lib\\stdreg.dcr");
    EXPECT_EQ(Bytes(form.Edit2->text()), "c:\\delphi\\lib\\stdreg.d32");
    EXPECT_TRUE(form.BitBtn1->isEnabled());

    // An answer without a value stands for a cancelled dialog, which must leave the source alone.
    ui_.fileAnswers.push_back(std::nullopt);
    form.SpeedButton1->click();
    EXPECT_EQ(Bytes(form.Edit1->text()), "c:\\delphi\\lib\\stdreg.dcr");
}

// The dialog converts any number of times, shows failures in a message box and stays open
// until Close.
TEST_F(ResConvFormTest, ConvertsAndShowsFailuresWhileStayingOpen) {
    const std::string source = Write("btn.dcr", NamedBitmap16("TMYBUTTON", 0x1030, "abcd"));
    const std::string target = Write("btn.d32", "keep me");
    std::vector<bool> openAfterClicks;
    ui_.OnModal = [&](TForm& shown) {
        auto& form = dynamic_cast<TResConvForm&>(shown);
        form.Edit1->setText(QString::fromStdString(source));
        form.CheckBox1->setChecked(false);
        form.BitBtn1->click();
        openAfterClicks.push_back(form.isVisible());
        form.CheckBox1->setChecked(true);
        form.BitBtn1->click();
        openAfterClicks.push_back(form.isVisible());
        form.OKBtn->click();
        openAfterClicks.push_back(form.isVisible());
    };
    RunResConvExpert();

    ASSERT_EQ(ui_.modalForms.size(), 1u);
    EXPECT_EQ(ui_.modalForms[0].name, "ResConvForm");
    EXPECT_EQ(openAfterClicks, (std::vector<bool>{true, true, false}));
    ASSERT_EQ(ui_.messages.size(), 2u);
    // the edits hold the names in lower case; the file is found all the same
    EXPECT_EQ(ui_.messages[0].text, "File " + LowerCase(target).Str() + " already exists!");
    EXPECT_EQ(ui_.messages[0].type, TMsgDlgType::Error);
    EXPECT_EQ(ui_.messages[1].text, "Bitmap name: TMYBUTTON (4-4144)");
    EXPECT_EQ(Read(target).substr(0, 32), EmptyEntry32());
}

} // namespace
} // namespace oriel::test
