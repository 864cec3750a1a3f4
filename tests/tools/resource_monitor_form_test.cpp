// The resource monitor's window on fixed readings and a settings file of the test's own.
#include "tools/resource_monitor_form.h"

#include "host/library_state.h"
#include "platform/dos_file.h"
#include "platform/heap_walk.h"
#include "platform/label.h"
#include "platform/system_readings.h"
#include "support/recording_driver.h"
#include "support/temp_directory.h"
#include "support/test_host.h"

#include <QApplication>
#include <QFrame>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include <unistd.h>

namespace oriel::test {
namespace {

// Readings the test sets; the heap's free room between two fixed blocks is `base`.
class FixedReadings : public SystemReadings {
public:
    std::int64_t FreeMemory() override { return freeMemory; }
    // A kind other than the first two gets the GDI figure.
    int FreeResources(TFreeResources kind) override {
        return kind == GFSR_SYSTEMRESOURCES ? system : kind == GFSR_USERRESOURCES ? user : gdi;
    }
    // The first block ends at 0x100 and the second starts at 0x100 + base, so the gap between them
    // is exactly base: with 2048 the second starts at 0x900. The list is built anew on each call,
    // so a base changed by a test counts from the next walk on.
    std::unique_ptr<GlobalHeapWalk> GlobalHeap() override {
        return std::make_unique<ListedHeapWalk>(std::vector<TGlobalEntry>{
            {.address = 0, .blockSize = 0x100, .handle = 1, .type = GT_DATA},
            {.address = static_cast<std::uint32_t>(0x100 + base),
             .blockSize = 1,
             .handle = 3,
             .type = GT_DATA}});
    }
    // Percentages of free resources. They differ from one another, so a label that mixed them up
    // would show.
    int system = 90, user = 80, gdi = 70;
    // In bytes; the window shows 4096 Kb for it.
    std::int64_t freeMemory = 4096 * 1024;
    std::int64_t base = 2048;
};

// Puts fixed readings and a settings file in a temporary directory in place before a test creates
// its window. The windows are locals of the tests and so are gone before TearDown takes both away
// again.
class ResourceMonitorFormTest : public testing::Test {
protected:
    void SetUp() override {
        // The earlier readings are kept, because this fixture's own object lives no longer than
        // the test.
        previous_ = SetSystemReadings(&readings_);
        SetSettings(std::make_unique<TIniFile>(ShortString(Profile())));
    }
    // Runs before the members are destroyed, so neither the settings nor the readings in force
    // refer to a directory or an object that no longer exists.
    void TearDown() override {
        SetSettings(nullptr);
        SetSystemReadings(previous_);
    }
    // Only the path: the file does not exist until a window or a test writes it.
    std::string Profile() const { return directory_.File("DELPHI.INI"); }
    static QString Text(const TLabel* label) { return label->text(); }

    TempDirectory directory_;
    FixedReadings readings_;
    SystemReadings* previous_ = nullptr;
    // Takes the place of the real dialogs: it records messages, help and colour requests, and
    // answers the latter from colourAnswers.
    RecordingDriver ui_;
};

TEST_F(ResourceMonitorFormTest, WithoutSettingsItOpensAtTheTopLeftInTeal) {
    TResourceMonitorForm form;
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    // 8421376 is 0x808000. Red is the lowest byte, so this is red 0, green 128, blue 128, the teal
    // checked next.
    EXPECT_EQ(form.Colour(), 8421376);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0, 128, 128));
    EXPECT_EQ(form.size(), QSize(259, 29));
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.toolTip(), "Oriel's Resource Monitor  (Esc = colour)");
    EXPECT_EQ(form.HelpContext(), 10);
    EXPECT_EQ(form.Bevel1->geometry(), QRect(0, 0, 259, 29));
    EXPECT_EQ(form.Bevel1->frameShadow(), QFrame::Raised);
    EXPECT_TRUE(form.LabelMemAvail->font().bold());
    EXPECT_EQ(form.LabelMemAvail->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(form.SnapShot->toolTip(), "snapshot of current resource level");
    EXPECT_EQ(form.Used->toolTip(), "report used resource amount (since snapshot)");
    EXPECT_EQ(Text(form.X), "X");
    // Running from creation, shown or not.
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(form.Timer1->interval(), 500);
    // Both buttons lie in the strip that does not drag.
    EXPECT_GE(form.SnapShot->x(), 259 - 60);
    // Opening a window must not create the settings file; closing is what writes it.
    EXPECT_FALSE(std::filesystem::exists(Profile()));
}

TEST_F(ResourceMonitorFormTest, EachTickShowsTheReadingsAndMovesTheHeartbeat) {
    TResourceMonitorForm form;
    std::string beats;
    for (int tick = 0; tick < 4; ++tick) {
        // Calls the handler directly, so the four beats do not depend on the clock.
        form.Timer1Timer();
        beats += Text(form.X).toStdString();
    }
    // The label starts as a capital "X", which does not come back once the ticks begin.
    EXPECT_EQ(beats, "x+x+");
    EXPECT_EQ(Text(form.LabelMemAvail), "Mem: 4096 Kb (Base: 2048)");
    EXPECT_EQ(Text(form.LabelFreeResources), "System: 90%  User: 80%  GDI: 70%");
    // One byte short of a Kb: the division drops the remainder, so 0 is shown.
    readings_.freeMemory = 1023;
    readings_.system = 100;
    form.Timer1Timer();
    EXPECT_EQ(Text(form.LabelMemAvail), "Mem: 0 Kb (Base: 2048)");
    EXPECT_EQ(Text(form.LabelFreeResources), "System: 100%  User: 80%  GDI: 70%");
}

TEST_F(ResourceMonitorFormTest, TheTimerRefreshesAHiddenWindow) {
    TResourceMonitorForm form;
    form.show();
    form.close();
    ASSERT_FALSE(form.isVisible());
    // The small "x" can come only from a tick, as the label starts as "X". Ticks are 500 ms apart,
    // so the 2000 ms leave room for a slow machine.
    QTRY_COMPARE_WITH_TIMEOUT(Text(form.X), QStringLiteral("x"), 2000);
    EXPECT_EQ(Text(form.LabelFreeResources), "System: 90%  User: 80%  GDI: 70%");
}

TEST_F(ResourceMonitorFormTest, UsedReportsWhatWasUsedSinceTheSnapshot) {
    TResourceMonitorForm form;
    form.show();
    // Without a snapshot there is nothing to compare with, so the button starts disabled.
    EXPECT_FALSE(form.Used->isEnabled());
    QTest::mouseClick(form.SnapShot, Qt::LeftButton);
    EXPECT_TRUE(form.Used->isEnabled());

    // Used means snapshot minus present: system 90 - 85 = 5, user 80 - 81 = -1, and GDI, left
    // alone, 0. More free than before thus gives a negative figure.
    readings_.system = 85;
    readings_.user = 81;
    readings_.freeMemory -= 10 * 1024;
    readings_.base = 1024;
    QTest::mouseClick(form.Used, Qt::LeftButton);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text,
              "Used resources since last snapshot:\r\nSystem: 5%   User: -1%   GDI: 0%\r\n"
              "Memory: 10 Kb  (Base: 1024 bytes)");
    EXPECT_EQ(ui_.messages[0].type, TMsgDlgType::Custom);
    EXPECT_EQ(ui_.messages[0].buttons, TMsgDlgButtons::Ok);

    // The snapshot stays; a later report compares with it again.
    readings_.freeMemory += 20 * 1024;
    QTest::mouseClick(form.Used, Qt::LeftButton);
    ASSERT_EQ(ui_.messages.size(), 2u);
    EXPECT_NE(ui_.messages[1].text.find("Memory: -10 Kb"), std::string::npos);
    EXPECT_TRUE(form.Used->isEnabled());
}

TEST_F(ResourceMonitorFormTest, AKeyOpensTheColourDialogWithTheWindowsColour) {
    TResourceMonitorForm form;
    form.show();
    // The answer must be queued before the key is sent, since the dialog is answered while the key
    // is being handled. The value is red, the lowest byte.
    ui_.colourAnswers.push_back(0x0000FF);
    QTest::keyClick(&form, Qt::Key_Escape);
    ASSERT_EQ(ui_.colourRequests.size(), 1u);
    EXPECT_EQ(ui_.colourRequests[0], 8421376);
    EXPECT_EQ(form.Colour(), 0x0000FF);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_TRUE(form.isVisible()) << "Esc does not close the window";

    ui_.colourAnswers.push_back(std::nullopt); // cancelled: the colour stays
    QTest::keyClick(&form, Qt::Key_A);
    ASSERT_EQ(ui_.colourRequests.size(), 2u);
    // The dialog is offered the colour chosen last, not the teal of the start.
    EXPECT_EQ(ui_.colourRequests[1], 0x0000FF);
    EXPECT_EQ(form.Colour(), 0x0000FF);

    QTest::keyClick(&form, Qt::Key_F1); // no character: help, not the colour dialog
    EXPECT_EQ(ui_.colourRequests.size(), 2u);
    ASSERT_EQ(ui_.helpRequests.size(), 1u);
    EXPECT_EQ(ui_.helpRequests[0].context, 10);
}

TEST_F(ResourceMonitorFormTest, ClosingWritesThePlaceAndColourThatTheNextWindowReads) {
    {
        // The block destroys this window before the next one is built, so the second can have its
        // place and colour only from the settings.
        TResourceMonitorForm form;
        form.show();
        form.move(120, 45);
        form.SetColour(0x00FF00);
        form.close();
    }
    const std::string profile = ReadWholeFile(Profile());
    EXPECT_NE(profile.find("[Oriel]"), std::string::npos);
    EXPECT_NE(profile.find("ResMon.Top=45"), std::string::npos) << profile;
    EXPECT_NE(profile.find("ResMon.Left=120"), std::string::npos) << profile;
    // 65280 is 0x00FF00 in decimal, the form in which the colour is stored.
    EXPECT_NE(profile.find("ResMon.Colour=65280"), std::string::npos) << profile;

    TResourceMonitorForm again;
    EXPECT_EQ(again.pos(), QPoint(120, 45));
    EXPECT_EQ(again.Colour(), 0x00FF00);
}

// Root may write any file: the window closes as the unprivileged user nobody in a child, on a
// read-only DELPHI.INI. The refusal reaches the host's ReportError; the window closes all the
// same and the profile stays as it was.
TEST_F(ResourceMonitorFormTest, AReadOnlyProfileIsReportedOnClosing) {
    const std::string profile = "[Oriel]\r\nResMon.Top=30\r\n";
    ReplaceFileAtomically(Profile(), profile);
    // The file's own mode must refuse the write, while the directory is opened to all users so
    // that nobody can reach the file in it.
    std::filesystem::permissions(Profile(), std::filesystem::perms(0444));
    std::filesystem::permissions(directory_.Path(), std::filesystem::perms(0777));
    // Returns the child's exit code: 0 when the window behaved as expected, 1 when it did not, 10
    // when the change of user failed.
    const auto closeAsNobody = [&] {
        // The group goes first, since a process that has given up root may no longer change it. A
        // run that is not root skips both calls and is refused as it is.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 10;
        TestHost host;
        ToolServices = &host;
        TResourceMonitorForm form;
        form.show();
        form.move(120, 45);
        form.close();
        // Cleared while the host still exists, so the global pointer does not outlive the object
        // it names.
        ToolServices = nullptr;
        for (const std::string& error : host.errors)
            std::cerr << "reported: " << error << "\n";
        // The whole list is compared, so a second report of the same refusal would fail as well.
        return host.errors == std::vector<std::string>{"Cannot write " + Profile() +
                                                       ": Permission denied"} &&
                       form.isHidden()
                   ? 0
                   : 1;
    };
    // EXPECT_EXIT runs this in a child process, so the test itself keeps its user. _Exit ends the
    // child without running destructors, which leaves the shared temporary directory to the
    // parent.
    EXPECT_EXIT(std::_Exit(closeAsNobody()), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadWholeFile(Profile()), profile);
}

TEST_F(ResourceMonitorFormTest, WithoutASettingsObjectNothingIsReadOrWritten) {
    // Values unlike the defaults, so that a window which read them would give itself away by its
    // place or colour.
    ReplaceFileAtomically(Profile(), "[Oriel]\r\nResMon.Top=300\r\nResMon.Colour=255\r\n");
    SetSettings(nullptr);
    TResourceMonitorForm form;
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    EXPECT_EQ(form.Colour(), 8421376);
    form.show();
    form.move(10, 10);
    form.close();
    EXPECT_EQ(ReadWholeFile(Profile()), "[Oriel]\r\nResMon.Top=300\r\nResMon.Colour=255\r\n");
}

// A press on the body moves the window with the mouse; one in the rightmost 60 pixels does not.
TEST_F(ResourceMonitorFormTest, DraggingTheBodyMovesTheWindow) {
    TResourceMonitorForm form;
    form.show();
    form.move(100, 100);
    // HitTest takes screen positions, hence the 100 added. The strip starts at 259 - 60 = 199
    // within the window: 198 still drags, 199 and 200 do not.
    EXPECT_EQ(form.HitTest(QPoint(100 + 259 - 61, 110)), TResourceMonitorForm::HTCAPTION);
    EXPECT_EQ(form.HitTest(QPoint(100 + 259 - 60, 110)), TResourceMonitorForm::HTCLIENT);
    EXPECT_EQ(form.HitTest(QPoint(100 + 259 - 59, 110)), TResourceMonitorForm::HTCLIENT);

    // Sends a press, one move and a release straight to the widget. The screen position is taken
    // once, before the press, so the later events stay relative to it even after the window has
    // moved.
    auto drag = [](QWidget* target, QPoint local, QPoint by) {
        const QPoint global = target->mapToGlobal(local);
        QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        // As Qt reports a drag: no button caused the event, but the left one is held.
        QMouseEvent moveTo(QEvent::MouseMove, local + by, global + by, Qt::NoButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(target, &moveTo);
        QMouseEvent release(QEvent::MouseButtonRelease, local + by, global + by, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    };
    drag(&form, QPoint(259 - 61, 10), QPoint(30, 20));
    // From (100, 100) by (30, 20).
    EXPECT_EQ(form.pos(), QPoint(130, 120));
    drag(&form, QPoint(259 - 60, 10), QPoint(30, 20));
    EXPECT_EQ(form.pos(), QPoint(130, 120));
    // A press on a label counts as one on the body.
    drag(form.LabelMemAvail, QPoint(5, 5), QPoint(-10, -10));
    // The label's drag goes on from (130, 120), by -10 in both directions.
    EXPECT_EQ(form.pos(), QPoint(120, 110));
}

} // namespace
} // namespace oriel::test
