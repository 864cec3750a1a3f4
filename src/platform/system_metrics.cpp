#include "platform/system_metrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace oriel {

namespace {

SystemMetricsSource* installed = nullptr;

constexpr int StandardCaptionHeight = 20;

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
    case SM_CXFULLSCREEN:
        return screen->availableGeometry().width();
    case SM_CYFULLSCREEN:
        return screen->availableGeometry().height() - StandardCaptionHeight;
    default:
        return 0;
    }
}

} // namespace

int GetSystemMetrics(int index) {
    return installed ? installed->Metric(index) : RealMetric(index);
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
    case SM_CXFULLSCREEN:
        return width_;
    case SM_CYFULLSCREEN:
        return height_ - StandardCaptionHeight;
    default:
        return 0;
    }
}

} // namespace oriel
