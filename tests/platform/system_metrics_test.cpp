/*
 * Checks the screen measures from both places they can come from: Qt's primary screen while no
 * source is installed, and a StandardDisplay put in by SetSystemMetricsSource. That function
 * returns the source it replaces, and nullptr brings the real screen back. The source is shared by
 * the whole process, so a test that installs a local display must take it out before the object is
 * destroyed.
 */
#include "platform/system_metrics.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

namespace oriel {
namespace {

TEST(SystemMetricsTest, TheRealScreenByDefault) {
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), QGuiApplication::primaryScreen()->geometry().width());
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), QGuiApplication::primaryScreen()->geometry().height());
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    // The full-screen client area lies inside the screen.
    EXPECT_GT(GetSystemMetrics(SM_CXFULLSCREEN), 0);
    // The width may equal that of the screen, but the height must be smaller, as with 640 by 460
    // on the standard display of 640 by 480.
    EXPECT_LE(GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LT(GetSystemMetrics(SM_CYFULLSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

TEST(SystemMetricsTest, TheStandardDisplayStandsInUntilRemoved) {
    StandardDisplay standard;
    StandardDisplay tall(1280, 1024);
    EXPECT_EQ(SetSystemMetricsSource(&standard), nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
    EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 460);
    EXPECT_EQ(SetSystemMetricsSource(&tall), &standard);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    // An index the display does not know gives 0, not an error.
    EXPECT_EQ(GetSystemMetrics(99), 0);
    EXPECT_EQ(SetSystemMetricsSource(nullptr), &tall);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), QGuiApplication::primaryScreen()->geometry().height());
}

// The standard display's frame sizes give the template form's 8-pixel-wide and 27-pixel-high
// frame around its client area.
TEST(SystemMetricsTest, TheStandardDisplayHasTheVgaFramesAndSystemFont) {
    StandardDisplay standard;
    SystemMetricsSource* previous = SetSystemMetricsSource(&standard);
    // The sizes named above add up from these values: two frames of 4 make 8, and two frames of 4
    // plus the caption of 20 less the border of 1 make 27.
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
    EXPECT_EQ(GetSystemMetrics(SM_CYBORDER), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CXFRAME), 4);
    EXPECT_EQ(GetSystemMetrics(SM_CYFRAME), 4);
    EXPECT_EQ(ScreenPixelsPerInch(), 96);
    EXPECT_EQ(SystemFontHeight(), 16);
    SetSystemMetricsSource(previous);
    EXPECT_GT(ScreenPixelsPerInch(), 0);
    EXPECT_GT(SystemFontHeight(), 0);
}

} // namespace
} // namespace oriel
