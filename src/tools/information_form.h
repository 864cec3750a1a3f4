// The project information window: the units of the open project with the form of each, and
// buttons to open them all in the editor, close them all, or hand the selected entry to the
// version-control library when it is loaded. Modeless; hiding it keeps it for the next run.
#pragma once

#include "platform/forms.h"
#include "tools/project_listing.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace oriel {

class TInformationForm : public TForm {
    Q_OBJECT
public:
    explicit TInformationForm(QWidget* owner = nullptr);

    QFrame* Panel = nullptr;
    QLabel* ProjectLabel = nullptr;
    QLabel* FilenameLabel = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* CairnBtn = nullptr;
    QPushButton* ExpandBtn = nullptr;
    QPushButton* ReduceBtn = nullptr;

    void FormCreate();
    void FormResize();
    void UpdateProj();
    void OKClick();
    void Cairn();
    void ExpandBtnClick();
    void ReduceBtnClick();

    // The text of a grid cell as the list has it, row 0 being the header.
    ShortString Cell(int column, int row) const;
    // The selected row of the list; 1 is the first entry.
    int SelectedRow() const;

    int FixedWidth() const { return fixedWidth_; }
    int MinimumHeight() const { return minimumHeight_; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetCell(int column, int row, const ShortString& text);

    int fixedWidth_ = 0;
    int minimumHeight_ = 0;
};

} // namespace oriel
