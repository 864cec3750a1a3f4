// The component library's form on Qt: a dialog with a modal result, a help context and the
// standard bitmap buttons. Clicking a button sets the form's modal result first, then runs
// the button's handler; when the result is still set afterwards, a modal form closes with it.
#pragma once

#include "platform/short_string.h"

#include <QDialog>
#include <functional>

class QAbstractButton;
class QPushButton;

namespace oriel {

enum class TBitBtnKind { Custom, Ok, Cancel, Help, Yes, No, Close };

class TForm : public QDialog {
    Q_OBJECT
public:
    // Without an owner the form belongs to the application object's main window.
    explicit TForm(QWidget* owner = nullptr);

    int ModalResult() const { return modalResult_; }
    // A modal form closes as soon as its modal result is not mrNone.
    void SetModalResult(int result);

    // A fixed dialog frame with the system menu as its only border icon.
    void SetFixedDialogFrame();
    // Moves the form to the middle of its screen's working area (a dialog does this when shown).
    void CentreOnScreen();

    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int context) { helpContext_ = context; }

    // Shows the form modally through the driver and returns its modal result.
    int ShowModal();

    // A standard button: "&OK" (default, mrOk), "Cancel" (Esc, mrCancel), "&Help" (opens
    // the form's help context, no modal result), "&Yes" (default, mrYes), "&No" (Esc, mrNo),
    // "&Close" (no modal result of its own; closes the form, which gives mrCancel when modal).
    // The name is also its objectName.
    QPushButton* AddBitBtn(const char* name, TBitBtnKind kind, QWidget* parent = nullptr);
    // Routes a button's clicks: modal result first, then the handler, then the close rule.
    // Routing a button again replaces its modal result and handler.
    void ConnectButton(QAbstractButton* button, int modalResult,
                       std::function<void()> handler = {});
    // Gives a routed button (a standard one, say) a handler; its modal result stays.
    void SetClickHandler(QAbstractButton* button, std::function<void()> handler);
    // The button that Esc clicks; without one Esc does nothing. Cancel and No buttons are set.
    void SetCancelButton(QAbstractButton* button);
    // Lets Esc close the form, as its close box does, when no cancel button answers it: a modal
    // form ends with mrCancel, a modeless one is hidden.
    void SetEscapeCloses(bool closes) { escapeCloses_ = closes; }

    // The child control of that name (tests and scripts find controls this way).
    template <class T> T* Control(const char* name) const { return findChild<T*>(QString(name)); }

    // Used by the driver: the modal loop runs while this is true.
    void SetInModalLoop(bool running) { inModalLoop_ = running; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void ButtonClicked(QAbstractButton* button);
    void CloseWhenResultSet();

    int modalResult_ = mrNoneValue;
    int helpContext_ = 0;
    bool inModalLoop_ = false;
    bool escapeCloses_ = false;
    static constexpr int mrNoneValue = 0;
};

} // namespace oriel
