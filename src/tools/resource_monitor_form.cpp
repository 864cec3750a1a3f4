/*
 * Runs a small bar that polls the memory and resource levels and lets the user choose its place
 * and colour. The constructor lays out the controls, sets a default place and colour, lets
 * FormCreate replace them from the settings and starts the timer last; its ticks then rewrite the
 * labels. The snapshot button stores a reading, which the report button compares with a fresh one.
 * Keys change the colour and presses on the body move the window; FormCloseQuery writes both under
 * the keys that FormCreate reads.
 */
#include "tools/resource_monitor_form.h"

#include "host/connect_guarded.h"
#include "host/library_state.h"
#include "platform/application.h"
#include "platform/control_text.h"
#include "platform/label.h"
#include "platform/named_control.h"
#include "platform/system_readings.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace oriel {

namespace {

constexpr const char* Section = "Oriel";
constexpr TColor Teal = 8421376;
// The controls are placed by hand for this size: the last button ends at 235 + 21 = 256 across and
// 3 + 23 = 26 down.
constexpr int ClientWidth = 259;
constexpr int ClientHeight = 29;

// Red is the lowest byte, then green, then blue: Teal, 8421376 or 0x808000, gives red 0, green
// 128, blue 128.
QColor ColourOf(TColor colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The size is in pixels so that the text fits the 12-pixel rows, and the label's own black stays
// when SetColour changes the window's palette.
TLabel* BoldLabel(QWidget* parent, const char* name, QRect place) {
    auto* label = Named(new TLabel(parent), name);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(9);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setGeometry(place);
    return label;
}

// The snapshot button's picture: a small camera.
QPixmap CameraGlyph() {
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::darkGray);
    painter.drawRect(1, 4, 13, 9);
    painter.drawRect(4, 2, 4, 2);
    painter.setBrush(Qt::white);
    painter.drawEllipse(5, 6, 5, 5);
    return glyph;
}

// The report button's picture: three bars.
QPixmap BarsGlyph() {
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::red);
    // The bars share one baseline, as top plus height is 14 for each: 8 + 6, 4 + 10 and 1 + 13.
    painter.drawRect(2, 8, 3, 6);
    painter.setBrush(Qt::yellow);
    painter.drawRect(6, 4, 3, 10);
    painter.setBrush(Qt::green);
    painter.drawRect(10, 1, 3, 13);
    return glyph;
}

QToolButton* GlyphButton(QWidget* parent, const char* name, const QPixmap& glyph, const char* hint,
                         QRect place) {
    auto* button = Named(new QToolButton(parent), name);
    button->setIcon(QIcon(glyph));
    button->setToolTip(QString::fromLatin1(hint));
    button->setFocusPolicy(Qt::NoFocus); // the window keeps the keys
    button->setGeometry(place);
    return button;
}

} // namespace

TResourceMonitorForm::TResourceMonitorForm(QWidget* owner) : TForm(owner) {
    setObjectName(QStringLiteral("ResourceMonitorForm"));
    setWindowTitle(QStringLiteral("Resource Monitor"));
    // No caption bar and no border; above the other windows.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(ClientWidth, ClientHeight);
    setToolTip(QStringLiteral("Oriel's Resource Monitor  (Esc = colour)"));
    SetHelpContext(10);
    setAutoFillBackground(true);

    // Created before the other children, so it lies beneath them although it covers the whole
    // window.
    Bevel1 = Named(new QFrame(this), "Bevel1");
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Bevel1->setLineWidth(1);
    Bevel1->setGeometry(0, 0, ClientWidth, ClientHeight);
    LabelMemAvail = BoldLabel(this, "LabelMemAvail", QRect(4, 2, 197, 12));
    LabelFreeResources = BoldLabel(this, "LabelFreeResources", QRect(4, 15, 197, 12));
    X = BoldLabel(this, "X", QRect(203, 8, 9, 12));
    X->SetCaption("X");
    SnapShot = GlyphButton(this, "SnapShot", CameraGlyph(), "snapshot of current resource level",
                           QRect(214, 3, 21, 23));
    Used = GlyphButton(this, "Used", BarsGlyph(), "report used resource amount (since snapshot)",
                       QRect(235, 3, 21, 23));
    ConnectGuarded(SnapShot, &QToolButton::clicked, this, &TResourceMonitorForm::SnapShotClick);
    ConnectGuarded(Used, &QToolButton::clicked, this, &TResourceMonitorForm::UsedClick);

    Timer1 = Named(new QTimer(this), "Timer1");
    // The two level labels stay empty until the first tick, half a second after the start.
    Timer1->setInterval(500);
    ConnectGuarded(Timer1, &QTimer::timeout, this, &TResourceMonitorForm::Timer1Timer);

    move(0, 0);
    SetColour(Teal);
    Guarded([this] { FormCreate(); });
    Timer1->start();
}

// The settings give the place and colour; without a settings object the form's own stay.
void TResourceMonitorForm::FormCreate() {
    if (const TIniFile* settings = Settings()) {
        const int top = settings->ReadInteger(Section, "ResMon.Top", 0);
        const int left = settings->ReadInteger(Section, "ResMon.Left", 0);
        move(left, top);
        SetColour(settings->ReadInteger(Section, "ResMon.Colour", Teal));
    }
    // There is nothing to compare with until SnapShotClick has stored a reading.
    Used->setEnabled(false);
}

void TResourceMonitorForm::Timer1Timer() {
    Application().HandleMessage();
    const ResourceLevels levels = ReadLevels(Readings());
    LabelMemAvail->SetCaption(MemoryLine(levels));
    LabelFreeResources->SetCaption(ResourcesLine(levels));
    X->SetCaption(NextHeartbeat(ShortStringOf(X->text())));
}

void TResourceMonitorForm::SnapShotClick() {
    snapshot_ = ReadLevels(Readings());
    Used->setEnabled(true);
}

void TResourceMonitorForm::UsedClick() {
    if (!snapshot_)
        return;
    // The snapshot is kept, so repeated reports count from the same reading: system at 70 then and
    // 65 now reports 5.
    const ResourceLevels current = ReadLevels(Readings());
    Driver().MessageDlg(UsedReport(*snapshot_, current), TMsgDlgType::Custom, TMsgDlgButtons::Ok,
                        ShortString());
}

void TResourceMonitorForm::FormKeyPress(char) {
    // The dialog gets a copy that starts at the present colour; when it is refused, colour_ stays
    // as it was.
    TColor chosen = colour_;
    if (Driver().ChooseColour(chosen))
        SetColour(chosen);
}

// Called from closeEvent and also directly at termination, so it may write the same keys more than
// once. A colour or place changed since the last call is not yet in the settings.
void TResourceMonitorForm::FormCloseQuery(bool& canClose) {
    canClose = true;
    if (TIniFile* settings = Settings()) {
        settings->WriteInteger(Section, "ResMon.Top", y());
        settings->WriteInteger(Section, "ResMon.Left", x());
        settings->WriteInteger(Section, "ResMon.Colour", colour_);
    }
}

TResourceMonitorForm::THitTest TResourceMonitorForm::HitTest(QPoint screenPosition) const {
    // At width 259 the rightmost 60 pixels start near 199, which keeps the heartbeat label at 203
    // and the buttons at 214 out of the dragging area.
    return PressMovesWindow(screenPosition.x(), x(), width()) ? HTCAPTION : HTCLIENT;
}

void TResourceMonitorForm::SetColour(TColor colour) {
    colour_ = colour;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ColourOf(colour));
    setPalette(palette);
}

// Any character key, Esc included, opens the colour dialog; other keys (F1) as on any form.
void TResourceMonitorForm::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Keys without text, such as F1 or the arrows, and characters above 0xFF, which do not fit the
    // handler's single char, go to the base form.
    if (text.isEmpty() || text[0].unicode() > 0xFF) {
        TForm::keyPressEvent(event);
        return;
    }
    Guarded([&] { FormKeyPress(static_cast<char>(text[0].unicode())); });
}

// Closing is always allowed; the window hides and its timer goes on.
void TResourceMonitorForm::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    Guarded([&] { FormCloseQuery(canClose); });
    TForm::closeEvent(event);
}

// A press on the body counts as one on a caption: the window follows the mouse.
void TResourceMonitorForm::mousePressEvent(QMouseEvent* event) {
    const QPoint screenPosition = event->globalPosition().toPoint();
    if (event->button() != Qt::LeftButton || HitTest(screenPosition) != HTCAPTION) {
        TForm::mousePressEvent(event);
        return;
    }
    // When the platform takes over the move, dragOffset_ stays empty and mouseMoveEvent does not
    // move the window as well.
    if (windowHandle() && windowHandle()->startSystemMove())
        return;
    // A press at (110, 15) on a window at (100, 0) stores (10, 15); with the mouse at (130, 25)
    // the window then goes to (120, 10).
    dragOffset_ = screenPosition - pos();
}

void TResourceMonitorForm::mouseMoveEvent(QMouseEvent* event) {
    if (dragOffset_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - *dragOffset_);
    else
        TForm::mouseMoveEvent(event);
}

void TResourceMonitorForm::mouseReleaseEvent(QMouseEvent* event) {
    dragOffset_.reset();
    TForm::mouseReleaseEvent(event);
}

} // namespace oriel
