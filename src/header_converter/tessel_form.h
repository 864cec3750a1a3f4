// The header converter's dialog: the header, DLL and unit names on the Main page, the type
// table on the Types page, and the About page, chosen by the tab set below the notebook.
#pragma once

#include "platform/forms.h"
#include "platform/short_string.h"
#include "platform/ui_driver.h"

#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QTableWidgetItem;

namespace oriel {

class TTesselForm : public TForm {
    Q_OBJECT
public:
    explicit TTesselForm(QWidget* owner = nullptr);

    QStackedWidget* Notebook;
    QStringList NotebookPages;
    QGroupBox* InputGroupBox;
    QLabel* HeaderLabel;
    QLineEdit* Header;
    QPushButton* BrowseBnt;
    QLabel* DLLLabel;
    QLineEdit* DLL;
    QLabel* DEFLabel;
    QLineEdit* DEF;
    QGroupBox* OutputGroupBox;
    QLabel* ImportLabel;
    QLineEdit* Import;
    QRadioButton* ImplicitUnit;
    QRadioButton* ExplicitUnit;
    QPushButton* ConvertBtn;
    QTableWidget* StringGridTypes;
    QLabel* ProgramIcon;
    QLabel* Version;
    QLabel* B3dLabel1;
    QPlainTextEdit* AboutMemo;
    QTabBar* TabSet;
    QPushButton* CloseBtn;
    QPushButton* HelpBtn;
    FileDialogRequest OpenFileDialog;

    void FormCreate();
    void TabSetClick();
    void BrowseBntClick();
    void HeaderChange();
    void DLLChange();
    void ExplicitUnitClick();
    void ImplicitUnitClick();

    // The grid's cell text at column and row, as bytes; row 0 is the fixed row of headings.
    ShortString Cell(int column, int row) const;
    void SetCell(int column, int row, const ShortString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTableWidgetItem* CellItem(int column, int row) const;
    // The room a page leaves free in its lower right corner for Close and Help.
    QSpacerItem* ButtonCorner() const;
    void PlaceButtons();
    void BuildMainPage(QWidget* page);
    void BuildTypesPage(QWidget* page);
    void BuildAboutPage(QWidget* page);
};

// The edits' texts as bytes.
ShortString TextOf(const QLineEdit* edit);
void SetTextOf(QLineEdit* edit, const ShortString& text);

// Forgets the headers chosen with the browse button (kept while the library is loaded).
void ForgetChosenHeaders();

} // namespace oriel
