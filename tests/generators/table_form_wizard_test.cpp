// The wizard on the test databases: its pages, captions and controls, each handler, and the
// errors that end a handler in an error box while the wizard stays open.
#include "table_form_test_support.h"

#include "form_file/form_test_support.h"
#include "form_file/form_text_reader.h"
#include "generators/table_form_wizard.h"
#include "platform/system_metrics.h"
#include "support/keyboard.h"
#include "support/recording_driver.h"
#include "support/temp_directory.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

namespace oriel::table_form_test {
namespace {

// Plays a user at the wizard window with simulated clicks and key presses, then checks what each
// page shows, what is written and how the window closes. The fixture makes the databases and an
// alias file naming them, opens the wizard on a session that reads it, and sends output to a
// second scratch directory. The pages must be walked in order, because each Next button fills the
// list of the page after it. A recording driver takes the place of message boxes and modal loops:
// boxes collect in its messages, and OnModal acts as the user while ShowModal runs.
std::string Title(const QWidget& window) {
    return window.windowTitle().toStdString();
}

std::vector<std::string> Items(const QListWidget* list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i)
        items.push_back(list->item(i)->text().toStdString());
    return items;
}

// A mouse click on the list's item with that text, as the user gives it.
void ClickItem(QListWidget* list, const char* text) {
    const QList<QListWidgetItem*> found =
        list->findItems(QString::fromLatin1(text), Qt::MatchExactly);
    // A failed ASSERT returns from this helper only, not from the calling test. It does keep
    // found[0] from being read when nothing matches.
    ASSERT_EQ(found.size(), 1) << text;
    // The item's rectangle is in viewport coordinates, so the click must go to the viewport and
    // not to the list itself.
    const QRect area = list->visualItemRect(found[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, area.center());
}

class TableFormWizard : public testing::Test {
protected:
    void SetUp() override {
        // The fixed display is put in place before the wizard is built, and the former source is
        // kept for TearDown to restore.
        previousMetrics_ = SetSystemMetricsSource(&display_);
        MakeShop(data_.File("shop.db"));
        MakeDbf(data_.File("dbf"));
        // BROKEN is added after the two working aliases and names a path that is never created, so
        // choosing it makes a database that cannot be opened.
        test::WriteFile(data_.File("IDAPI.INI"),
                        AliasFile(data_.File("shop.db"), data_.File("dbf")) +
                            "BROKEN=" + data_.File("nothing-here") + "\r\n");
        wizard_ = std::make_unique<TLumenOrielForm>(session_);
        // The base path has no extension; the tests find the unit at the same path with .PAS
        // added.
        wizard_->BasePath = ShortString(work_.File("Unit2"));
        wizard_->show();
    }
    void TearDown() override {
        // ResultForm is a global that outlives the fixture, so it is cleared here; otherwise a
        // form generated by one test would still be there for a later test that expects none.
        ResultForm.reset();
        SetSystemMetricsSource(previousMetrics_);
    }

    // Database, table and the Fields page.
    void ToFields(const char* database, const char* table) {
        // The wizard must be on its Database page, and the filter in force must let the table
        // through, or the clicks find nothing to choose.
        ClickItem(wizard_->DatabaseList, database);
        wizard_->BitBtnNext1->click();
        ClickItem(wizard_->TableList, table);
        wizard_->BitBtnNext2->click();
    }

    StandardDisplay display_;
    SystemMetricsSource* previousMetrics_ = nullptr;
    test::TempDirectory data_;
    test::TempDirectory work_;
    test::RecordingDriver ui_;
    // Built before SetUp writes the alias file, from a path that data_ gives, so data_ must be
    // declared above it.
    TSession session_{data_.File("IDAPI.INI")};
    // Declared last and so destroyed first, while the session and the driver it works with still
    // exist.
    std::unique_ptr<TLumenOrielForm> wizard_;
};

TEST_F(TableFormWizard, OpensOnTheDatabasePageWithItsControlsAsDesigned) {
    EXPECT_EQ(wizard_->objectName(), "LumenOrielForm");
    EXPECT_EQ(Title(*wizard_), "Lumen & Oriel's Database Expert");
    EXPECT_EQ(wizard_->HelpContext(), 4);
    EXPECT_EQ(wizard_->font().family(), "Arial");
    EXPECT_EQ(wizard_->font().pixelSize(), 13);
    EXPECT_TRUE(wizard_->font().bold());
    EXPECT_EQ(wizard_->ActivePage(), "Database");
    EXPECT_EQ(wizard_->Notebook1->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(wizard_->Notebook1->widget(i)->objectName().toStdString(),
                  TLumenOrielForm::PageNames[i]);
    // The alias file names SHOP, DBF and BROKEN in that order; the list sorts them. The keyboard
    // test counts its arrow presses on this order.
    EXPECT_EQ(Items(wizard_->DatabaseList), (std::vector<std::string>{"BROKEN", "DBF", "SHOP"}));
    EXPECT_EQ(wizard_->Label1->text(), "Choose a database:");
    EXPECT_EQ(wizard_->FilterGroup->title(), "File Filter");
    ASSERT_EQ(wizard_->FilterItems.size(), 3u);
    EXPECT_EQ(wizard_->FilterItems[0]->text(), "*.db");
    EXPECT_EQ(wizard_->FilterItems[1]->text(), "*.dbf");
    EXPECT_EQ(wizard_->FilterItems[2]->text(), "*.*");
    EXPECT_TRUE(wizard_->FilterItems[2]->isChecked());
    // The Next buttons of the three choosing pages start disabled, since nothing has been chosen
    // yet.
    EXPECT_FALSE(wizard_->BitBtnNext1->isEnabled());
    EXPECT_FALSE(wizard_->BitBtnNext2->isEnabled());
    EXPECT_FALSE(wizard_->BitBtnNext3->isEnabled());
    EXPECT_EQ(wizard_->BitBtnNext4->text(), "Generate");
    EXPECT_TRUE(wizard_->BitBtnNext4->isDefault());
    // The grid has this row count only until the Fields page fills it; after that there is a row
    // for each selected field, and at least one.
    EXPECT_EQ(wizard_->RowCount(), 50);
    EXPECT_EQ(wizard_->StringGrid1->columnCount(), 2);
    EXPECT_EQ(wizard_->StringGrid1->columnWidth(0), 203);
    EXPECT_EQ(wizard_->StringGrid1->columnWidth(1), 203);
    EXPECT_EQ(wizard_->StringGrid1->rowHeight(0), 24);
    EXPECT_EQ(wizard_->focusWidget(), wizard_->DatabaseList);
}

TEST_F(TableFormWizard, NextAndBackMoveThePagesAndTheCaptionNamesThePageShown) {
    ClickItem(wizard_->DatabaseList, "SHOP");
    EXPECT_TRUE(wizard_->BitBtnNext1->isEnabled());
    wizard_->BitBtnNext1->click();
    // The first page move replaces the opening caption for good: going back to the first page
    // gives the form ending in "- Database", not "Database Expert" again.
    EXPECT_EQ(Title(*wizard_), "Lumen & Oriel's Table Form Expert - Table");
    EXPECT_EQ(Items(wizard_->TableList), (std::vector<std::string>{"CLASH", "PEOPLE", "WIDE"}));
    EXPECT_FALSE(wizard_->BitBtnNext2->isEnabled());
    wizard_->BitBtnBack2->click();
    EXPECT_EQ(Title(*wizard_), "Lumen & Oriel's Table Form Expert - Database");

    // The filter picks dBASE tables by their extension.
    ClickItem(wizard_->DatabaseList, "DBF");
    // The directory holds only PICTURES.DBF, which *.db does not match, so the table list comes up
    // empty without an error.
    wizard_->FilterItems[0]->click();
    wizard_->BitBtnNext1->click();
    EXPECT_TRUE(Items(wizard_->TableList).empty());
    wizard_->BitBtnBack2->click();
    // The pattern *.dbf is in small letters and the file name in capitals, so this also checks
    // that the filter ignores case.
    wizard_->FilterItems[1]->click();
    wizard_->BitBtnNext1->click();
    EXPECT_EQ(Items(wizard_->TableList), std::vector<std::string>{"PICTURES.DBF"});

    ClickItem(wizard_->TableList, "PICTURES.DBF");
    EXPECT_TRUE(wizard_->BitBtnNext2->isEnabled());
    wizard_->BitBtnNext2->click();
    EXPECT_EQ(Title(*wizard_), "Lumen & Oriel's Table Form Expert - Fields");
    // The numbers shown count from 1, while the positions in the form cases count from 0: CAPTION
    // is 4 here and 3 there.
    EXPECT_EQ(Items(wizard_->FieldList),
              (std::vector<std::string>{"1) TITLE [TStringField]", "2) PHOTO [TGraphicField]",
                                        "3) STAMP [TBytesField]", "4) CAPTION [TStringField]"}));
    wizard_->BitBtnBack3->click();
    EXPECT_EQ(wizard_->ActivePage(), "Table");
    // The table is still chosen after Back. A click on a disabled button does nothing, so reaching
    // the Fields page again also shows that Next stayed enabled.
    wizard_->BitBtnNext2->click();
    ClickItem(wizard_->FieldList, "1) TITLE [TStringField]");
    wizard_->BitBtnNext3->click();
    EXPECT_EQ(Title(*wizard_), "Lumen & Oriel's Table Form Expert - Viewers");
    wizard_->BitBtnBack4->click();
    EXPECT_EQ(Title(*wizard_), "Lumen & Oriel's Table Form Expert - Fields");
    EXPECT_TRUE(ui_.messages.empty());
}

// Clicks toggle; None disables Next, and a field selected and deselected leaves it enabled,
// giving one empty grid row.
TEST_F(TableFormWizard, FieldClicksToggleAndTheGridHoldsTheSelectedFields) {
    ToFields("SHOP", "PEOPLE");
    wizard_->AllBitBtn->click();
    EXPECT_EQ(wizard_->FieldList->selectedItems().size(), 9);
    EXPECT_TRUE(wizard_->BitBtnNext3->isEnabled());
    wizard_->NoneBitBtn->click();
    EXPECT_TRUE(wizard_->FieldList->selectedItems().empty());
    EXPECT_FALSE(wizard_->BitBtnNext3->isEnabled());

    ClickItem(wizard_->FieldList, "1) NAME [TStringField]");
    ClickItem(wizard_->FieldList, "1) NAME [TStringField]");
    EXPECT_TRUE(wizard_->FieldList->selectedItems().empty());
    EXPECT_TRUE(wizard_->BitBtnNext3->isEnabled());
    wizard_->BitBtnNext3->click();
    EXPECT_EQ(wizard_->RowCount(), 1);
    EXPECT_EQ(wizard_->Cell(0, 0), "");
    EXPECT_EQ(wizard_->Cell(1, 0), "");

    wizard_->BitBtnBack4->click();
    // The fields are clicked in the order 4, 2, 5, but the grid lists them in table order: 2, 4,
    // 5.
    ClickItem(wizard_->FieldList, "4) PAID [TBooleanField]");
    ClickItem(wizard_->FieldList, "2) AGE [TIntegerField]");
    ClickItem(wizard_->FieldList, "5) NOTES [TMemoField]");
    wizard_->BitBtnNext3->click();
    ASSERT_EQ(wizard_->RowCount(), 3);
    // Cell takes the column first, while the grid's own item() takes the row first: Cell(0, 1) is
    // the second row's field, item(0, 1) the first row's label. The brackets now hold the
    // control's class instead of the field's.
    EXPECT_EQ(wizard_->Cell(0, 0), "2) AGE [TDBEdit]");
    EXPECT_EQ(wizard_->Cell(1, 0), "AGE");
    EXPECT_EQ(wizard_->Cell(0, 1), "4) PAID [TDBCheckBox]");
    EXPECT_EQ(wizard_->Cell(0, 2), "5) NOTES [TDBMemo]");
    EXPECT_EQ(wizard_->Cell(1, 2), "NOTES");
    // The first column is fixed, the second editable.
    EXPECT_FALSE(wizard_->StringGrid1->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(wizard_->StringGrid1->item(0, 1)->flags() & Qt::ItemIsEditable);
}

// The edited label texts become the labels' captions; Generate writes the unit and closes
// the wizard with OK.
TEST_F(TableFormWizard, GenerateTakesTheEditedLabelsAndClosesWithOk) {
    ToFields("SHOP", "PEOPLE");
    for (const char* field :
         {"1) NAME [TStringField]", "3) CITY [TStringField]", "5) NOTES [TMemoField]"})
        ClickItem(wizard_->FieldList, field);
    wizard_->BitBtnNext3->click();
    // Rows follow the selected fields: row 0 is NAME, row 1 CITY and row 2 NOTES. The last keeps
    // its default label, which gives the choices of the edited_labels form case.
    wizard_->StringGrid1->item(0, 1)->setText("");
    wizard_->StringGrid1->item(1, 1)->setText("Town & country");
    wizard_->BitBtnNext4->click();
    EXPECT_EQ(wizard_->ModalResult(), mrOk);
    ASSERT_NE(ResultForm, nullptr);
    // The result is checked twice: the form kept in memory against the parsed form text, and the
    // unit on disk against the fixture's exact bytes.
    EXPECT_EQ(ResultForm->Description(),
              ReadFormText(ReadWholeFile(FixturePath("edited_labels.txt"))));
    EXPECT_EQ(ReadWholeFile(work_.File("Unit2.PAS")),
              ReadWholeFile(FixturePath("edited_labels.PAS")));
}

// Without a mouse: the arrows and Space choose a database, a table and fields, each choice
// enabling Next; Tab reaches Next, Space presses it, and Enter generates.
TEST_F(TableFormWizard, TheKeyboardAloneChoosesEachStepAndFinishes) {
    // The handler must be set before ShowModal, which calls it in place of a waiting user. An
    // ASSERT that fails inside it leaves only the handler, not the test.
    ui_.OnModal = [this](TForm& form) {
        ASSERT_TRUE(test::Activate(form));
        ASSERT_EQ(form.focusWidget(), wizard_->DatabaseList);
        test::PressKey(form, Qt::Key_Down, 2); // BROKEN, DBF, SHOP
        EXPECT_TRUE(wizard_->BitBtnNext1->isEnabled());
        test::PressKey(form, Qt::Key_Tab, 2); // past the filter
        ASSERT_EQ(form.focusWidget(), wizard_->BitBtnNext1);
        test::PressKey(form, Qt::Key_Space);
        ASSERT_EQ(wizard_->ActivePage(), "Table");
        EXPECT_EQ(wizard_->DatabaseName(), "SHOP");

        // Showing a page moves the focus to its list, so no Tab is needed before the arrows.
        ASSERT_EQ(form.focusWidget(), wizard_->TableList);
        EXPECT_FALSE(wizard_->BitBtnNext2->isEnabled());
        test::PressKey(form, Qt::Key_Down); // CLASH, PEOPLE
        EXPECT_TRUE(wizard_->BitBtnNext2->isEnabled());
        test::PressKey(form, Qt::Key_Tab);
        ASSERT_EQ(form.focusWidget(), wizard_->BitBtnNext2);
        test::PressKey(form, Qt::Key_Space);
        ASSERT_EQ(wizard_->ActivePage(), "Fields");
        EXPECT_EQ(wizard_->TableName(), "PEOPLE");

        ASSERT_EQ(form.focusWidget(), wizard_->FieldList);
        // On this list an arrow only moves the current item and Space toggles it, so Next stays
        // disabled. On the two earlier lists the arrow itself makes the choice.
        test::PressKey(form, Qt::Key_Down); // AGE
        EXPECT_FALSE(wizard_->BitBtnNext3->isEnabled());
        test::PressKey(form, Qt::Key_Space);
        EXPECT_TRUE(wizard_->BitBtnNext3->isEnabled());
        // Two steps down from AGE pass CITY and reach PAID. With AGE this selects positions 1 and
        // 3, as the expected unit's name says.
        test::PressKey(form, Qt::Key_Down, 2); // PAID
        test::PressKey(form, Qt::Key_Space);
        test::PressKey(form, Qt::Key_Tab, 3); // All, None, Next
        ASSERT_EQ(form.focusWidget(), wizard_->BitBtnNext3);
        test::PressKey(form, Qt::Key_Space);
        ASSERT_EQ(wizard_->ActivePage(), "Viewers");
        // Generate is the default button, so Enter presses it.
        test::PressKey(form, Qt::Key_Return);
    };
    EXPECT_EQ(wizard_->ShowModal(), mrOk);
    EXPECT_EQ(ReadWholeFile(work_.File("Unit2.PAS")),
              ReadWholeFile(FixturePath("positions_1_and_3.PAS")));
}

// Esc closes the wizard on any page as its close box does; nothing is written.
TEST_F(TableFormWizard, EscClosesTheWizardOnEveryPage) {
    for (const char* page : TLumenOrielForm::PageNames) {
        ui_.OnModal = [this, page](TForm& form) {
            ASSERT_TRUE(test::Activate(form));
            // The page is shown directly, with nothing chosen on the pages before it, so Esc is
            // tested apart from any choice.
            wizard_->ShowPage(page);
            test::PressKey(form, Qt::Key_Escape);
            EXPECT_FALSE(form.isVisible());
        };
        EXPECT_EQ(wizard_->ShowModal(), mrCancel) << page;
    }
    EXPECT_FALSE(std::filesystem::exists(work_.File("Unit2.PAS")));
}

// Each error ends its handler with the message in an error box; the wizard stays open on its page.
TEST_F(TableFormWizard, ErrorsEndTheHandlerInAnErrorBoxAndTheWizardStaysOpen) {
    ClickItem(wizard_->DatabaseList, "BROKEN");
    // A broken alias is listed like the others; its path is first found missing when Next opens
    // the database.
    wizard_->BitBtnNext1->click();
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].type, TMsgDlgType::Error);
    EXPECT_NE(ui_.messages[0].text.find("does not exist"), std::string::npos)
        << ui_.messages[0].text;
    EXPECT_EQ(wizard_->ActivePage(), "Database");

    // The driver keeps adding to its messages, so they are cleared before each stage to let the
    // next check see only its own box.
    ui_.messages.clear();
    ToFields("DBF", "PICTURES.DBF");
    ClickItem(wizard_->FieldList, "1) TITLE [TStringField]");
    // A fixed-bytes field has no control to show it, and the lookup fails when the grid reaches
    // it. TITLE comes first and already has its row by then.
    ClickItem(wizard_->FieldList, "3) STAMP [TBytesField]");
    wizard_->BitBtnNext3->click();
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{"Match not found"});
    EXPECT_EQ(wizard_->ActivePage(), "Fields");
    EXPECT_EQ(wizard_->Cell(0, 0), "1) TITLE [TDBEdit]"); // filled up to the failure

    // Two fields giving one control name: nothing is written, and Generate can be pressed again.
    ui_.messages.clear();
    wizard_->BitBtnBack3->click();
    wizard_->BitBtnBack2->click();
    ToFields("SHOP", "CLASH");
    // The fields "a b" and "a-b" both become DBEdita_b, because the space and the hyphen each turn
    // into an underscore.
    wizard_->AllBitBtn->click();
    wizard_->BitBtnNext3->click();
    wizard_->BitBtnNext4->click();
    EXPECT_EQ(ui_.MessageTexts(),
              std::vector<std::string>{"A component named DBEdita_b already exists"});
    EXPECT_EQ(wizard_->ModalResult(), mrNone);
    EXPECT_EQ(ResultForm, nullptr);
    EXPECT_FALSE(std::filesystem::exists(work_.File("Unit2.PAS")));
    wizard_->BitBtnBack4->click();
    // Both fields are still selected after Back, so this click deselects the second one. One field
    // then gives one control name and Generate succeeds.
    ClickItem(wizard_->FieldList, "2) a-b [TIntegerField]");
    wizard_->BitBtnNext3->click();
    wizard_->BitBtnNext4->click();
    EXPECT_EQ(wizard_->ModalResult(), mrOk);
    EXPECT_TRUE(std::filesystem::exists(work_.File("Unit2.PAS")));
}

// A table whose name is longer than a form can give its table is not listed, and a note under
// the list says which and why; a name of a whole text is listed and can be chosen.
TEST_F(TableFormWizard, ATableNameTooLongForAFormIsNotedInsteadOfListed) {
    // The text before the x's has 18 characters, and 18 + 282 = 300. The note shows the first 40
    // of them, 18 + 22 x's, and then three dots.
    const std::string tooLong = "Sales \"by\" region " + std::string(282, 'x'); // 300
    const std::string whole = "T" + std::string(254, 'w');                      // 255
    // The tables are added while the wizard is already open; they are found because the table list
    // is read when Next is pressed.
    test::CreateTable(data_.File("shop.db"), tooLong);
    test::CreateTable(data_.File("shop.db"), whole);
    ClickItem(wizard_->DatabaseList, "SHOP");
    wizard_->BitBtnNext1->click();
    EXPECT_EQ(Items(wizard_->TableList),
              (std::vector<std::string>{"CLASH", "PEOPLE", whole, "WIDE"}));
    EXPECT_TRUE(wizard_->TableNote->isVisible());
    EXPECT_EQ(wizard_->TableNote->text().toStdString(),
              "Not listed: the table \"Sales \"by\" region " + std::string(22, 'x') +
                  "...\" (300 characters), since a form names its table in at most 255 "
                  "characters.");
    EXPECT_TRUE(ui_.messages.empty());

    // A filter that the name does not match leaves nothing to say.
    wizard_->BitBtnBack2->click();
    // None of the SHOP tables has a .db ending, so the list is empty. The note goes too, since it
    // speaks only of names the filter would have let through.
    wizard_->FilterItems[0]->click();
    wizard_->BitBtnNext1->click();
    EXPECT_TRUE(Items(wizard_->TableList).empty());
    EXPECT_FALSE(wizard_->TableNote->isVisible());

    wizard_->BitBtnBack2->click();
    wizard_->FilterItems[2]->click();
    wizard_->BitBtnNext1->click();
    // Row 2 is the 255-character name in the sorted list, after CLASH and PEOPLE. Setting the row
    // in code makes no click, so the click handler is called by hand.
    wizard_->TableList->setCurrentRow(2);
    wizard_->TableListClick();
    wizard_->BitBtnNext2->click();
    EXPECT_EQ(wizard_->TableName(), whole);
    EXPECT_EQ(Items(wizard_->FieldList), std::vector<std::string>{"1) ID [TIntegerField]"});
}

} // namespace
} // namespace oriel::table_form_test
