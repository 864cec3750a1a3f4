/*
 * Builds a frameless window of fixed size from labels on one panel and turns a left click into the
 * modal result OK. The constructor creates the controls and makes the form their event filter,
 * because the panel covers the whole form and the mouse events land on the controls first.
 * Releases seen by the filter or by the form itself meet in Click. Placement runs on each show and
 * again on each activation.
 */
#include "frame/splash_window.h"

#include "host/standard_handler.h"
#include "platform/system_metrics.h"
#include "platform/three_d_label.h"
#include "platform/ui_driver.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <memory>

namespace oriel {

namespace {
constexpr int ClientWidth = 384;
constexpr int ClientHeight = 121;

QFont ArialFont(int pixelHeight, bool bold, bool italic) {
    QFont font("Arial");
    // The height is in pixels, not points, so the text keeps its proportion to the fixed pixel
    // geometry at any screen resolution.
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The collection's picture: an oriel, a bay window with an arched top and small panes.
QPixmap OrielPicture() {
    QImage image(96, 106, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before anything is drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath window;
    window.moveTo(14, 104);
    window.lineTo(14, 44);
    // The arc starts at 180 degrees, the point (14, 44) just reached, and sweeps clockwise over
    // the top at y = 8 to (82, 44).
    window.arcTo(QRectF(14, 8, 68, 72), 180, -180);
    window.lineTo(82, 104);
    window.closeSubpath();
    painter.fillPath(window, QColor(0, 0, 128));
    painter.setPen(QPen(QColor(255, 255, 0), 3));
    painter.drawPath(window);
    painter.setPen(QPen(QColor(192, 192, 192), 2));
    // Bars at x = 31, 48 and 65 cut the 68-pixel width into four panes; 82 is the frame itself.
    for (int x = 31; x < 82; x += 17)
        painter.drawLine(x, 20, x, 104);
    for (int y = 58; y < 104; y += 22)
        painter.drawLine(14, y, 82, y);
    painter.fillRect(QRectF(6, 100, 84, 6), QColor(128, 128, 128));
    return QPixmap::fromImage(image);
}
} // namespace

TBSplash::TBSplash(QWidget* owner) : TForm(owner) {
    setObjectName("BSplash");
    setWindowTitle("Splash");
    SetHelpContext(12);
    // Set while the window is still hidden, since changing the flags hides a visible one.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(ClientWidth, ClientHeight);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 0, ClientWidth, ClientHeight);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(3);

    Image = new QLabel(Panel1);
    Image->setObjectName("Image");
    Image->setGeometry(6, 6, 96, 106);
    Image->setPixmap(OrielPicture());

    // Siblings stack in creation order: this label overlaps the picture from x = 76 to 102 and
    // must come after it to be drawn on top.
    Header = new TB3dLabel(Panel1);
    Header->setObjectName("Header");
    Header->setGeometry(76, 12, 298, 22);
    Header->SetLabelStyle(TB3dLabel::lsLowered);
    Header->setText("Oriel's Collection of Delphi 1.0");
    Header->setFont(ArialFont(19, true, false));
    SetTextColour(Header, QColor(128, 128, 128));

    Experts = new TB3dLabel(Panel1);
    Experts->setObjectName("Experts");
    Experts->setGeometry(116, 24, 236, 74);
    Experts->SetLabelStyle(TB3dLabel::lsRaised);
    Experts->setText("Experts");
    Experts->setFont(ArialFont(64, true, true));
    SetTextColour(Experts, QColor(0, 128, 128));

    Label2 = new QLabel(Panel1);
    Label2->setObjectName("Label2");
    Label2->setGeometry(100, 100, 275, 14);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setText("Twenty experts for the Delphi 1.0 IDE");
    Label2->setFont(ArialFont(11, false, false));
    SetTextColour(Label2, QColor(0, 0, 0));

    Label1 = new QLabel(Panel1);
    Label1->setObjectName("Label1");
    Label1->setGeometry(351, 75, 24, 15);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setText("1.03");
    Label1->setFont(ArialFont(12, true, true));
    SetTextColour(Label1, QColor(255, 255, 0));

    for (QWidget* control : {static_cast<QWidget*>(Panel1), static_cast<QWidget*>(Image),
                             static_cast<QWidget*>(Header), static_cast<QWidget*>(Experts),
                             static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label1)})
        control->installEventFilter(this);
}

// Esc closes the about box; the splash shown while the library loads stays until it is freed.
void ShowAboutBox() {
    // With no owner, the form is freed by the pointer, also when ShowModal throws.
    const auto about = std::make_unique<TBSplash>();
    about->SetEscapeCloses(true);
    about->ShowModal();
}

void TBSplash::FormActivate() {
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width()) / 2;
    // The bottom edge lies a third of the way down: on 1024 x 768 the window goes to (320, 256 -
    // 121 = 135). At a height of 480 the result would be 39, so 100 is used.
    int top = GetSystemMetrics(SM_CYSCREEN) / 3 - height();
    if (top < 100)
        top = 100;
    move(left, top);
}

void TBSplash::Click() {
    SetModalResult(mrOk);
}

bool TBSplash::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        Guarded([this] { FormActivate(); });
    return TForm::event(event);
}

// A window manager may show the window without activating it; it is placed all the same.
void TBSplash::showEvent(QShowEvent* event) {
    Guarded([this] { FormActivate(); });
    TForm::showEvent(event);
}

void TBSplash::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void TBSplash::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go outside the window cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Guarded([this] { Click(); });
}

// Every control sends its clicks to Click, except the version label, which swallows them.
bool TBSplash::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease &&
        event->type() != QEvent::MouseButtonDblClick)
        return TForm::eventFilter(watched, event);
    // The cast to a mouse event relies on the type test above. Its position is relative to the
    // watched control, hence the test against that control's own rectangle.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const auto* control = static_cast<QWidget*>(watched);
    if (watched != Label1 && event->type() == QEvent::MouseButtonRelease &&
        mouse->button() == Qt::LeftButton && control->rect().contains(mouse->position().toPoint()))
        Guarded([this] { Click(); });
    // Consuming the event keeps it from the control and its parents; otherwise a click on the
    // version label could reach the form's own release handler.
    return true;
}

} // namespace oriel
