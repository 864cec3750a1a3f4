/*
 * Answers display-metric queries from an installed source when there is one, else from the real
 * screen through Qt. One shared pointer decides this at each call of the three query functions, so
 * a source installed or withdrawn takes effect at the next query. The source is not owned: whoever
 * installs it keeps it alive until another, or null, takes its place.
 */
#include "platform/system_metrics.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QScreen>
#include <QStyle>

#include <cmath>

namespace oriel {

namespace {

SystemMetricsSource* installed = nullptr;

constexpr int StandardCaptionHeight = 20;

// The primary screen and the application's style; 0 for indices not kept here, and without
// a screen.
int RealMetric(int index) {
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return 0;
    // Only a QApplication has a widget style. Under a plain QGuiApplication the screen sizes still
    // come out, and the metrics taken from the style are 0.
    const QStyle* style =
        qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    switch (index) {
    case SM_CXSCREEN:
        return screen->geometry().width();
    case SM_CYSCREEN:
        return screen->geometry().height();
    case SM_CXVSCROLL:
        return style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    case SM_CYCAPTION:
        return style ? style->pixelMetric(QStyle::PM_TitleBarHeight) : 0;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return style ? style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth) : 0;
    case SM_CXFULLSCREEN:
        return screen->availableGeometry().width();
    case SM_CYFULLSCREEN:
        // Takes off the fixed 20 pixels, not the style's title bar height that SM_CYCAPTION gives:
        // 1040 available rows yield 1020.
        return screen->availableGeometry().height() - StandardCaptionHeight;
    default:
        return 0;
    }
}

int RealPixelsPerInch() {
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    // Rounds to the nearest whole number, so 95.6 gives 96; without a screen it is the standard
    // 96.
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

int RealSystemFontHeight() {
    // Qt fonts need a QGuiApplication; without one the standard display's height is given.
    if (!qGuiApp)
        return 16;
    QFont font(QStringLiteral("System"));
    font.setPixelSize(13);
    return QFontMetrics(font).height();
}

} // namespace

int GetSystemMetrics(int index) {
    return installed ? installed->Metric(index) : RealMetric(index);
}

int ScreenPixelsPerInch() {
    return installed ? installed->PixelsPerInch() : RealPixelsPerInch();
}

int SystemFontHeight() {
    return installed ? installed->SystemFontHeight() : RealSystemFontHeight();
}

SystemMetricsSource* SetSystemMetricsSource(SystemMetricsSource* source) {
    SystemMetricsSource* previous = installed;
    installed = source;
    return previous;
}

int StandardDisplay::Metric(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return width_;
    case SM_CYSCREEN:
        return height_;
    case SM_CXVSCROLL:
        return 17;
    case SM_CYCAPTION:
        return 20;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 4;
    case SM_CXFULLSCREEN:
        return width_;
    case SM_CYFULLSCREEN:
        return height_ - StandardCaptionHeight;
    default:
        return 0;
    }
}

} // namespace oriel
