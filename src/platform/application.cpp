#include "platform/application.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include <set>

namespace oriel {

namespace {

constexpr const char* HandleProperty = "oriel.hwnd";

HWND StoredHandle(const QWidget* window) {
    const QVariant value = window->property(HandleProperty);
    return value.isValid() ? static_cast<HWND>(value.toUInt()) : 0;
}

// The handles in use: those of the live top-level widgets. They live on the widgets, not in
// this module, so every copy of this code in the process sees the same ones.
std::set<HWND> HandlesInUse() {
    std::set<HWND> handles;
    if (qApp)
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (const HWND handle = StoredHandle(window))
                handles.insert(handle);
    return handles;
}

// The next handle after the highest in use; the lowest free one once the 16 bits run out.
HWND NewHandle() {
    const std::set<HWND> used = HandlesInUse();
    if (used.empty() || *used.rbegin() < 0xFFFF)
        return static_cast<HWND>(used.empty() ? 1 : *used.rbegin() + 1);
    HWND candidate = 1;
    while (used.count(candidate))
        ++candidate;
    return candidate;
}

} // namespace

void TApplication::HandleMessage() {
    if (qApp)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QWidget* TApplication::MainWindow() const {
    return WindowOfHandle(mainWindowHandle_);
}

TApplication& Application() {
    static TApplication application;
    return application;
}

HWND HandleOfWindow(QWidget* window) {
    if (!window)
        return 0;
    window = window->window();
    if (const HWND handle = StoredHandle(window))
        return handle;
    const HWND handle = NewHandle();
    window->setProperty(HandleProperty, QVariant::fromValue(static_cast<uint>(handle)));
    return handle;
}

QWidget* WindowOfHandle(HWND handle) {
    if (handle == 0 || !qApp)
        return nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (StoredHandle(window) == handle)
            return window;
    return nullptr;
}

} // namespace oriel
