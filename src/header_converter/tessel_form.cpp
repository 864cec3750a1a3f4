/*
 * Builds the converter's dialog in code and keeps its file name fields in step. The constructor
 * makes the buttons, the three pages and the tab set, fills in the initial texts and connects the
 * signals last. After that, a new header name sets the DLL and import unit names, and a new DLL
 * name sets the DEF name, each step started by the textChanged signal of the field before it. The
 * Close and Help buttons belong to no layout: the pages leave a corner free for them, and they are
 * placed by hand when the form is shown or resized.
 */
#include "header_converter/tessel_form.h"

#include "header_converter/conversion_names.h"
#include "header_converter/type_map.h"
#include "host/connect_guarded.h"
#include "platform/control_text.h"
#include "platform/letter_case_edit.h"
#include "platform/three_d_label.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace oriel {

namespace {

// These sizes are in pixels. The row height serves the heading and the type rows alike, and
// ButtonGap is used both to reserve the buttons' corner and to place them, so the two calculations
// agree.
constexpr int GridColumnWidth = 255;
constexpr int GridRowHeight = 17;
constexpr int ButtonGap = 6;

// Returns the control itself, with its own type, so that making, naming and storing it fit in one
// expression.
template <class T> T* Named(T* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QString Text(const ShortString& text) {
    return ControlText(text.View());
}

// The headers chosen with the browse button, kept while the library is loaded.
std::vector<ShortString>& ChosenHeaders() {
    // Made at the first call and shared by all forms, so a later dialog starts with the headers
    // chosen in an earlier one.
    static std::vector<ShortString> chosen;
    return chosen;
}

// Each entry is one line of the About memo, decoded as Latin-1. The version number is also written
// out in the window title, the version label and the raised label, so a change must reach all of
// them.
const char* const AboutLines[] = {
    "Tessel 1.03 - C DLL Header Converter Expert for Delphi",
    "",
    "Tessel 1.03 is a C DLL Header Conversion Expert for Delphi, ",
    "that assists in the task of converting C DLL header files to Delphi ",
    "implicit or explicit import units.",
};

} // namespace

void ForgetChosenHeaders() {
    ChosenHeaders().clear();
}

ShortString TextOf(const QLineEdit* edit) {
    return ShortStringOf(edit->text());
}

// Once the constructor has connected the handlers, a text that differs from the field's present
// one emits textChanged and so sets off the updates that depend on this field. An equal text emits
// nothing.
void SetTextOf(QLineEdit* edit, const ShortString& text) {
    edit->setText(Text(text));
}

TTesselForm::TTesselForm(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("TesselForm"));
    setWindowTitle(QStringLiteral("Oriel's Header Converter 1.03"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    SetHelpContext(1);

    // Close and Help are made first, so that the pages can leave room for them; they lie over
    // the notebook's lower right corner and come last in the tab order.
    CloseBtn = AddBitBtn("CloseBtn", TBitBtnKind::Close, this);
    SetCancelButton(CloseBtn);
    HelpBtn = AddBitBtn("HelpBtn", TBitBtnKind::Help, this);

    Notebook = Named(new QStackedWidget(this), "Notebook");
    // FormCreate turns these captions into tabs, and TabSetClick uses a tab's index directly as a
    // page index. The captions, the page names and the three build calls must therefore keep the
    // same order.
    NotebookPages = {QStringLiteral("&Main"), QStringLiteral("&Types"), QStringLiteral("&About")};
    const char* const pageNames[] = {"Main", "Types", "About"};
    for (const char* name : pageNames)
        Notebook->addWidget(Named(new QWidget(Notebook), name));
    BuildMainPage(Notebook->widget(0));
    BuildTypesPage(Notebook->widget(1));
    BuildAboutPage(Notebook->widget(2));

    TabSet = Named(new QTabBar(this), "TabSet");
    TabSet->setShape(QTabBar::RoundedSouth);
    // The buttons were made before the notebook, so the order of creation alone would put them
    // ahead of it for the Tab key.
    setTabOrder(TabSet, CloseBtn);
    setTabOrder(CloseBtn, HelpBtn);

    OpenFileDialog.kind = FileDialogRequest::Kind::Open;
    OpenFileDialog.filter = "header files (*.h)|*.h";
    OpenFileDialog.filterIndex = 1;
    OpenFileDialog.history = ChosenHeaders();

    // The notebook fills the form above the tab set. The buttons are not part of the layout,
    // so hiding them on the Types page leaves the dialog's size as it is.
    auto* frame = new QVBoxLayout(this);
    frame->addWidget(Notebook);
    frame->addWidget(TabSet);
    // The form is held at its layout's size hint, so the user cannot resize it. The stacked widget
    // asks for enough room for its largest page, which keeps the size steady when the page
    // changes.
    frame->setSizeConstraint(QLayout::SetFixedSize);

    // Needs the captions, the tab set and the grid with its items, all of which exist by now.
    // TabSetClick is not connected yet, so adding the tabs does not call it.
    FormCreate();

    // The handlers are connected after the initial texts, which the dialog opens with as they
    // are.
    ConnectGuarded(Header, &QLineEdit::textChanged, this, [](TTesselForm* form) {
        // The dependent names are derived only when KeepLetterCase returns false; a true result
        // ends the handling of this signal.
        if (!KeepLetterCase(form->Header, LetterCase::Lower))
            form->HeaderChange();
    });
    ConnectGuarded(DLL, &QLineEdit::textChanged, this, [](TTesselForm* form) {
        if (!KeepLetterCase(form->DLL, LetterCase::Upper))
            form->DLLChange();
    });
    // No other field is derived from DEF or Import, so the result of KeepLetterCase is not needed
    // for these two.
    ConnectGuarded(DEF, &QLineEdit::textChanged, this,
                   [](TTesselForm* form) { KeepLetterCase(form->DEF, LetterCase::Upper); });
    ConnectGuarded(Import, &QLineEdit::textChanged, this,
                   [](TTesselForm* form) { KeepLetterCase(form->Import, LetterCase::Upper); });
    ConnectGuarded(BrowseBnt, &QPushButton::clicked, this, &TTesselForm::BrowseBntClick);
    // A click emits clicked, but setChecked does not. Code that selects a radio button itself must
    // also set whether DEF is enabled.
    ConnectGuarded(ExplicitUnit, &QRadioButton::clicked, this, &TTesselForm::ExplicitUnitClick);
    ConnectGuarded(ImplicitUnit, &QRadioButton::clicked, this, &TTesselForm::ImplicitUnitClick);
    ConnectGuarded(TabSet, &QTabBar::currentChanged, this, &TTesselForm::TabSetClick);
    ConnectButton(ConvertBtn, mrOk);
    Header->setFocus();
}

void TTesselForm::BuildMainPage(QWidget* page) {
    InputGroupBox = Named(new QGroupBox(QStringLiteral("Input"), page), "InputGroupBox");
    HeaderLabel =
        Named(new QLabel(QStringLiteral("&C Header file:"), InputGroupBox), "HeaderLabel");
    Header = Named(new QLineEdit(QStringLiteral("header"), InputGroupBox), "Header");
    HeaderLabel->setBuddy(Header);
    BrowseBnt = Named(new QPushButton(QStringLiteral("..."), InputGroupBox), "BrowseBnt");
    DLLLabel = Named(new QLabel(QStringLiteral("&DLL (base):"), InputGroupBox), "DLLLabel");
    DLL = Named(new QLineEdit(QStringLiteral("DLL"), InputGroupBox), "DLL");
    DLLLabel->setBuddy(DLL);
    DEFLabel = Named(new QLabel(QStringLiteral("DEF (import):"), InputGroupBox), "DEFLabel");
    DEF = Named(new QLineEdit(QStringLiteral("DEF"), InputGroupBox), "DEF");
    // Read-only stops typing but not setText, so DLLChange can still fill the field.
    DEF->setReadOnly(true);

    auto* input = new QGridLayout(InputGroupBox);
    input->addWidget(HeaderLabel, 0, 0);
    input->addWidget(Header, 0, 1);
    input->addWidget(BrowseBnt, 0, 2);
    input->addWidget(DLLLabel, 1, 0);
    // Spans columns 1 and 2, which brings its right edge in line with the browse button in the row
    // above.
    input->addWidget(DLL, 1, 1, 1, 2);
    input->addWidget(DEFLabel, 2, 0);
    input->addWidget(DEF, 2, 1, 1, 2);
    input->setColumnMinimumWidth(1, 260);

    OutputGroupBox = Named(new QGroupBox(QStringLiteral("Output"), page), "OutputGroupBox");
    ImportLabel = Named(new QLabel(QStringLiteral("Import &Unit:"), OutputGroupBox), "ImportLabel");
    Import = Named(new QLineEdit(QStringLiteral("IMPORT"), OutputGroupBox), "Import");
    ImportLabel->setBuddy(Import);
    ImplicitUnit = Named(new QRadioButton(QStringLiteral("&Implicit import unit"), OutputGroupBox),
                         "ImplicitUnit");
    ImplicitUnit->setToolTip(QStringLiteral("external 'DLL' index X;"));
    // The two radio buttons share a parent, which makes them exclude each other. This choice
    // agrees with DEF being enabled from the start, as no click handler runs here.
    ImplicitUnit->setChecked(true);
    ExplicitUnit = Named(new QRadioButton(QStringLiteral("&Explicit import unit"), OutputGroupBox),
                         "ExplicitUnit");
    ExplicitUnit->setToolTip(QStringLiteral("LoadLibrary/GetProcAddress/FreeLibrary"));

    auto* output = new QGridLayout(OutputGroupBox);
    output->addWidget(ImportLabel, 0, 0);
    output->addWidget(Import, 0, 1);
    output->addWidget(ImplicitUnit, 1, 1);
    output->addWidget(ExplicitUnit, 2, 1);
    output->setColumnMinimumWidth(1, 260);

    ConvertBtn = Named(new QPushButton(QStringLiteral("&Generate"), page), "ConvertBtn");
    // The two states of the button's picture: enabled and greyed.
    QIcon picture = style()->standardIcon(QStyle::SP_MediaPlay);
    ConvertBtn->setIcon(picture);

    // Generate sits at the left of the page's lowest row, Close and Help over its right end.
    auto* lowest = new QHBoxLayout;
    lowest->addWidget(ConvertBtn);
    lowest->addStretch();
    lowest->addItem(ButtonCorner());
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(InputGroupBox);
    layout->addWidget(OutputGroupBox);
    layout->addLayout(lowest);
}

void TTesselForm::BuildTypesPage(QWidget* page) {
    // Row 0, the headings, is the grid's fixed row: the column headings, which stay in place
    // while the type rows scroll below them.
    StringGridTypes = Named(new QTableWidget(TypeMapRowCount, 2, page), "StringGridTypes");
    QHeaderView* headings = StringGridTypes->horizontalHeader();
    headings->setFixedHeight(GridRowHeight);
    headings->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    headings->setSectionResizeMode(QHeaderView::Fixed);
    // A click on a heading then does not select its column, and the next setting keeps headings
    // from changing their look with the selection.
    headings->setSectionsClickable(false);
    headings->setHighlightSections(false);
    StringGridTypes->verticalHeader()->hide();
    StringGridTypes->setShowGrid(true);
    StringGridTypes->setTabKeyNavigation(true);
    for (int column = 0; column < 2; ++column) {
        StringGridTypes->setColumnWidth(column, GridColumnWidth);
        // A new table has no items, and asking for one gives null until it is set. CellItem's
        // callers use the pointer directly, so both headings and all cells need an item before
        // FormCreate fills them.
        StringGridTypes->setHorizontalHeaderItem(column, new QTableWidgetItem);
    }
    // The minimum is set first because a style's own minimum may be larger than the 17 pixels
    // wanted and would keep the rows taller.
    StringGridTypes->verticalHeader()->setMinimumSectionSize(GridRowHeight);
    StringGridTypes->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    StringGridTypes->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int row = 0; row < TypeMapRowCount; ++row)
        for (int column = 0; column < 2; ++column)
            StringGridTypes->setItem(row, column, new QTableWidgetItem);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(StringGridTypes);
}

void TTesselForm::BuildAboutPage(QWidget* page) {
    ProgramIcon = Named(new QLabel(page), "ProgramIcon");
    ProgramIcon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    Version = Named(new QLabel(QStringLiteral("Version 1.03 (1996/02/14)"), page), "Version");

    auto* label = Named(new TB3dLabel(page), "B3dLabel1");
    label->setText(QStringLiteral("Tessel - C DLL Header Converter 1.03"));
    label->SetLabelStyle(TB3dLabel::lsRaised);
    QFont large = label->font();
    large.setBold(true);
    // The size is relative to the style's font: 9 points become 15.
    large.setPointSize(large.pointSize() + 6);
    label->setFont(large);
    QPalette teal = label->palette();
    teal.setColor(QPalette::WindowText, QColor(0, 128, 128));
    label->setPalette(teal);
    B3dLabel1 = label;

    AboutMemo = Named(new QPlainTextEdit(page), "AboutMemo");
    AboutMemo->setReadOnly(true);
    QStringList lines;
    for (const char* line : AboutLines)
        lines << QString::fromLatin1(line);
    AboutMemo->setPlainText(lines.join(QLatin1Char('\n')));
    QPalette memo = AboutMemo->palette();
    // A text edit draws with the Text colour, while the label above uses WindowText, hence the
    // different roles for the same teal.
    memo.setColor(QPalette::Text, QColor(0, 128, 128));
    AboutMemo->setPalette(memo);

    auto* layout = new QGridLayout(page);
    layout->addWidget(ProgramIcon, 0, 0);
    layout->addWidget(B3dLabel1, 0, 1);
    layout->addWidget(Version, 1, 1);
    layout->addWidget(AboutMemo, 2, 0, 1, 2);
    layout->addItem(ButtonCorner(), 3, 1, 1, 1, Qt::AlignRight);
}

// Makes an empty item as large as both buttons side by side: hints of 80 by 25 and 75 by 27 give
// 161 by 27. Both buttons must exist already. Each call makes a new item, which the layout it is
// added to then owns.
QSpacerItem* TTesselForm::ButtonCorner() const {
    const QSize close = CloseBtn->sizeHint();
    const QSize help = HelpBtn->sizeHint();
    return new QSpacerItem(close.width() + ButtonGap + help.width(),
                           std::max(close.height(), help.height()), QSizePolicy::Fixed,
                           QSizePolicy::Fixed);
}

void TTesselForm::PlaceButtons() {
    // In the page's lower right corner, inside its margins, above the pages.
    const QRect notebook = Notebook->geometry();
    // The Main and About layouts keep the style's default margins, so the same metrics lead to
    // their inner edges. The Types page has no margins, but the buttons are hidden there.
    const int margin = style()->pixelMetric(QStyle::PM_LayoutBottomMargin);
    const QSize close = CloseBtn->sizeHint();
    const QSize help = HelpBtn->sizeHint();
    const int height = std::max(close.height(), help.height());
    // QRect's bottom and right name the last pixel inside, hence the + 1. With a notebook 300 high
    // at y 0, a margin of 9 and a height of 25, top is 299 + 1 - 9 - 25 = 266.
    const int top = notebook.bottom() + 1 - margin - height;
    const int right = notebook.right() + 1 - style()->pixelMetric(QStyle::PM_LayoutRightMargin);
    HelpBtn->setGeometry(right - help.width(), top, help.width(), height);
    // Measured from Help's new position, so Help must be placed first.
    CloseBtn->setGeometry(HelpBtn->x() - ButtonGap - close.width(), top, close.width(), height);
    // Made before the notebook, the buttons would otherwise lie beneath it and be covered by the
    // pages.
    CloseBtn->raise();
    HelpBtn->raise();
}

// No layout manages the two buttons, so they have to be moved here whenever the form's size
// changes.
void TTesselForm::resizeEvent(QResizeEvent* event) {
    TForm::resizeEvent(event);
    PlaceButtons();
}

void TTesselForm::showEvent(QShowEvent* event) {
    TForm::showEvent(event);
    PlaceButtons();
    // Subtracting the form's own centre puts the middle of the form on the middle of the usable
    // screen area. For an area of 1920 by 1040 at the origin and a form of 600 by 400, (959, 519)
    // - (299, 199) gives (660, 320). Without a screen the form stays where it is.
    if (const QScreen* display = screen())
        move(display->availableGeometry().center() - rect().center());
}

// Maps grid coordinates to table items: row 0 is the heading, and row 1 is the table's row 0. The
// column comes first here, whereas the table's item takes the row first. Valid rows run from 0 to
// TypeMapRowCount.
QTableWidgetItem* TTesselForm::CellItem(int column, int row) const {
    return row == 0 ? StringGridTypes->horizontalHeaderItem(column)
                    : StringGridTypes->item(row - 1, column);
}

// Reads what the grid shows, not the type map, so a C name comes back in capitals.
ShortString TTesselForm::Cell(int column, int row) const {
    return ShortStringOf(CellItem(column, row)->text());
}

void TTesselForm::SetCell(int column, int row, const ShortString& text) {
    CellItem(column, row)->setText(Text(text));
}

void TTesselForm::FormCreate() {
    // The tabs are the notebook's pages; the first is selected.
    for (const QString& page : NotebookPages)
        TabSet->addTab(page);
    TabSet->setCurrentIndex(0);
    // The grid's heading row.
    SetCell(0, 0, "  C built-in or defined type:");
    SetCell(1, 0, "  ObjectPascal equivalent type:");
    // One row per type table entry, the C name in capitals.
    for (int row = 1; row <= TypeMapRowCount; ++row) {
        // Type map rows count from 1, just like the grid rows below the heading, so one number
        // serves both.
        SetCell(0, row, UpperCase(TypeMap().Row(row).CName));
        SetCell(1, row, TypeMap().Row(row).PascalName);
    }
}

void TTesselForm::TabSetClick() {
    const int index = TabSet->currentIndex();
    Notebook->setCurrentIndex(index);
    // Page 1 is the type grid, which fills its page to the edges and leaves no free corner, so the
    // buttons would cover cells.
    CloseBtn->setVisible(index != 1);
    HelpBtn->setVisible(index != 1);
}

void TTesselForm::BrowseBntClick() {
    // The dialog starts from the last chosen file. If ChooseFile returns false, the name, the
    // history and the header field all stay as they were.
    ShortString fileName = OpenFileDialog.fileName;
    if (!Driver().ChooseFile(OpenFileDialog, fileName))
        return;
    OpenFileDialog.fileName = fileName;
    AddToHistory(ChosenHeaders(), fileName);
    OpenFileDialog.history = ChosenHeaders();
    // Comes last, since the new text sets off the handlers that derive the DLL, DEF and import
    // unit names.
    SetTextOf(Header, fileName);
}

void TTesselForm::HeaderChange() {
    const ShortString header = TextOf(Header);
    // DEF is not set here: it follows through the DLL field's own handler. Names typed by hand
    // into DLL or Import are replaced whenever the header changes.
    SetTextOf(DLL, DllNameForHeader(header));
    SetTextOf(Import, UnitNameForHeader(header));
}

void TTesselForm::DLLChange() {
    // Runs for typed and derived DLL names alike, and also while an explicit unit is chosen and
    // DEF is greyed.
    SetTextOf(DEF, DefNameForDll(TextOf(DLL)));
}

void TTesselForm::ExplicitUnitClick() {
    // Only greys the field; its text is kept and is there again when the implicit unit is chosen.
    DEF->setEnabled(false);
}

void TTesselForm::ImplicitUnitClick() {
    DEF->setEnabled(true);
}

} // namespace oriel
