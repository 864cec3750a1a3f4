// Display metrics and system readings: the real screen by default, the standard display in
// tests (640 x 480 unless set otherwise, 96 ppi, 16-pixel system font, the VGA frame sizes,
// 20-pixel captions).
#pragma once

namespace oriel {

// The full-screen client area (16, 17) is what a maximised window's client gets: the screen
// (the real one without its panels and docks) less one caption.
enum {
    SM_CXSCREEN = 0,
    SM_CYSCREEN = 1,
    SM_CXVSCROLL = 2,
    SM_CYCAPTION = 4,
    SM_CXBORDER = 5,
    SM_CYBORDER = 6,
    SM_CXFULLSCREEN = 16,
    SM_CYFULLSCREEN = 17,
    SM_CXFRAME = 32,
    SM_CYFRAME = 33,
};

int GetSystemMetrics(int index);
// The display's logical pixels per inch, as forms store it in PixelsPerInch.
int ScreenPixelsPerInch();
// The character height (ascent plus descent) of the System font, 13 pixels high, on the
// display: the height of one line of text in it, and what a form in that font stores in
// TextHeight. Every form measures the font here, so all of them agree.
int SystemFontHeight();

class SystemMetricsSource {
public:
    virtual ~SystemMetricsSource() = default;
    virtual int Metric(int index) = 0;
    // A source that says nothing of them gives the standard display's.
    virtual int PixelsPerInch() { return 96; }
    virtual int SystemFontHeight() { return 16; }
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
