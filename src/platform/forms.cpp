#include "platform/forms.h"

#include "platform/application.h"
#include "platform/ui_driver.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace oriel {

namespace {

// How a button's clicks reach its form; a child of the button, so it goes with it.
class ButtonRoute : public QObject {
public:
    explicit ButtonRoute(QAbstractButton* button) : QObject(button) {}

    int modalResult = mrNone;
    TBitBtnKind kind = TBitBtnKind::Custom;
    std::function<void()> handler;
    bool cancel = false;
};

// Null for a button that was never routed, which callers use to tell the two cases apart.
ButtonRoute* RouteOf(const QAbstractButton* button) {
    for (QObject* child : button->children())
        if (auto* route = dynamic_cast<ButtonRoute*>(child))
            return route;
    return nullptr;
}

struct BitBtnLook {
    const char* caption;
    int modalResult;
    QStyle::StandardPixmap icon;
};

BitBtnLook LookOf(TBitBtnKind kind) {
    switch (kind) {
    case TBitBtnKind::Ok:
        return {"&OK", mrOk, QStyle::SP_DialogOkButton};
    case TBitBtnKind::Cancel:
        return {"Cancel", mrCancel, QStyle::SP_DialogCancelButton};
    case TBitBtnKind::Help:
        return {"&Help", mrNone, QStyle::SP_DialogHelpButton};
    case TBitBtnKind::Yes:
        return {"&Yes", mrYes, QStyle::SP_DialogYesButton};
    case TBitBtnKind::No:
        return {"&No", mrNo, QStyle::SP_DialogNoButton};
    case TBitBtnKind::Close:
        return {"&Close", mrNone, QStyle::SP_DialogCloseButton};
    case TBitBtnKind::Custom:
        break;
    }
    return {"", mrNone, QStyle::SP_CustomBase};
}

} // namespace

TForm::TForm(QWidget* owner) : QDialog(owner ? owner : Application().MainWindow()) {}

void TForm::SetFixedDialogFrame() {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
}

void TForm::CentreOnScreen() {
    // rect().center() is relative to the form, so the difference is the new top-left corner. A
    // 1920x1080 area at the origin has its centre at (959, 539); a 400x200 form, with (199, 99),
    // moves to (760, 440).
    if (const QScreen* display = screen())
        move(display->availableGeometry().center() - rect().center());
}

void TForm::SetModalResult(int result) {
    modalResult_ = result;
    // As in the component library, the form closes once the current event is handled, so a
    // handler may still take the result back.
    if (result != mrNone && inModalLoop_)
        QMetaObject::invokeMethod(
            this, [this] { CloseWhenResultSet(); }, Qt::QueuedConnection);
}

int TForm::ShowModal() {
    // Clears the result of an earlier showing.
    modalResult_ = mrNone;
    return Driver().ShowModal(*this);
}

QPushButton* TForm::AddBitBtn(const char* name, TBitBtnKind kind, QWidget* parent) {
    const BitBtnLook look = LookOf(kind);
    auto* button = new QPushButton(QString::fromLatin1(look.caption), parent ? parent : this);
    button->setObjectName(QString::fromLatin1(name));
    if (kind != TBitBtnKind::Custom)
        button->setIcon(style()->standardIcon(look.icon));
    // This creates the route, so the RouteOf call that follows cannot return null.
    ConnectButton(button, look.modalResult);
    RouteOf(button)->kind = kind;
    if (kind == TBitBtnKind::Ok || kind == TBitBtnKind::Yes)
        button->setDefault(true);
    if (kind == TBitBtnKind::Cancel || kind == TBitBtnKind::No)
        SetCancelButton(button);
    return button;
}

void TForm::ConnectButton(QAbstractButton* button, int modalResult, std::function<void()> handler) {
    ButtonRoute* route = RouteOf(button);
    // The signal is connected just once, when the route is created. Connecting again on rerouting
    // would run ButtonClicked twice per click.
    if (!route) {
        route = new ButtonRoute(button);
        connect(button, &QAbstractButton::clicked, route,
                [this, button] { ButtonClicked(button); });
    }
    route->modalResult = modalResult;
    route->handler = std::move(handler);
}

void TForm::SetClickHandler(QAbstractButton* button, std::function<void()> handler) {
    ButtonRoute* route = RouteOf(button);
    ConnectButton(button, route ? route->modalResult : mrNone, std::move(handler));
}

void TForm::SetCancelButton(QAbstractButton* button) {
    // Clearing the flag everywhere first keeps at most one cancel button among the form's
    // children; passing null leaves none.
    for (QAbstractButton* other : findChildren<QAbstractButton*>())
        if (ButtonRoute* route = RouteOf(other))
            route->cancel = false;
    if (!button)
        return;
    if (!RouteOf(button))
        ConnectButton(button, mrNone);
    RouteOf(button)->cancel = true;
}

void TForm::ButtonClicked(QAbstractButton* button) {
    const ButtonRoute* route = RouteOf(button);
    if (!route)
        return;
    // Kind and handler are copied because the handler may reroute its own button, which would
    // replace the stored function while it runs.
    const TBitBtnKind kind = route->kind;
    const std::function<void()> handler = route->handler;
    // Set before the handler runs, so the handler can see the result and reset it to mrNone to
    // keep the form open.
    modalResult_ = route->modalResult;
    // The qualified name selects the free function; inside the class, plain HelpContext is the
    // getter, which takes no argument.
    if (kind == TBitBtnKind::Help)
        oriel::HelpContext(helpContext_);
    if (handler)
        handler();
    // A result chosen by the handler takes precedence. In a modal loop, mrCancel is passed to the
    // close rule below; a modeless form is closed directly, since that rule ignores it.
    if (kind == TBitBtnKind::Close && modalResult_ == mrNone) {
        if (inModalLoop_)
            modalResult_ = mrCancel;
        else
            close();
    }
    CloseWhenResultSet();
}

void TForm::CloseWhenResultSet() {
    // The queued call from SetModalResult can arrive after the result was taken back or the form
    // was hidden, so all three conditions are tested again here.
    if (modalResult_ != mrNone && inModalLoop_ && isVisible())
        QDialog::done(modalResult_);
}

void TForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        if (helpContext_ != 0)
            oriel::HelpContext(helpContext_);
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Esc clicks the cancel button; without one the form stays open unless Esc closes it.
        for (QAbstractButton* button : findChildren<QAbstractButton*>())
            if (const ButtonRoute* route = RouteOf(button);
                route && route->cancel && button->isVisibleTo(this) && button->isEnabled()) {
                button->click();
                return;
            }
        if (escapeCloses_)
            close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm::done(int result) {
    // Closing the window (or reject()) gives mrCancel; accept() gives mrOk.
    if (result == QDialog::Rejected)
        result = mrCancel;
    // Stored here as well, so that closing by the window frame leaves the same result in
    // ModalResult() as a button would.
    modalResult_ = result;
    QDialog::done(result);
}

} // namespace oriel

namespace oriel {

int ShowModal(TForm& form) {
    return form.ShowModal();
}

void HelpContext(int context) {
    Driver().Help(Application().HelpFile, context);
}

} // namespace oriel
