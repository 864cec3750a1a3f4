// The splash window: shown without waiting while the library loads, and modally as the
// collection's about box. A click anywhere on it (the version label aside) sets the modal
// result to OK.
#pragma once

#include "platform/forms.h"

class QFrame;
class QLabel;

namespace oriel {

class TB3dLabel;

class TBSplash : public TForm {
    Q_OBJECT
public:
    explicit TBSplash(QWidget* owner = nullptr);

    // Centres the window across the screen and puts it a third of the way down, at least
    // 100 pixels from the top.
    void FormActivate();
    void Click();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame* Panel1;
    QLabel* Image;
    TB3dLabel* Header;
    TB3dLabel* Experts;
    QLabel* Label2;
    QLabel* Label1;
};

// The collection's header item: the splash window shown modally as an about box, which a
// click or Esc closes.
void ShowAboutBox();

} // namespace oriel
