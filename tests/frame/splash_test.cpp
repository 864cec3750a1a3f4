// The load-time splash: whether it shows, how long it stays, the quit message during the
// wait; the splash window's layout, placement and clicks; the about box.
#include "frame_fixture.h"
#include "splash_watcher.h"

#include "frame/entry_point.h"
#include "frame/expert.h"
#include "frame/splash_wait.h"
#include "frame/splash_window.h"
#include "platform/exceptions.h"
#include "platform/three_d_label.h"
#include "support/keyboard.h"
#include "support/test_host.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>

namespace oriel::test {
namespace {

// Runs the load entry against a test host under different settings, then checks what appeared and
// how long it stayed. The tests replace the tick source, so a wait is measured in clock reads
// instead of real time. A SplashWatcher counts windows as they are shown, and the count of live
// windows made here proves that they were destroyed afterwards. Later tests build TBSplash
// directly to check its layout, placement and clicks, or let the fixture's driver act as the user
// while the about box is up.
int SplashWindowsAlive() {
    int alive = 0;
    // allWidgets also lists hidden widgets, so a splash that was closed but not deleted still
    // counts.
    for (QWidget* widget : QApplication::allWidgets())
        alive += widget->objectName() == "BSplash";
    return alive;
}

struct SplashCase {
    const char* ini;
    bool shown;
    int waited; // milliseconds
};

class SplashTest : public FrameTest {};

// Of the spellings tried, lower-case no alone suppresses the splash; No and NO still show it. A
// missing or unreadable Delay gives 500. A number is cut to 16 signed bits before negatives become
// 0, so 65636 - 65536 = 100 survives and 40000 does not.
TEST_F(SplashTest, SettingsDecideTheSplashAndItsDelay) {
    const SplashCase cases[] = {
        {"", true, 500},
        {"[Oriel]\r\nSplash=no\r\n", false, 0},
        {"[Oriel]\r\nSplash=No\r\n", true, 500},
        {"[Oriel]\r\nSplash=NO\r\n", true, 500},
        {"[Oriel]\r\nSplash=yes\r\nDelay=0\r\n", true, 0},
        {"[Oriel]\r\nDelay=-250\r\n", true, 0},
        {"[Oriel]\r\nDelay=0x3E8\r\n", true, 1000},
        {"[Oriel]\r\nDelay=fast\r\n", true, 500},
        {"[Oriel]\r\nDelay=40000\r\n", true, 0},   // 40000 is -25536 in 16 bits
        {"[Oriel]\r\nDelay=65636\r\n", true, 100}, // only the low 16 bits count
        {"[Oriel]\r\nSplash=no\r\nDelay=2000\r\n", false, 0},
    };
    for (const SplashCase& c : cases) {
        SCOPED_TRACE(c.ini);
        WriteDelphiIni(c.ini);
        // The expected figures need a fresh count for each case and a clock that moves one
        // millisecond per read. With Delay=0 the second read is already past the end, giving 2
        // reads; with 500 it takes 1 + 501 = 502.
        CountTicks();
        // Has to exist before Enter, because the splash comes and goes inside that call.
        SplashWatcher watcher;
        TestHost host;
        EXPECT_TRUE(host.Enter(INITEXPERT0012));
        EXPECT_EQ(watcher.shown, c.shown ? 1 : 0);
        // The wait reads the clock once for its end, then until the clock passes it.
        EXPECT_EQ(TickReads(), c.shown ? c.waited + 2 : 0);
        EXPECT_EQ(LoadTimeSplash, nullptr);
        // A null LoadTimeSplash alone would not show that the window itself was deleted.
        EXPECT_EQ(SplashWindowsAlive(), 0);
    }
}

TEST_F(SplashTest, NoSplashWithoutServicesOrSettings) {
    // One watcher and one tick count span both entries, so the zeros at the end cover each of
    // them. Both entries must still succeed: going without a splash is no load failure.
    CountTicks();
    SplashWatcher watcher;
    {
        TestHost host;
        EXPECT_TRUE(host.EnterWithoutServices(INITEXPERT0012));
    }
    SetSettings(nullptr);
    {
        TestHost host;
        EXPECT_TRUE(host.Enter(INITEXPERT0012));
    }
    EXPECT_EQ(watcher.shown, 0);
    EXPECT_EQ(TickReads(), 0);
}

TEST_F(SplashTest, QuitMessageDuringTheWaitEndsItAndIsPostedAgain) {
    WriteDelphiIni("[Oriel]\r\nDelay=1000\r\n");
    int reads = 0;
    // The tenth clock read posts the quit from inside the wait. At one millisecond per read the
    // full delay would take about 1002 reads, so fewer than 20 shows that the wait broke off.
    SetTickSource([&reads] {
        if (++reads == 10)
            PostQuitMessage(42);
        return static_cast<std::uint32_t>(5000 + reads);
    });
    TestHost host;
    EXPECT_TRUE(host.Enter(INITEXPERT0012));
    EXPECT_LT(reads, 20);

    TMsg message;
    // The quit has to come first in the queue with its exit code intact. The loop below then
    // empties the queue to show that it was put back once, not twice.
    ASSERT_TRUE(PeekMessage(message));
    EXPECT_TRUE(message.quit);
    EXPECT_EQ(message.exitCode, 42);
    while (PeekMessage(message))
        EXPECT_FALSE(message.quit);
}

// Together the two rules order counts like signed 32-bit numbers: 0x80000000 has the high word
// -32768, which is below 0x7FFF. With equal high words, a low word of 0xFFFF is 65535 and not -1.
// Equal counts give false.
TEST_F(SplashTest, TickCountsCompareHighWordsSignedThenLowWordsUnsigned) {
    struct Case {
        std::uint32_t a, b;
        bool after;
    };
    const Case cases[] = {
        {0x00000001, 0x00000000, true}, {0x00000000, 0x00000000, false},
        {0x00010000, 0x0000FFFF, true}, {0x0000FFFF, 0x00010000, false},
        {0x0001FFFF, 0x00010000, true}, {0x80000000, 0x7FFFFFFF, false},
        {0x7FFFFFFF, 0x80000000, true}, {0xFFFFFFFF, 0x00000000, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TickCountAfter(c.a, c.b), c.after) << std::hex << c.a << " > " << c.b;
}

TEST_F(SplashTest, SplashWindowLayout) {
    TBSplash splash;
    EXPECT_EQ(splash.objectName(), "BSplash");
    EXPECT_EQ(splash.windowTitle(), "Splash");
    EXPECT_EQ(splash.HelpContext(), 12);
    EXPECT_EQ(splash.size(), QSize(384, 121));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);

    struct Control {
        const char* name;
        QRect geometry;
        const char* text;
        QColor colour;
        int pixelSize;
        bool bold, italic;
    };
    const Control labels[] = {
        {"Header",
         {76, 12, 298, 22},
         "Oriel's Collection of Delphi 1.0",
         {128, 128, 128},
         19,
         true,
         false},
        {"Experts", {116, 24, 236, 74}, "Experts", {0, 128, 128}, 64, true, true},
        {"Label1", {351, 75, 24, 15}, "1.03", {255, 255, 0}, 12, true, true},
    };
    for (const Control& c : labels) {
        SCOPED_TRACE(c.name);
        auto* label = splash.Control<QLabel>(c.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->geometry(), c.geometry);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), c.colour);
        EXPECT_EQ(label->font().family(), "Arial");
        EXPECT_EQ(label->font().pixelSize(), c.pixelSize);
        EXPECT_EQ(label->font().bold(), c.bold);
        EXPECT_EQ(label->font().italic(), c.italic);
    }
    EXPECT_EQ(splash.Control<TB3dLabel>("Header")->LabelStyle(), TB3dLabel::lsLowered);
    EXPECT_EQ(splash.Control<TB3dLabel>("Experts")->LabelStyle(), TB3dLabel::lsRaised);
    EXPECT_EQ(splash.Control<QWidget>("Image")->geometry(), QRect(6, 6, 96, 106));
    auto* credit = splash.Control<QLabel>("Label2");
    ASSERT_NE(credit, nullptr);
    EXPECT_EQ(credit->geometry(), QRect(100, 100, 275, 14));
    EXPECT_EQ(credit->font().pixelSize(), 11);
    EXPECT_EQ(credit->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

// Left = (screen width - 384) div 2; top = screen height div 3 - 121, at least 100.
TEST_F(SplashTest, ActivationPlacesTheWindow) {
    struct Case {
        int width, height;
        QPoint position;
    };
    // For 640 by 480, left is (640 - 384) / 2 = 128 and top is 160 - 121 = 39, raised to 100. For
    // 1280 by 1024, top is 341 - 121 = 220, which stands.
    const Case cases[] = {{640, 480, {128, 100}}, {1280, 1024, {448, 220}}, {800, 600, {208, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        StandardDisplay display(c.width, c.height);
        // The display lives for one pass of the loop, so the previous source must be put back
        // before the pass ends.
        SystemMetricsSource* previous = SetSystemMetricsSource(&display);
        TBSplash splash;
        splash.FormActivate();
        EXPECT_EQ(splash.pos(), c.position);
        // Moved away first, so that the next check cannot pass on the position FormActivate left:
        // show has to place the window by itself.
        splash.move(0, 0);
        splash.show();
        EXPECT_EQ(splash.pos(), c.position);
        SetSystemMetricsSource(previous);
    }
}

// A screen whose size cannot be read.
class FailingDisplay : public SystemMetricsSource {
public:
    int Metric(int) override { throw Exception("No screen to measure"); }
};

TEST_F(SplashTest, AFailingHandlerReportsToTheHostAndNothingEscapes) {
    FailingDisplay failing;
    SystemMetricsSource* previous = SetSystemMetricsSource(&failing);
    TestHost host;
    // The failure is reported through ToolServices, so the host must be installed before the
    // window is shown.
    ToolServices = &host;
    {
        TBSplash splash;
        EXPECT_NO_THROW(splash.show()); // placing it fails
        EXPECT_TRUE(splash.isVisible());
    }
    SetSystemMetricsSource(previous);
    // Without this check the loop would pass on an empty list. Several reports are accepted as
    // long as each carries the exception's own text.
    ASSERT_FALSE(host.errors.empty());
    for (const std::string& error : host.errors)
        EXPECT_EQ(error, "No screen to measure");
}

TEST_F(SplashTest, ClickAnywhereButTheVersionSetsModalResultOk) {
    for (const char* name : {"Panel1", "Image", "Header", "Experts", "Label2", "Label1"}) {
        SCOPED_TRACE(name);
        TBSplash splash;
        splash.show();
        // The event goes straight to the named widget, so the overlapping Header and Experts
        // cannot take each other's clicks. A new splash for each name keeps an earlier mrOk from
        // carrying over.
        QTest::mouseClick(splash.Control<QWidget>(name), Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(splash.ModalResult(), std::string_view(name) == "Label1" ? mrNone : mrOk);
        EXPECT_TRUE(splash.isVisible()); // not shown modally: it stays
    }
}

TEST_F(SplashTest, HeaderItemShowsTheAboutBoxModallyAndFreesIt) {
    ui_.OnModal = [](TForm& form) {
        QTest::mouseClick(form.Control<QWidget>("Experts"), Qt::LeftButton, {}, QPoint(5, 5));
    };
    const auto row = std::find_if(ExpertTable.begin(), ExpertTable.end(), [](const ExpertRow& row) {
        return row.identity == "Oriel.TOrielExpert";
    });
    // The row is dereferenced next, so a missing identity has to stop the test here.
    ASSERT_NE(row, ExpertTable.end());
    TExpert header(*row);
    header.Run();
    ASSERT_EQ(ui_.modalForms.size(), 1u);
    EXPECT_EQ(ui_.modalForms[0].name, "BSplash");
    EXPECT_EQ(ui_.modalForms[0].result, mrOk);
    EXPECT_EQ(SplashWindowsAlive(), 0);
}

TEST_F(SplashTest, EscClosesTheAboutBox) {
    ui_.OnModal = [](TForm& form) {
        // A failed ASSERT_TRUE leaves this lambda, not the test; the checks after ShowAboutBox
        // still run.
        ASSERT_TRUE(Activate(form));
        PressKey(form, Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
    };
    ShowAboutBox();
    ASSERT_EQ(ui_.modalForms.size(), 1u);
    EXPECT_NE(ui_.modalForms[0].result, mrNone);
    EXPECT_EQ(SplashWindowsAlive(), 0);
}

} // namespace
} // namespace oriel::test
