/*
 * Checks the mapping between Qt windows and numeric handles in both directions, and the main
 * window that Application finds through such a handle. The handle is kept as a property of the
 * widget, so it disappears with it. Qt requires a QApplication to exist before any widget here is
 * made.
 */
#include "platform/application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace oriel {
namespace {

TEST(ApplicationTest, TopLevelWindowsGetStableDistinctHandles) {
    QWidget first;
    QWidget second;
    const HWND a = HandleOfWindow(&first);
    const HWND b = HandleOfWindow(&second);
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(HandleOfWindow(&first), a);
    EXPECT_EQ(WindowOfHandle(a), &first);
    EXPECT_EQ(WindowOfHandle(b), &second);
    // Null and 0 stand for each other, so neither direction needs a check by the caller.
    EXPECT_EQ(HandleOfWindow(nullptr), 0);
    EXPECT_EQ(WindowOfHandle(0), nullptr);
}

TEST(ApplicationTest, AChildStandsForItsWindow) {
    QWidget window;
    // Owned by its parent, which deletes it.
    auto* child = new QLabel(&window);
    EXPECT_EQ(HandleOfWindow(child), HandleOfWindow(&window));
}

TEST(ApplicationTest, TheHandleLivesOnTheWidgetSoOtherModulesFindIt) {
    QWidget window;
    // Another copy of the platform in the process marks its windows the same way.
    window.setProperty("oriel.hwnd", QVariant::fromValue(uint(0x4242)));
    // Looked up before HandleOfWindow has seen the window, so the property alone must be enough to
    // find it.
    EXPECT_EQ(WindowOfHandle(0x4242), &window);
    EXPECT_EQ(HandleOfWindow(&window), 0x4242);
    QWidget next;
    // New handles continue above the highest one in use, 0x4242 here, so two modules do not give
    // out the same number.
    EXPECT_GT(HandleOfWindow(&next), 0x4242);
}

TEST(ApplicationTest, AClosedWindowIsNoLongerFound) {
    HWND handle;
    {
        QWidget window;
        handle = HandleOfWindow(&window);
    }
    // The number outlives its window and must lead to nullptr, not to a dangling pointer.
    EXPECT_EQ(WindowOfHandle(handle), nullptr);
}

TEST(ApplicationTest, TheMainWindowIsFoundByItsHandle) {
    auto window = std::make_unique<QWidget>();
    Application().SetMainWindowHandle(HandleOfWindow(window.get()));
    EXPECT_EQ(Application().MainWindow(), window.get());
    window.reset();
    EXPECT_EQ(Application().MainWindow(), nullptr);
    // Application is shared by the whole process, so the handle is set back for the tests that
    // follow.
    Application().SetMainWindowHandle(0);
    EXPECT_EQ(Application().MainWindowHandle(), 0);
}

} // namespace
} // namespace oriel
