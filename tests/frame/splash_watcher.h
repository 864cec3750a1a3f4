// Counts the splash windows shown anywhere in the application, whichever copy of the frame
// (this program's or a loaded library's) made them.
#pragma once

#include <QApplication>
#include <QEvent>

namespace oriel::test {

class SplashWatcher : public QObject {
public:
    SplashWatcher() { qApp->installEventFilter(this); }
    ~SplashWatcher() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == "BSplash")
            ++shown;
        return false;
    }
    int shown = 0;
};

} // namespace oriel::test
