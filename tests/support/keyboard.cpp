#include "support/keyboard.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

namespace oriel::test {

bool Activate(QWidget& window) {
    if (!window.isVisible())
        window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

void PressKey(QWidget& window, Qt::Key key, int times) {
    const QPointer<QWidget> pressedIn(&window);
    for (int i = 0; i < times && pressedIn; ++i)
        QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, key);
}

} // namespace oriel::test
