/*
 * A four-page dialog gathers a database, a table, its fields and their label texts, and hands them
 * to GenerateTableForm. Each Next step reads the current page's choice, queries the session where
 * needed, fills the next page and shows it; Back steps merely change the page. The state carried
 * between steps is databaseName_, tableName_ and fields_, together with the selection in FieldList
 * and the texts in StringGrid1. FieldList item i always belongs to fields_[i], and grid row k to
 * the k-th selected field, so the last two steps must walk the fields in the same order. Handlers
 * run inside ShowingErrors, so a step that raises leaves the wizard open on its page.
 */
#include "generators/table_form_wizard.h"

#include "generators/table_form_fields.h"
#include "host/connect_guarded.h"
#include "platform/control_text.h"
#include "platform/named_control.h"
#include "platform/ui_driver.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace oriel {

namespace {

constexpr int GridColumnWidth = 203;
constexpr int GridRowHeight = 24;
constexpr int GridRowsAtStart = 50;
// The order is shared with FilterItems: radio button i stands for mask i, which is how FilterText
// finds its result.
constexpr const char* Filters[] = {"*.db", "*.dbf", "*.*"};

QString Text(const ShortString& text) {
    return ControlText(text.View());
}

QLabel* Caption(const char* name, const char* text, QWidget* page) {
    return Named(new QLabel(QString::fromLatin1(text), page), name);
}

// A list box whose items run down its columns, one column after another.
TListBox* ColumnList(const char* name, int columns, QWidget* page) {
    auto* list = Named(new TListBox(page), name);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setFixedSize(406, 220);
    // The cell width is an integer share of 400 pixels, so the columns fit in the list's 406: 200
    // each for two columns, 133 each for three.
    list->setGridSize(QSize(400 / columns, list->fontMetrics().height() + 4));
    return list;
}

void FillList(QListWidget* list, const std::vector<ShortString>& names) {
    list->clear();
    for (const ShortString& name : names)
        list->addItem(Text(name));
}

// As much of a name as the note shows: its first characters, "..." when there are more.
std::string Shortened(const std::string& name) {
    // Counted in bytes, as std::string counts, so the cut below may have to move back to a
    // character's start.
    constexpr std::size_t Shown = 40;
    if (name.size() <= Shown)
        return name;
    std::size_t end = Shown;
    // Reading name[end] is valid because the name is longer than 40 bytes here. If byte 40
    // continues a two-byte character begun at byte 39, end drops to 39 and the whole character is
    // left out.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end; // not inside a UTF-8 character
    return name.substr(0, end) + "...";
}

// The note under the table list for the tables whose names no form can hold; empty when
// there are none.
QString LeftOutTablesNote(const std::vector<std::string>& tooLong) {
    if (tooLong.empty())
        return {};
    // Only the first name goes without a leading comma, giving for example "A..." (300
    // characters), "B..." (280 characters).
    std::string names;
    for (const std::string& name : tooLong)
        names += (names.empty() ? "\"" : ", \"") + Shortened(name) + "\" (" +
                 std::to_string(name.size()) + " characters)";
    const std::string text = std::string("Not listed: the table") +
                             (tooLong.size() == 1 ? " " : "s ") + names +
                             ", since a form names its table in at most " +
                             std::to_string(ShortString::MaxLength) + " characters.";
    return ControlText(text);
}

using WizardStep = void (TLumenOrielForm::*)();

// A step of the wizard whose error ends it with its message in an error box; the wizard
// stays open.
auto ShowingErrors(WizardStep step) {
    // The member pointer is captured by value, so the returned callable can outlive this call.
    // Only exceptions derived from std::exception are turned into a message here; others pass on
    // to the caller.
    return [step](TLumenOrielForm* form) {
        try {
            (form->*step)();
        } catch (const std::exception& error) {
            ShowError(error.what());
        }
    };
}

} // namespace

// Builds all pages and connects the handlers before FormCreate fills the first list. The session
// is kept by reference and must outlive the wizard, as later steps query it again.
TLumenOrielForm::TLumenOrielForm(const TSession& session, QWidget* owner)
    : TForm(owner), session_(session) {
    setObjectName(QStringLiteral("LumenOrielForm"));
    setWindowTitle(QStringLiteral("Lumen & Oriel's Database Expert"));
    SetFixedDialogFrame();
    SetEscapeCloses(true);
    SetHelpContext(4);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(13);
    arial.setBold(true);
    setFont(arial);

    Notebook1 = Named(new QStackedWidget(this), "Notebook1");
    QWidget* pages[4];
    // A page's index in the notebook equals its index in PageNames; ActivePage and ShowPage depend
    // on that. The pages start without a parent and belong to the notebook once added.
    for (int i = 0; i < 4; ++i) {
        pages[i] = Named(new QWidget, PageNames[i]);
        Notebook1->addWidget(pages[i]);
    }
    const QIcon next = style()->standardIcon(QStyle::SP_ArrowForward);
    const QIcon back = style()->standardIcon(QStyle::SP_ArrowBack);
    auto button = [this](const char* name, const char* caption, const QIcon& glyph, QWidget* page) {
        QPushButton* bitBtn = AddBitBtn(name, TBitBtnKind::Custom, page);
        bitBtn->setText(QString::fromLatin1(caption));
        bitBtn->setIcon(glyph);
        // Otherwise Qt may let a focused push button in a dialog take the Enter key. Generate
        // alone is made the default button, further down.
        bitBtn->setAutoDefault(false);
        return bitBtn;
    };

    // Database.
    Label1 = Caption("Label1", "Choose a database:", pages[0]);
    DatabaseList = ColumnList("DatabaseList", 2, pages[0]);
    FilterGroup = Named(new QGroupBox(QStringLiteral("File Filter"), pages[0]), "FilterGroup");
    auto* filterLayout = new QHBoxLayout(FilterGroup);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "FilterGroup" + std::to_string(i);
        // Radio buttons with the same parent exclude each other in Qt, so checking one clears the
        // others without a button group.
        auto* item =
            Named(new QRadioButton(QString::fromLatin1(Filters[i]), FilterGroup), name.c_str());
        filterLayout->addWidget(item);
        FilterItems.push_back(item);
    }
    // One filter is checked from the start, so FilterText has a mask to return even if the user
    // never touches the group.
    FilterItems[2]->setChecked(true);
    BitBtnNext1 = button("BitBtnNext1", "Next", next, pages[0]);
    BitBtnNext1->setEnabled(false);
    auto* databasePage = new QGridLayout(pages[0]);
    databasePage->addWidget(Label1, 0, 0, 1, 2);
    databasePage->addWidget(DatabaseList, 1, 0, 1, 2);
    databasePage->addWidget(FilterGroup, 2, 0);
    databasePage->addWidget(BitBtnNext1, 2, 1, Qt::AlignRight | Qt::AlignBottom);

    // Table.
    Label2 = Caption("Label2", "Choose a table", pages[1]);
    TableList = ColumnList("TableList", 3, pages[1]);
    TableNote = Named(new QLabel(pages[1]), "TableNote");
    TableNote->setWordWrap(true);
    // A fixed width makes a long note wrap downwards instead of widening the page and, with it,
    // the window.
    TableNote->setFixedWidth(TableList->width());
    TableNote->hide();
    BitBtnNext2 = button("BitBtnNext2", "Next", next, pages[1]);
    BitBtnNext2->setEnabled(false);
    BitBtnBack2 = button("BitBtnBack2", "Back", back, pages[1]);
    auto* tablePage = new QGridLayout(pages[1]);
    tablePage->addWidget(Label2, 0, 0, 1, 3);
    tablePage->addWidget(TableList, 1, 0, 1, 3);
    tablePage->addWidget(TableNote, 2, 0, 1, 3);
    tablePage->setColumnStretch(0, 1);
    tablePage->addWidget(BitBtnBack2, 3, 1);
    tablePage->addWidget(BitBtnNext2, 3, 2);

    // Fields: every click toggles an item.
    Label3 = Caption("Label3", "Choose the fields", pages[2]);
    FieldList = Named(new TListBox(pages[2]), "FieldList");
    FieldList->setSelectionMode(QAbstractItemView::MultiSelection);
    FieldList->setFixedSize(406, 220);
    AllBitBtn =
        button("AllBitBtn", "All", style()->standardIcon(QStyle::SP_DialogYesButton), pages[2]);
    NoneBitBtn =
        button("NoneBitBtn", "None", style()->standardIcon(QStyle::SP_DialogNoButton), pages[2]);
    BitBtnNext3 = button("BitBtnNext3", "Next", next, pages[2]);
    BitBtnNext3->setEnabled(false);
    BitBtnBack3 = button("BitBtnBack3", "Back", back, pages[2]);
    auto* fieldsPage = new QGridLayout(pages[2]);
    fieldsPage->addWidget(Label3, 0, 0, 1, 5);
    fieldsPage->addWidget(FieldList, 1, 0, 1, 5);
    fieldsPage->addWidget(AllBitBtn, 2, 0);
    fieldsPage->addWidget(NoneBitBtn, 2, 1);
    fieldsPage->setColumnStretch(2, 1);
    fieldsPage->addWidget(BitBtnBack3, 2, 3);
    fieldsPage->addWidget(BitBtnNext3, 2, 4);

    // Viewers: the label grid, its first column fixed, no fixed row.
    Label4 = Caption("Label4", "Control associations and labels", pages[3]);
    StringGrid1 = Named(new QTableWidget(0, 2, pages[3]), "StringGrid1");
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    for (int column = 0; column < 2; ++column)
        StringGrid1->setColumnWidth(column, GridColumnWidth);
    StringGrid1->verticalHeader()->setMinimumSectionSize(GridRowHeight);
    StringGrid1->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A single click is enough to start editing a label. The first column stays closed to editing
    // through its item flags, set in SetRowCount.
    StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
    StringGrid1->setFixedSize(2 * GridColumnWidth + 4, 220);
    // Gives the grid its first items before any field is known; BitBtnNext3Click later fits the
    // row count to the chosen fields.
    SetRowCount(GridRowsAtStart);
    BitBtnNext4 = button("BitBtnNext4", "Generate",
                         style()->standardIcon(QStyle::SP_DialogApplyButton), pages[3]);
    BitBtnNext4->setDefault(true);
    BitBtnBack4 = button("BitBtnBack4", "Back", back, pages[3]);
    auto* viewersPage = new QGridLayout(pages[3]);
    viewersPage->addWidget(Label4, 0, 0, 1, 3);
    viewersPage->addWidget(StringGrid1, 1, 0, 1, 3);
    viewersPage->setColumnStretch(0, 1);
    viewersPage->addWidget(BitBtnBack4, 2, 1);
    viewersPage->addWidget(BitBtnNext4, 2, 2);

    auto* frame = new QVBoxLayout(this);
    frame->addWidget(Notebook1);
    // The window always takes the size its layout asks for, so it follows the table note as that
    // appears or disappears, and the user cannot resize it.
    frame->setSizeConstraint(QLayout::SetFixedSize);

    // Connected after the pages were added: the notebook already signals a change when its first
    // page goes in, and that one must not reach the handler.
    ConnectGuarded(Notebook1, &QStackedWidget::currentChanged, this,
                   ShowingErrors(&TLumenOrielForm::Notebook1PageChanged));
    ConnectGuarded(DatabaseList, &TListBox::Click, this,
                   ShowingErrors(&TLumenOrielForm::DatabaseListClick));
    ConnectGuarded(TableList, &TListBox::Click, this,
                   ShowingErrors(&TLumenOrielForm::TableListClick));
    ConnectGuarded(FieldList, &TListBox::Click, this,
                   ShowingErrors(&TLumenOrielForm::FieldListClick));
    const std::pair<QPushButton*, WizardStep> clicks[] = {
        {BitBtnNext1, &TLumenOrielForm::BitBtnNext1Click},
        {BitBtnNext2, &TLumenOrielForm::BitBtnNext2Click},
        {BitBtnBack2, &TLumenOrielForm::BitBtnBack2Click},
        {AllBitBtn, &TLumenOrielForm::AllBitBtnClick},
        {NoneBitBtn, &TLumenOrielForm::NoneBitBtnClick},
        {BitBtnNext3, &TLumenOrielForm::BitBtnNext3Click},
        {BitBtnBack3, &TLumenOrielForm::BitBtnBack3Click},
        {BitBtnNext4, &TLumenOrielForm::BitBtnNext4Click},
        {BitBtnBack4, &TLumenOrielForm::BitBtnBack4Click},
    };
    // Clicks get the same error handling as the list and notebook signals above, so a new button
    // only needs an entry in the table.
    for (const auto& [clicked, handler] : clicks)
        SetClickHandler(clicked, GuardedHandler(this, ShowingErrors(handler)));

    // Run through the same wrapper as the clicks: if the databases cannot be listed, the message
    // is shown and the constructor still completes, with an empty list.
    GuardedHandler(this, ShowingErrors(&TLumenOrielForm::FormCreate))();
    DatabaseList->setFocus();
}

void TLumenOrielForm::showEvent(QShowEvent* event) {
    TForm::showEvent(event);
    CentreOnScreen();
    DatabaseList->setFocus();
}

ShortString TLumenOrielForm::ActivePage() const {
    return PageNames[Notebook1->currentIndex()];
}

// A name that matches no page leaves the current one showing, without an error.
void TLumenOrielForm::ShowPage(const char* name) {
    for (int i = 0; i < 4; ++i)
        if (ShortString(PageNames[i]) == name)
            Notebook1->setCurrentIndex(i);
}

ShortString TLumenOrielForm::Cell(int column, int row) const {
    // Qt returns null for a cell without an item and for a position outside the grid; both read as
    // empty text.
    const QTableWidgetItem* item = StringGrid1->item(row, column);
    return item ? ShortStringOf(item->text()) : ShortString();
}

void TLumenOrielForm::SetCell(int column, int row, const ShortString& text) {
    // The cell must already have an item, since the pointer is not checked. SetRowCount keeps this
    // true by giving every new row both of its items.
    StringGrid1->item(row, column)->setText(Text(text));
}

int TLumenOrielForm::RowCount() const {
    return StringGrid1->rowCount();
}

// A grid keeps at least one row; the first column's cells cannot be edited.
void TLumenOrielForm::SetRowCount(int rows) {
    // Only rows beyond the old count need items. Going from 50 rows to 12 skips the loop and Qt
    // deletes the dropped items; going on to 20 creates items for rows 12 to 19 and leaves the
    // earlier texts alone.
    const int before = StringGrid1->rowCount();
    StringGrid1->setRowCount(std::max(rows, 1));
    for (int row = before; row < StringGrid1->rowCount(); ++row)
        for (int column = 0; column < 2; ++column) {
            auto* item = new QTableWidgetItem;
            if (column == 0) {
                // Enabled is the sole flag, which takes away editing and selecting while the text
                // is still drawn normally.
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(palette().button());
            }
            StringGrid1->setItem(row, column, item);
        }
}

ShortString TLumenOrielForm::FilterText() const {
    for (std::size_t i = 0; i < FilterItems.size(); ++i)
        if (FilterItems[i]->isChecked())
            return Filters[i];
    return {};
}

void TLumenOrielForm::FormCreate() {
    FillList(DatabaseList, session_.DatabaseNames());
    // When the constructor gets here the first page is already current, so no page change is
    // signalled and the title set there stays until the user moves on.
    ShowPage("Database");
}

void TLumenOrielForm::Notebook1PageChanged() {
    setWindowTitle(Text("Lumen & Oriel's Table Form Expert - " + ActivePage()));
}

void TLumenOrielForm::DatabaseListClick() {
    // Unlike the later Next buttons, this one is not disabled again by any step, because no step
    // refills the database list.
    BitBtnNext1->setEnabled(true);
}

void TLumenOrielForm::BitBtnNext1Click() {
    const QListWidgetItem* database = DatabaseList->currentItem();
    if (!database)
        return;
    const ShortString name = ShortStringOf(database->text());
    std::vector<std::string> tooLong;
    // The names are fetched before FillList clears anything. If the session raises, the old list,
    // the old database name and the current page all stay as they were.
    FillList(TableList, session_.TableNames(name, FilterText(), true, true, &tooLong));
    TableNote->setText(LeftOutTablesNote(tooLong));
    TableNote->setVisible(!tooLong.empty());
    // Stored only now that its tables are listed, so the name always matches what TableList shows.
    databaseName_ = name;
    ShowPage("Table");
    // The refilled list holds no choice by the user yet; a click in it enables the button again.
    BitBtnNext2->setEnabled(false);
}

void TLumenOrielForm::TableListClick() {
    BitBtnNext2->setEnabled(true);
}

void TLumenOrielForm::BitBtnBack2Click() {
    ShowPage("Database");
}

void TLumenOrielForm::BitBtnNext2Click() {
    const QListWidgetItem* table = TableList->currentItem();
    if (!table)
        return;
    const ShortString name = ShortStringOf(table->text());
    // Read into a local first: a failure must not leave the new table's name beside the old
    // table's fields. Both members are replaced only after this call has succeeded.
    std::vector<TFieldDef> fields = session_.FieldDefs(databaseName_, name);
    tableName_ = name;
    fields_ = std::move(fields);
    FieldList->clear();
    // One item per field, in the order of fields_ and with none skipped. Later steps use the
    // item's index directly as the index of the field.
    for (const TFieldDef& field : fields_)
        FieldList->addItem(
            Text(FieldLine(field.FieldNo, field.Name, FieldClassName(field.DataType))));
    ShowPage("Fields");
    BitBtnNext3->setEnabled(false);
}

void TLumenOrielForm::FieldListClick() {
    BitBtnNext3->setEnabled(true);
}

void TLumenOrielForm::AllBitBtnClick() {
    // The button is set explicitly here, so its state does not depend on whether a selection made
    // by code raises the list's Click.
    FieldList->selectAll();
    BitBtnNext3->setEnabled(true);
}

void TLumenOrielForm::NoneBitBtnClick() {
    FieldList->clearSelection();
    BitBtnNext3->setEnabled(false);
}

void TLumenOrielForm::BitBtnBack3Click() {
    // Names, fields and selection are left alone. Going forward again through BitBtnNext2Click
    // rereads the fields and starts with nothing selected.
    ShowPage("Table");
}

void TLumenOrielForm::BitBtnNext3Click() {
    // Room for every field first, so that k cannot pass the last row while the chosen ones are
    // packed in from the top. With fields 1 and 3 of five selected, rows 0 and 1 are filled and
    // the grid is then cut to two rows.
    SetRowCount(static_cast<int>(fields_.size()));
    for (int row = 0; row < RowCount(); ++row)
        for (int column = 0; column < 2; ++column)
            SetCell(column, row, "");
    int k = 0;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (!FieldList->item(static_cast<int>(i))->isSelected())
            continue;
        const TFieldDef& field = fields_[i];
        // The grid names the control that will be generated for the field, whereas the Fields page
        // showed the field's own class.
        const ShortString control = ControlClassFor(FieldClassName(field.DataType));
        SetCell(0, k, FieldLine(field.FieldNo, field.Name, control));
        // The field name is the label text unless the user edits it. It is written on each pass
        // through this step, so earlier edits are replaced.
        SetCell(1, k, field.Name);
        ++k;
    }
    SetRowCount(k);
    ShowPage("Viewers");
}

void TLumenOrielForm::BitBtnBack4Click() {
    ShowPage("Fields");
}

// Repeats the walk of BitBtnNext3Click, so the k-th selected field meets the label in row k. The
// selection cannot be clicked in between, because FieldList is on a hidden page while Generate is
// visible. A change to the order or the skip test in one loop must be made in the other, or labels
// go to the wrong fields.
TableFormChoices TLumenOrielForm::Choices() const {
    TableFormChoices choices;
    choices.database = databaseName_;
    choices.table = tableName_;
    choices.basePath = BasePath;
    int k = 0;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (!FieldList->item(static_cast<int>(i))->isSelected())
            continue;
        const TFieldDef& field = fields_[i];
        // The first value is the position in the whole table, not among the chosen fields: with
        // fields 1 and 3 selected, the second entry carries 3 and the label of row 1.
        choices.fields.push_back(
            {static_cast<int>(i), field.Name, FieldClassName(field.DataType), Cell(1, k)});
        ++k;
    }
    return choices;
}

void TLumenOrielForm::BitBtnNext4Click() {
    // BasePath must be set by now, as it travels in the choices. If generation raises, the modal
    // result is not set and the wizard stays open for another try; mrOk is what RunTableFormExpert
    // waits for before it uses the result form.
    GenerateTableForm(Choices(), session_);
    SetModalResult(mrOk);
}

} // namespace oriel
