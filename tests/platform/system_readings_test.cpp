/*
 * Checks the figures given for free resources and memory, and how the application object handles
 * waiting messages. The resource tests take a reading, use up real descriptors, widgets or
 * bitmaps, and expect the share to fall and then return to its first value after the release. They
 * rely on nothing else in the process opening or closing such objects meanwhile.
 */
#include "platform/application.h"
#include "platform/bitmaps.h"
#include "platform/process_resources.h"
#include "platform/system_readings.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace oriel {
namespace {

TEST(FreeShareTest, IsTheFreePartInWholePercentRoundedDown) {
    // The first argument is the amount used, the second the limit. 1 of 1000 leaves 99.9 percent,
    // which is cut to 99; use beyond the limit and a limit of 0 both give 0.
    EXPECT_EQ(FreeShare(0, 1000), 100);
    EXPECT_EQ(FreeShare(1, 1000), 99);
    EXPECT_EQ(FreeShare(500, 1000), 50);
    EXPECT_EQ(FreeShare(999, 1000), 0);
    EXPECT_EQ(FreeShare(1000, 1000), 0);
    EXPECT_EQ(FreeShare(2000, 1000), 0);
    EXPECT_EQ(FreeShare(5, 0), 0);
}

// Lowers the soft descriptor limit for a test and puts it back.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t soft) {
        getrlimit(RLIMIT_NOFILE, &saved_);
        // The hard limit is copied unchanged, so the destructor can raise the soft one again
        // without privileges. A soft value above the hard limit makes setrlimit fail, which
        // Lowered reports.
        rlimit lowered = saved_;
        lowered.rlim_cur = soft;
        lowered_ = setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    // This runs even when an ASSERT leaves the test early, so later tests get the old limit back.
    ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }
    bool Lowered() const { return lowered_; }

private:
    rlimit saved_{};
    bool lowered_ = false;
};

TEST(MachineReadingsTest, OpeningFileDescriptorsLowersTheSystemShare) {
    MachineReadings machine;
    // A limit that 100 descriptors are a good part of.
    const DescriptorLimit limit(static_cast<rlim_t>(OpenFileDescriptors() + 400));
    ASSERT_TRUE(limit.Lowered());
    const int before = machine.FreeResources(GFSR_SYSTEMRESOURCES);
    std::vector<int> descriptors;
    for (int opened = 0; opened < 100; ++opened)
        descriptors.push_back(open("/dev/null", O_RDONLY));
    const int after = machine.FreeResources(GFSR_SYSTEMRESOURCES);
    for (const int descriptor : descriptors)
        close(descriptor);
    // With 20 descriptors open at first, the limit is 420 and the free share falls from 400/420,
    // 95 percent, to 300/420, 71 percent. Asking for just 15 points leaves room for a process that
    // starts with more of them open.
    EXPECT_LE(after, before - 15);
    EXPECT_EQ(machine.FreeResources(GFSR_SYSTEMRESOURCES), before);
}

TEST(MachineReadingsTest, WindowsAndBitmapsLowerTheUserAndGdiShares) {
    MachineReadings machine;
    const int user = machine.FreeResources(GFSR_USERRESOURCES);
    const int gdi = machine.FreeResources(GFSR_GDIRESOURCES);
    std::vector<std::unique_ptr<QWidget>> windows;
    // The shares are whole percents, so a handful of objects could vanish in the rounding; hence
    // the large numbers here and below.
    for (int made = 0; made < 2000; ++made)
        windows.push_back(std::make_unique<QWidget>());
    std::vector<HBITMAP> bitmaps;
    for (int loaded = 0; loaded < 200; ++loaded)
        bitmaps.push_back(LoadBitmap("PROBE"));
    EXPECT_LT(machine.FreeResources(GFSR_USERRESOURCES), user);
    EXPECT_LT(machine.FreeResources(GFSR_GDIRESOURCES), gdi);
    // Both kinds must be released before the last two checks, which expect the exact first
    // readings again.
    windows.clear();
    for (const HBITMAP bitmap : bitmaps)
        DeleteObject(bitmap);
    EXPECT_EQ(machine.FreeResources(GFSR_USERRESOURCES), user);
    EXPECT_EQ(machine.FreeResources(GFSR_GDIRESOURCES), gdi);
}

TEST(MachineReadingsTest, ReadingsStayInTheirRanges) {
    MachineReadings machine;
    for (const TFreeResources kind :
         {GFSR_SYSTEMRESOURCES, GFSR_USERRESOURCES, GFSR_GDIRESOURCES}) {
        const int share = machine.FreeResources(kind);
        EXPECT_GE(share, 0) << kind;
        EXPECT_LE(share, 100) << kind;
    }
    // More than the allocator alone holds: the machine's available memory is in it. The two
    // are read at different moments while other programs run, so not to the byte.
    const std::int64_t available = AvailableMemory();
    EXPECT_GT(available, 0);
    EXPECT_GT(machine.FreeMemory(), available / 2);
    EXPECT_GE(BaseFigure(*machine.GlobalHeap()), 0);
}

TEST(MachineReadingsTest, InstalledReadingsReplaceTheMachines) {
    // The override may be private because the call goes through the SystemReadings interface,
    // where access is checked.
    class Fixed : public MachineReadings {
        std::int64_t FreeMemory() override { return 42; }
    } fixed;
    SystemReadings* previous = SetSystemReadings(&fixed);
    EXPECT_EQ(Readings().FreeMemory(), 42);
    // fixed is a local object, so it must be taken out before the test returns.
    SetSystemReadings(previous);
    EXPECT_NE(&Readings(), &fixed);
}

TEST(HandleMessageTest, HandlesTheWaitingMessagesWithoutWaitingForMore) {
    bool handled = false;
    // A zero timer is due as soon as events are handled, while the one of 5 seconds must still be
    // pending afterwards. The bound of 2 seconds lies between them: a call that waited for the
    // later timer would exceed it.
    QTimer::singleShot(0, [&handled] { handled = true; });
    QTimer later;
    later.setSingleShot(true);
    later.start(5000);
    const auto start = std::chrono::steady_clock::now();
    Application().HandleMessage();
    EXPECT_TRUE(handled);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(later.isActive());
}

} // namespace
} // namespace oriel
