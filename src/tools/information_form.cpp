#include "tools/information_form.h"

#include "host/connect_guarded.h"
#include "host/library_state.h"
#include "platform/control_text.h"
#include "platform/named_control.h"
#include "platform/system_metrics.h"
#include "tools/cairn.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace oriel {

namespace {

constexpr int PanelBorderWidth = 4;
constexpr int UnitColumnWidth = 150;
constexpr int FormColumnWidth = 130;
constexpr int RowHeight = 18;
constexpr int DataRows = ProjectListing::Rows - 1; // below the header

// Where the controls lie on the panel.
constexpr int CaptionLeft = 8, CaptionWidth = 64, ValueLeft = 80;
constexpr int ProjectTop = 12, FilenameTop = 32, LabelHeight = 16;
constexpr int GridLeft = 8, GridTop = 56, GridWidth = 300, GridBottomMargin = 20;
constexpr int ButtonLeft = 316, ButtonWidth = 88, ButtonHeight = 28, ButtonStep = 36;

// Texts are file names.
QString TextOf(const ShortString& text) {
    return ControlText(text.View());
}

QLabel* Caption(const char* text, int top, QWidget* panel) {
    auto* label = new QLabel(QString::fromLatin1(text), panel);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(CaptionLeft, top, CaptionWidth, LabelHeight);
    return label;
}

// The glyph in its two states: as it is, and greyed while the button is disabled.
QIcon TwoStateGlyph(const QWidget& button) {
    // The button lends its style and, through the option, its palette, so the greyed picture fits
    // the way the button itself is drawn.
    const QStyle& style = *button.style();
    const QPixmap up = style.standardIcon(QStyle::SP_DriveNetIcon).pixmap(16, 16);
    QStyleOption option;
    option.initFrom(&button);
    QIcon glyph(up);
    glyph.addPixmap(style.generatedIconPixmap(QIcon::Disabled, up, &option), QIcon::Disabled);
    return glyph;
}

} // namespace

TInformationForm::TInformationForm(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("InformationForm"));
    setWindowTitle(QStringLiteral("Project Information Expert"));
    // The system menu is the only border icon.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(false);
    SetHelpContext(8);

    Panel = Named(new QFrame(this), "Panel");
    Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel->setContentsMargins(PanelBorderWidth, PanelBorderWidth, PanelBorderWidth,
                              PanelBorderWidth);
    auto* client = new QVBoxLayout(this);
    client->setContentsMargins(0, 0, 0, 0);
    // The layout stretches only the panel. The controls on it keep the coordinates given below,
    // which is why the grid's height has to be adjusted in FormResize.
    client->addWidget(Panel);

    ProjectLabel = Caption("Project:", ProjectTop, Panel);
    FilenameLabel = Caption("Filename:", FilenameTop, Panel);
    // The values extend to the right edge of the buttons: 316 + 88 - 80 = 324 pixels.
    const int valueWidth = ButtonLeft + ButtonWidth - ValueLeft;
    Label1 = Named(new QLabel(Panel), "Label1");
    Label1->setGeometry(ValueLeft, ProjectTop, valueWidth, LabelHeight);
    Label2 = Named(new QLabel(Panel), "Label2");
    Label2->setGeometry(ValueLeft, FilenameTop, valueWidth, LabelHeight);

    // The header row stays in place above the entries as they scroll.
    StringGrid1 = Named(new QTableWidget(DataRows, ProjectListing::Columns, Panel), "StringGrid1");
    // The height of eight rows, 144 pixels, holds only until FormResize fits the grid to the
    // window.
    StringGrid1->setGeometry(GridLeft, GridTop, GridWidth, RowHeight * 8);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The minimum is set to the row height too, so that it does not stand above the default size
    // wanted for the rows.
    StringGrid1->verticalHeader()->setMinimumSectionSize(RowHeight);
    StringGrid1->verticalHeader()->setDefaultSectionSize(RowHeight);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->horizontalHeader()->setFixedHeight(RowHeight);
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StringGrid1->horizontalHeader()->setSectionsClickable(false);
    // The columns take 150 + 130 = 280 of the grid's 300 pixels. The rest is room for the frame
    // and the vertical scroll bar, so no horizontal one is needed.
    StringGrid1->setColumnWidth(0, UnitColumnWidth);
    StringGrid1->setColumnWidth(1, FormColumnWidth);
    StringGrid1->setShowGrid(true);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Header and cells all get their items here, because SetCell writes to an item without testing
    // for null.
    for (int column = 0; column < ProjectListing::Columns; ++column) {
        StringGrid1->setHorizontalHeaderItem(column, new QTableWidgetItem);
        for (int row = 0; row < DataRows; ++row) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            StringGrid1->setItem(row, column, item);
        }
    }
    StringGrid1->setCurrentCell(0, 0);

    OK = AddBitBtn("OK", TBitBtnKind::Close, Panel);
    CairnBtn = AddBitBtn("CairnBtn", TBitBtnKind::Custom, Panel);
    CairnBtn->setText(QStringLiteral("&Cairn"));
    CairnBtn->setIcon(TwoStateGlyph(*CairnBtn));
    CairnBtn->setEnabled(false);
    ExpandBtn = AddBitBtn("ExpandBtn", TBitBtnKind::Custom, Panel);
    ExpandBtn->setText(QStringLiteral("&Expand"));
    ExpandBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    ReduceBtn = AddBitBtn("ReduceBtn", TBitBtnKind::Custom, Panel);
    ReduceBtn->setText(QStringLiteral("&Reduce"));
    ReduceBtn->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    // The tops come out as 56, 92, 128 and 164, with 8 pixels between buttons. FormCreate takes
    // ReduceBtn as the lowest one, so a button added below it would have to be measured there
    // instead.
    int top = GridTop;
    for (QPushButton* button : {OK, CairnBtn, ExpandBtn, ReduceBtn}) {
        button->setGeometry(ButtonLeft, top, ButtonWidth, ButtonHeight);
        top += ButtonStep;
    }

    // Every handler runs inside the standard exception handler.
    SetClickHandler(OK, GuardedHandler(this, &TInformationForm::OKClick));
    SetClickHandler(CairnBtn, GuardedHandler(this, &TInformationForm::Cairn));
    SetClickHandler(ExpandBtn, GuardedHandler(this, &TInformationForm::ExpandBtnClick));
    SetClickHandler(ReduceBtn, GuardedHandler(this, &TInformationForm::ReduceBtnClick));

    // Has to stay last, as FormCreate reads the positions of OK and ReduceBtn and enables
    // CairnBtn.
    Guarded([this] { FormCreate(); });
}

void TInformationForm::FormCreate() {
    // What border and title bar add to the window. Qt may report 0 for both directions until the
    // window has been shown.
    const QSize frame = frameGeometry().size() - size();
    // The outer width, frame included: 316 + 88 + 4 + 22 = 430.
    fixedWidth_ = OK->x() + OK->width() + PanelBorderWidth + 22;
    // The outer height: 164 + 28 + 4 + 12 = 208 plus the frame, so that 208 remain inside once the
    // frame is taken off again below.
    minimumHeight_ = frame.height() + ReduceBtn->y() + ReduceBtn->height() + PanelBorderWidth + 12;
    // Puts the window near the lower right corner. With a full-screen area of 1024 by 740 and no
    // frame, the left edge is 1024 - 430 - 1 = 593 and the top 740 - 208 + 17 = 549.
    move(GetSystemMetrics(SM_CXFULLSCREEN) - fixedWidth_ - 1,
         GetSystemMetrics(SM_CYFULLSCREEN) - minimumHeight_ + 17);
    CairnBtn->setEnabled(CairnLoaded());

    // Only the height can change, down to the minimum; the window starts that small.
    setMinimumWidth(fixedWidth_ - frame.width());
    setMaximumWidth(fixedWidth_ - frame.width());
    setMinimumHeight(minimumHeight_ - frame.height());
    resize(fixedWidth_ - frame.width(), minimumHeight_ - frame.height());
}

void TInformationForm::FormResize() {
    // The pointer is null until the constructor has made the grid, and a resize before that has
    // nothing to adjust.
    if (!StringGrid1)
        return;
    // The grid keeps its width and ends 20 pixels above the lower edge: at the least inner height
    // of 208 it gets 208 - 56 - 20 = 132.
    StringGrid1->resize(StringGrid1->width(), height() - StringGrid1->y() - GridBottomMargin);
}

void TInformationForm::UpdateProj() {
    const ProjectListing listing = ListProject(ToolServices);
    ExpandBtn->setEnabled(listing.unitButtonsEnabled);
    ReduceBtn->setEnabled(listing.unitButtonsEnabled);
    Label1->setText(TextOf(listing.projectName));
    Label2->setText(TextOf(listing.projectPath));
    // Every cell is rewritten, header included, so no text of an earlier project is left behind.
    // The items themselves stay, and with them the selected row number, even if another unit now
    // stands there.
    for (int row = 0; row < ProjectListing::Rows; ++row)
        for (int column = 0; column < ProjectListing::Columns; ++column)
            SetCell(column, row, listing.cells[row][column]);
}

void TInformationForm::OKClick() {
    hide();
}

void TInformationForm::Cairn() {
    // Asked again at the click, since the library may have been unloaded after the button was
    // enabled; the button then turns grey and no call is made.
    CairnBtn->setEnabled(CairnLoaded());
    if (CairnBtn->isEnabled())
        CheckInCairn(static_cast<std::uint16_t>(SelectedRow()));
}

// Entries 0 and 1 (the project file and, usually, the main form's unit) stay as they are.
void TInformationForm::ExpandBtnClick() {
    if (!ToolServices)
        return;
    // The project is stored before the set of open files changes. With a UnitTotal of 4, the
    // entries 2, 3 and 4 are then opened.
    ToolServices->StoreProject();
    for (int i = 2; i <= ToolServices->UnitTotal(); ++i)
        ToolServices->LoadFileInEditor(ToolServices->UnitPath(static_cast<std::int16_t>(i)));
}

// Every unit but the project file is closed.
void TInformationForm::ReduceBtnClick() {
    if (!ToolServices)
        return;
    // Stored while the files are still open. With a UnitTotal of 4, the entries 1 to 4 are then
    // shut.
    ToolServices->StoreProject();
    for (int i = 1; i <= ToolServices->UnitTotal(); ++i)
        ToolServices->ShutFile(ToolServices->UnitPath(static_cast<std::int16_t>(i)));
}

ShortString TInformationForm::Cell(int column, int row) const {
    const QTableWidgetItem* item =
        row == 0 ? StringGrid1->horizontalHeaderItem(column) : StringGrid1->item(row - 1, column);
    return item ? ShortStringOf(item->text()) : ShortString();
}

// Uses the same row numbers as Cell, but row and column must lie within the grid, because the item
// is used untested.
void TInformationForm::SetCell(int column, int row, const ShortString& text) {
    QTableWidgetItem* item =
        row == 0 ? StringGrid1->horizontalHeaderItem(column) : StringGrid1->item(row - 1, column);
    item->setText(TextOf(text));
}

int TInformationForm::SelectedRow() const {
    // Without a current cell the table answers -1, which is raised to 0 and so counts as the first
    // entry, 1. Table row 2 gives 3.
    return std::max(StringGrid1->currentRow(), 0) + 1;
}

void TInformationForm::changeEvent(QEvent* event) {
    TForm::changeEvent(event);
    // Qt sends this event both when the window gains and when it loses activation; the second test
    // lets only the gain refresh the list.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Guarded([this] {
            UpdateProj();
            // A library loaded since the last look makes the button usable again.
            CairnBtn->setEnabled(CairnLoaded());
        });
}

void TInformationForm::resizeEvent(QResizeEvent* event) {
    TForm::resizeEvent(event);
    // Guarded as well, because Qt does not support exceptions that leave an event handler.
    Guarded([this] { FormResize(); });
}

} // namespace oriel
