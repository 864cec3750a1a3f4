// Display metrics and system readings: the real screen by default, the standard display in
// tests (640 x 480 unless set otherwise, 96 ppi, 16-pixel system font, 20-pixel captions).
#pragma once

namespace oriel {

// The full-screen client area is what a maximised window's client gets: the screen (the
// real one without its panels and docks) less one caption.
enum { SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXFULLSCREEN = 16, SM_CYFULLSCREEN = 17 };

int GetSystemMetrics(int index);

class SystemMetricsSource {
public:
    virtual ~SystemMetricsSource() = default;
    virtual int Metric(int index) = 0;
};

// Installs a source (null: back to the real screen); returns the previous one.
SystemMetricsSource* SetSystemMetricsSource(SystemMetricsSource* source);

// The standard display of the tests, with a screen size of its own.
class StandardDisplay : public SystemMetricsSource {
public:
    StandardDisplay(int width = 640, int height = 480) : width_(width), height_(height) {}
    int Metric(int index) override;

private:
    int width_;
    int height_;
};

} // namespace oriel
