// The table form expert's wizard: four pages that choose a database, one of its tables, its
// fields and their label texts; Generate builds the result form and writes its unit.
#pragma once

#include "generators/table_form_generate.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/list_box.h"

#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace oriel {

class TLumenOrielForm : public TForm {
    Q_OBJECT
public:
    // The pages in their order on the notebook.
    static constexpr const char* PageNames[] = {"Database", "Table", "Fields", "Viewers"};

    // The wizard on the session's databases; FormCreate runs at once.
    explicit TLumenOrielForm(const TSession& session = Session(), QWidget* owner = nullptr);

    QStackedWidget* Notebook1;
    QLabel* Label1;
    TListBox* DatabaseList;
    QGroupBox* FilterGroup;
    std::vector<QRadioButton*> FilterItems; // FilterGroup0 to FilterGroup2
    QPushButton* BitBtnNext1;
    QLabel* Label2;
    TListBox* TableList;
    // Below the list, shown only when tables are left out of it: which, and why.
    QLabel* TableNote;
    QPushButton* BitBtnNext2;
    QPushButton* BitBtnBack2;
    QLabel* Label3;
    TListBox* FieldList;
    QPushButton* AllBitBtn;
    QPushButton* NoneBitBtn;
    QPushButton* BitBtnNext3;
    QPushButton* BitBtnBack3;
    QLabel* Label4;
    QTableWidget* StringGrid1;
    QPushButton* BitBtnNext4;
    QPushButton* BitBtnBack4;

    // B: the unit is written to BasePath + ".PAS".
    ShortString BasePath;

    void FormCreate();
    void Notebook1PageChanged();
    void DatabaseListClick();
    void BitBtnNext1Click();
    void TableListClick();
    void BitBtnBack2Click();
    void BitBtnNext2Click();
    void FieldListClick();
    void AllBitBtnClick();
    void NoneBitBtnClick();
    void BitBtnBack3Click();
    void BitBtnNext3Click();
    void BitBtnBack4Click();
    void BitBtnNext4Click();

    // The page now shown.
    ShortString ActivePage() const;
    // Shows the named page; raises Notebook1PageChanged when it was not the one shown.
    void ShowPage(const char* name);

    // The label grid's text at a cell; the grid's row count.
    ShortString Cell(int column, int row) const;
    int RowCount() const;

    // The chosen database and table, and the fields of the table as listed.
    const ShortString& DatabaseName() const { return databaseName_; }
    const ShortString& TableName() const { return tableName_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetCell(int column, int row, const ShortString& text);
    void SetRowCount(int rows);
    ShortString FilterText() const;
    // The chosen fields, in field order, each with the label text of its grid row.
    TableFormChoices Choices() const;

    const TSession& session_;
    ShortString databaseName_;
    ShortString tableName_;
    std::vector<TFieldDef> fields_;
};

} // namespace oriel
