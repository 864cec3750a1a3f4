// The converter dialog: its controls as it opens, the names it derives, the letter case of its
// edits, the tab set and the browse button.
#include "conversion_fixture.h"
#include "header_converter/tessel_form.h"
#include "support/keyboard.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace oriel {
namespace {

// The tests reach `ui` through the base class. They fill OnModal or fileAnswers before the step
// that needs them and read fileRequests or helpRequests after it.
class TesselFormTest : public test::ConversionTest {};

std::string Text(const QLineEdit* edit) {
    return TextOf(edit).Str();
}

TEST_F(TesselFormTest, OpensWithItsControls) {
    TTesselForm form;
    EXPECT_EQ(form.objectName(), "TesselForm");
    EXPECT_EQ(form.windowTitle(), "Oriel's Header Converter 1.03");
    // The same number has to arrive in the help request when the Help button is clicked.
    EXPECT_EQ(form.HelpContext(), 1);
    // The opening texts already have the letter case that the edits give to later input: lower
    // case for the header, upper case for the other three.
    EXPECT_EQ(Text(form.Control<QLineEdit>("Header")), "header");
    EXPECT_EQ(Text(form.Control<QLineEdit>("DLL")), "DLL");
    EXPECT_EQ(Text(form.Control<QLineEdit>("DEF")), "DEF");
    EXPECT_TRUE(form.DEF->isReadOnly());
    EXPECT_EQ(Text(form.Control<QLineEdit>("Import")), "IMPORT");
    EXPECT_TRUE(form.Control<QRadioButton>("ImplicitUnit")->isChecked());
    EXPECT_EQ(form.ImplicitUnit->toolTip(), "external 'DLL' index X;");
    EXPECT_EQ(form.ExplicitUnit->toolTip(), "LoadLibrary/GetProcAddress/FreeLibrary");
    EXPECT_EQ(form.Control<QGroupBox>("InputGroupBox")->title(), "Input");
    EXPECT_EQ(form.Control<QGroupBox>("OutputGroupBox")->title(), "Output");
    // A label's buddy is the control that takes the focus when the label's shortcut key is
    // pressed, so each label must point to its own edit.
    EXPECT_EQ(form.Control<QLabel>("HeaderLabel")->buddy(), form.Header);
    EXPECT_EQ(form.Control<QLabel>("DLLLabel")->buddy(), form.DLL);
    EXPECT_EQ(form.Control<QLabel>("ImportLabel")->buddy(), form.Import);
    EXPECT_EQ(form.Control<QPushButton>("ConvertBtn")->text(), "&Generate");
    EXPECT_EQ(form.Control<QPushButton>("BrowseBnt")->text(), "...");
    EXPECT_EQ(form.Control<QLabel>("Version")->text(), "Version 1.03 (1996/02/14)");
    EXPECT_EQ(form.Control<QLabel>("B3dLabel1")->text(), "Tessel - C DLL Header Converter 1.03");
    EXPECT_EQ(form.Control<QPlainTextEdit>("AboutMemo")->toPlainText(),
              "Tessel 1.03 - C DLL Header Converter Expert for Delphi\n\n"
              "Tessel 1.03 is a C DLL Header Conversion Expert for Delphi, \n"
              "that assists in the task of converting C DLL header files to Delphi \n"
              "implicit or explicit import units.");
    EXPECT_TRUE(form.AboutMemo->isReadOnly());
    EXPECT_EQ(form.OpenFileDialog.filter, "header files (*.h)|*.h");
    EXPECT_EQ(form.Control<QStackedWidget>("Notebook")->count(), 3);
    QTabBar* tabs = form.Control<QTabBar>("TabSet");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "&Main");
    EXPECT_EQ(tabs->tabText(1), "&Types");
    EXPECT_EQ(tabs->tabText(2), "&About");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_NE(form.Control<QPushButton>("CloseBtn"), nullptr);
    EXPECT_NE(form.Control<QPushButton>("HelpBtn"), nullptr);
}

TEST_F(TesselFormTest, HeaderHasTheFocusWhenItOpens) {
    QWidget* focused = nullptr;
    // The callback runs during ShowModal, so it must be set before that call. focusWidget() also
    // names the control that would get the focus once the window is active, so the test does not
    // depend on activation.
    ui->OnModal = [&focused](TForm& form) { focused = form.focusWidget(); };
    TTesselForm form;
    form.ShowModal();
    EXPECT_EQ(focused, form.Header);
}

TEST_F(TesselFormTest, GridHoldsTheTypeTable) {
    // The row is set before the form is made, as nothing later in the test asks the grid to
    // reload.
    TypeMap().SetRow(102, "hwnd", "HWnd"); // held as given, shown upper case
    TTesselForm form;
    QTableWidget* grid = form.Control<QTableWidget>("StringGridTypes");
    // Row 0 is the fixed row of headings; the 128 type rows scroll below it.
    EXPECT_EQ(grid->rowCount(), 128);
    EXPECT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->columnWidth(0), 255);
    EXPECT_EQ(grid->rowHeight(5), 17);
    EXPECT_EQ(grid->horizontalHeader()->height(), 17);
    EXPECT_TRUE(grid->tabKeyNavigation());
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "  C built-in or defined type:");
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "  ObjectPascal equivalent type:");
    // Cell takes the column first and counts the headings as row 0, while the grid's own items
    // start at the first type row. Cell(0, 1) is therefore item(0, 0), and Cell(0, 128) is the
    // last of the 128 rows.
    EXPECT_EQ(form.Cell(0, 0), "  C built-in or defined type:");
    EXPECT_EQ(form.Cell(1, 0), "  ObjectPascal equivalent type:");
    EXPECT_TRUE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(grid->item(0, 0)->text(), "INT");
    EXPECT_EQ(form.Cell(0, 1), "INT");
    EXPECT_EQ(form.Cell(1, 1), "Integer");
    // A row without a type reads as empty text, and such a row may lie between filled ones: 24 is
    // empty, 101 is not.
    EXPECT_EQ(form.Cell(0, 24), "");
    EXPECT_EQ(form.Cell(0, 101), "KANJISTRUCT");
    EXPECT_EQ(form.Cell(0, 102), "HWND");
    // Only the left column is shown in upper case; the Pascal name keeps the case it was given.
    EXPECT_EQ(form.Cell(1, 102), "HWnd");
    EXPECT_EQ(form.Cell(0, 128), "");
}

TEST_F(TesselFormTest, HeadingsStayInPlaceWhenTheGridScrolls) {
    TTesselForm form;
    form.show();
    // The grid is on the Types page, so its headings are not visible until that tab is chosen.
    form.TabSet->setCurrentIndex(1);
    QTableWidget* grid = form.StringGridTypes;
    QHeaderView* headings = grid->horizontalHeader();
    ASSERT_TRUE(headings->isVisible());
    const QPoint place = headings->mapTo(grid, QPoint(0, 0));
    grid->scrollToBottom();
    // Without real scrolling the checks below would hold for headings that move with the rows,
    // too.
    ASSERT_GT(grid->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(headings->isVisible());
    EXPECT_EQ(headings->mapTo(grid, QPoint(0, 0)), place);
    // The first type row is scrolled away; the headings are not.
    EXPECT_LT(grid->visualItemRect(grid->item(0, 0)).bottom(), 0);
    EXPECT_EQ(form.Cell(0, 0), "  C built-in or defined type:");
}

TEST_F(TesselFormTest, HeaderNamesTheDllUnitAndDefinitionFile) {
    // The base name is what follows the last backslash, cut at its last dot, in upper case.
    // "c:\v1.0\win.api.h" gives "win.api.h", then "WIN.API", then WIN.API.DLL. In "c:\v1.0\"
    // nothing follows the backslash, so only the extensions remain; the dot in the directory name
    // does not count.
    struct Case {
        const char* typed;
        const char* header;
        const char* dll;
        const char* unit;
        const char* def;
    } cases[] = {
        {"c:\\src\\mylib.h", "c:\\src\\mylib.h", "MYLIB.DLL", "MYLIB.PAS", "MYLIB.DEF"},
        {"mylib", "mylib", "MYLIB.DLL", "MYLIB.PAS", "MYLIB.DEF"},
        {"C:\\SRC\\MyLib.H", "c:\\src\\mylib.h", "MYLIB.DLL", "MYLIB.PAS", "MYLIB.DEF"},
        {"c:\\v1.0\\win.api.h", "c:\\v1.0\\win.api.h", "WIN.API.DLL", "WIN.API.PAS", "WIN.API.DEF"},
        {"c:\\v1.0\\", "c:\\v1.0\\", ".DLL", ".PAS", ".DEF"},
    };
    for (const Case& c : cases) {
        // A new form for each case keeps names derived from the case before from passing as
        // results.
        TTesselForm form;
        // setText emits textChanged but not textEdited, so the derived names have to follow every
        // change of the text, not only typing.
        form.Header->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(Text(form.Header), c.header) << c.typed;
        EXPECT_EQ(Text(form.DLL), c.dll) << c.typed;
        EXPECT_EQ(Text(form.Import), c.unit) << c.typed;
        EXPECT_EQ(Text(form.DEF), c.def) << c.typed;
    }
}

TEST_F(TesselFormTest, EditsKeepTheirLetterCase) {
    TTesselForm form;
    form.DLL->setText("other.dll");
    EXPECT_EQ(Text(form.DLL), "OTHER.DLL");
    // The definition file follows the DLL edit as well as the header.
    EXPECT_EQ(Text(form.DEF), "OTHER.DEF");
    // A unit name typed directly keeps its own extension; .PAS is not forced on it.
    form.Import->setText("api.int");
    EXPECT_EQ(Text(form.Import), "API.INT");
}

TEST_F(TesselFormTest, TypesTabHidesCloseAndHelp) {
    TTesselForm form;
    form.show();
    form.TabSet->setCurrentIndex(1);
    EXPECT_EQ(form.Notebook->currentIndex(), 1);
    // isHidden() tells whether the button itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(form.CloseBtn->isHidden());
    EXPECT_TRUE(form.HelpBtn->isHidden());
    form.TabSet->setCurrentIndex(2);
    EXPECT_EQ(form.Notebook->currentIndex(), 2);
    EXPECT_FALSE(form.CloseBtn->isHidden());
    EXPECT_FALSE(form.HelpBtn->isHidden());
    form.TabSet->setCurrentIndex(0);
    EXPECT_EQ(form.Notebook->currentIndex(), 0);
    EXPECT_FALSE(form.CloseBtn->isHidden());
}

// Every control of the page shown, other than the page itself, in the form's coordinates.
std::vector<QRect> PageControls(const TTesselForm& form) {
    // findChildren also goes down into group boxes, whose controls have positions relative to the
    // box, hence the mapping to the form. The form must be shown first, or isVisible() is false
    // for each control and the list is empty.
    std::vector<QRect> places;
    for (const QWidget* control : form.Notebook->currentWidget()->findChildren<QWidget*>())
        if (control->isVisible() && !control->objectName().isEmpty())
            places.push_back(QRect(control->mapTo(&form, QPoint(0, 0)), control->size()));
    return places;
}

TEST_F(TesselFormTest, OneSizeForEveryPageWithCloseAndHelpOverTheNotebook) {
    TTesselForm form;
    form.show();
    const QSize size = form.size();
    // The order reaches each page from a different one and comes back to the Types page, so a size
    // that changes on the way back is noticed too.
    for (const int page : {1, 2, 0, 1}) {
        form.TabSet->setCurrentIndex(page);
        // Layout work still waiting in the event queue is done before anything is measured.
        QCoreApplication::processEvents();
        EXPECT_EQ(form.size(), size) << page;
        // Equal minimum and maximum sizes keep the user from resizing the dialog.
        EXPECT_EQ(form.minimumSize(), size) << page;
        EXPECT_EQ(form.maximumSize(), size) << page;
        // Close and Help are hidden on the Types page, so their places do not matter there.
        if (page == 1)
            continue;
        // Close and Help lie in the notebook's lower part, side by side, on no control of
        // the page.
        const QRect notebook = form.Notebook->geometry();
        for (const QPushButton* button : {form.CloseBtn, form.HelpBtn}) {
            // geometry() is relative to the parent widget. Comparing it with the notebook and with
            // PageControls needs the buttons and the notebook to be direct children of the form.
            const QRect place = button->geometry();
            EXPECT_TRUE(notebook.contains(place)) << page;
            // y grows downwards, so a greater value means the lower half.
            EXPECT_GT(place.top(), notebook.center().y()) << page;
            for (const QRect& control : PageControls(form))
                EXPECT_FALSE(control.intersects(place))
                    << page << " " << button->objectName().toStdString();
        }
        EXPECT_LT(form.CloseBtn->geometry().right(), form.HelpBtn->geometry().left());
        EXPECT_EQ(form.CloseBtn->y(), form.HelpBtn->y());
    }
    // The tab set stays below the notebook.
    EXPECT_GE(form.TabSet->y(), form.Notebook->geometry().bottom());
}

// Esc presses Close wherever the focus is on the Main and the About page: the dialog ends
// without converting.
TEST_F(TesselFormTest, EscClosesTheDialogAsCloseDoes) {
    // The Types page is left out because Close is hidden there.
    for (const int page : {0, 2}) {
        TTesselForm form;
        ui->OnModal = [page](TForm& shown) {
            // A failed assertion here leaves only the callback, not the whole test.
            ASSERT_TRUE(test::Activate(shown));
            static_cast<TTesselForm&>(shown).TabSet->setCurrentIndex(page);
            test::PressKey(shown, Qt::Key_Escape);
            EXPECT_FALSE(shown.isVisible());
        };
        EXPECT_EQ(form.ShowModal(), mrCancel) << page;
    }
}

TEST_F(TesselFormTest, ExplicitUnitGreysOutTheDefinitionFile) {
    TTesselForm form;
    form.ExplicitUnit->click();
    EXPECT_FALSE(form.DEF->isEnabled());
    // Going back to the implicit unit shows that the edit is enabled again, not just disabled
    // once.
    form.ImplicitUnit->click();
    EXPECT_TRUE(form.DEF->isEnabled());
}

TEST_F(TesselFormTest, BrowseButtonPicksTheHeader) {
    TTesselForm form;
    // The answer must be queued before the click, because the file dialog is asked for within it.
    ui->fileAnswers.push_back(std::string("c:\\src\\mylib.h"));
    form.BrowseBnt->click();
    ASSERT_EQ(ui->fileRequests.size(), 1u);
    EXPECT_EQ(ui->fileRequests[0].filter, "header files (*.h)|*.h");
    EXPECT_EQ(Text(form.Header), "c:\\src\\mylib.h");
    EXPECT_EQ(Text(form.DLL), "MYLIB.DLL");
    // An empty optional stands for a cancelled dialog, which must leave the header as it was.
    ui->fileAnswers.push_back(std::nullopt);
    form.BrowseBnt->click();
    EXPECT_EQ(Text(form.Header), "c:\\src\\mylib.h");
}

TEST_F(TesselFormTest, TheOpenDialogListsTheHeadersChosenBefore) {
    // The list lives as long as the library; earlier tests may have added to it.
    std::vector<ShortString> earlier = TTesselForm().OpenFileDialog.history;
    // Returns the history that the dialog was given when it opened, so the header chosen in the
    // same call is not yet in it.
    const auto browse = [this](const std::string& header) {
        TTesselForm form; // each run of the expert makes its dialog anew
        ui->fileAnswers.push_back(header);
        form.BrowseBnt->click();
        return ui->fileRequests.back().history;
    };
    EXPECT_EQ(browse("c:\\src\\first.h"), earlier);
    // The expected list is kept with AddToHistory, in step with the choices made. After first.h
    // and second.h the newest is in front, so second.h is at 0 and first.h at 1.
    AddToHistory(earlier, "c:\\src\\first.h");
    EXPECT_EQ(browse("c:\\src\\second.h"), earlier);
    AddToHistory(earlier, "c:\\src\\second.h");
    EXPECT_EQ(browse("c:\\src\\first.h"), earlier);
    EXPECT_EQ(earlier[0], "c:\\src\\second.h");
    EXPECT_EQ(earlier[1], "c:\\src\\first.h");
    // A cancelled choice adds nothing.
    AddToHistory(earlier, "c:\\src\\first.h");
    {
        TTesselForm form;
        ui->fileAnswers.push_back(std::nullopt);
        form.BrowseBnt->click();
    }
    // A form made only for this line shows that the history outlives the dialogs.
    EXPECT_EQ(TTesselForm().OpenFileDialog.history, earlier);
}

TEST_F(TesselFormTest, HelpButtonOpensContextOne) {
    TTesselForm form;
    form.HelpBtn->click();
    // Stops the test before element 0 is read from an empty list.
    ASSERT_EQ(ui->helpRequests.size(), 1u);
    EXPECT_EQ(ui->helpRequests[0].context, 1);
}

} // namespace
} // namespace oriel
