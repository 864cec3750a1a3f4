// The component library's application object as the expert library sees it: the window
// that owns its dialogs, the help file, and whether hints are shown.
#pragma once

#include "platform/short_string.h"

#include <cstdint>

class QWidget;

namespace oriel {

using HWND = std::uint16_t;

class TApplication {
public:
    // The main window, found by the 16-bit handle the host gave (0: none).
    void SetMainWindowHandle(HWND handle) { mainWindowHandle_ = handle; }
    HWND MainWindowHandle() const { return mainWindowHandle_; }
    // The top-level widget that carries the handle; null when there is none.
    QWidget* MainWindow() const;

    // One step of message handling: the messages waiting now are handled. It never waits for
    // the next one: the library shares the host's event loop, which also does the idle work
    // (tooltips, mouse tracking) between messages.
    void HandleMessage();

    ShortString HelpFile;
    bool ShowHint = false;

private:
    HWND mainWindowHandle_ = 0;
};

TApplication& Application();

// 16-bit window handles: a top-level widget gets one on request; it is found again through
// the widget's "oriel.hwnd" property, so every module in the process agrees on it.
HWND HandleOfWindow(QWidget* window);
QWidget* WindowOfHandle(HWND handle);

} // namespace oriel
