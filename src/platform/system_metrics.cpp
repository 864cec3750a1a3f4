#include "platform/system_metrics.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace oriel {

namespace {

SystemMetricsSource* installed = nullptr;

// The primary screen; 0 for indices not kept here, and without a screen.
int RealMetric(int index) {
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return 0;
    switch (index) {
    case SM_CXSCREEN:
        return screen->geometry().width();
    case SM_CYSCREEN:
        return screen->geometry().height();
    default:
        return 0;
    }
}

int RealPixelsPerInch() {
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
}

int RealFormTextHeight() {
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

int FormFontTextHeight() {
    return installed ? installed->FormTextHeight() : RealFormTextHeight();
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
    default:
        return 0;
    }
}

} // namespace oriel
