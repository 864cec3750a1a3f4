#include "platform/messages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace oriel {
namespace {

// Receives the custom events the tests post.
class Receiver : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++received;
        return true;
    }
    int received = 0;
};

void Post(Receiver& receiver) {
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
}

// Polls until nothing waits; the quit messages seen on the way, in order.
std::vector<int> DrainQuits() {
    std::vector<int> quits;
    TMsg message;
    for (int i = 0; i < 1000 && PeekMessage(message); ++i)
        if (message.quit)
            quits.push_back(message.exitCode);
    return quits;
}

TEST(MessagesTest, TheTickSourceCanBeReplacedAndRestored) {
    std::uint32_t now = 0xFFFFFFF0u;
    SetTickSource([&now] { return now; });
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    now += 0x20;
    EXPECT_EQ(GetTickCount(), 0x10u);
    SetTickSource({});
    const std::uint32_t first = GetTickCount();
    EXPECT_GE(GetTickCount(), first);
}

TEST(MessagesTest, PeekMessageDispatchesWaitingWorkWithoutBlocking) {
    DrainQuits();
    Receiver receiver;
    Post(receiver);
    Post(receiver);
    TMsg message;
    EXPECT_TRUE(PeekMessage(message));
    EXPECT_FALSE(message.quit);
    EXPECT_EQ(receiver.received, 2);
    EXPECT_TRUE(DrainQuits().empty());
    EXPECT_FALSE(PeekMessage(message));
}

// A wait that sleeps lasts at least its timeout when nothing comes; work or a quit message
// already waiting end it at once (else these cases would each take a minute).
TEST(MessagesTest, WaitForMessageSleepsUntilWorkArrivesOrTheTimeoutPasses) {
    DrainQuits();
    TMsg message;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(WaitForMessage(message, 60));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));

    Receiver receiver;
    Post(receiver);
    EXPECT_TRUE(WaitForMessage(message, 60'000));
    EXPECT_FALSE(message.quit);
    EXPECT_EQ(receiver.received, 1);

    QTimer::singleShot(1, [&receiver] { Post(receiver); });
    for (int polls = 0; receiver.received < 2 && polls < 10; ++polls)
        WaitForMessage(message, 60'000);
    EXPECT_EQ(receiver.received, 2);

    PostQuitMessage(9);
    ASSERT_TRUE(WaitForMessage(message, 60'000));
    EXPECT_TRUE(message.quit);
    EXPECT_EQ(message.exitCode, 9);
}

TEST(MessagesTest, UnderAReplacedClockWaitForMessageDoesNotSleep) {
    DrainQuits();
    SetTickSource([] { return 0u; });
    TMsg message;
    EXPECT_FALSE(WaitForMessage(message, 60'000));
    SetTickSource({});
}

TEST(MessagesTest, AQuitMessageIsReturnedWithItsExitCode) {
    DrainQuits();
    Receiver receiver;
    Post(receiver);
    PostQuitMessage(3);
    Post(receiver);
    TMsg message;
    ASSERT_TRUE(PeekMessage(message));
    EXPECT_TRUE(message.quit);
    EXPECT_EQ(message.exitCode, 3);
    EXPECT_EQ(receiver.received, 2); // the other work went on
    EXPECT_TRUE(DrainQuits().empty());
}

TEST(MessagesTest, SeveralQuitMessagesComeOutOneByOneInOrder) {
    DrainQuits();
    PostQuitMessage(5);
    PostQuitMessage(6);
    EXPECT_EQ(DrainQuits(), (std::vector<int>{5, 6}));
}

TEST(MessagesTest, ARepostedQuitMessageReachesTheHostsLoopUnchanged) {
    DrainQuits();
    PostQuitMessage(7);
    TMsg message;
    ASSERT_TRUE(PeekMessage(message));
    ASSERT_TRUE(message.quit);
    PostQuitMessage(message.exitCode);

    // The host's own loop: it sees the quit message event and ends with its code.
    class Host : public QObject {
    public:
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QuitMessageEventType())
                exitCodes.push_back(QuitMessageExitCode(*event));
            return false;
        }
        std::vector<int> exitCodes;
    } host;
    qApp->installEventFilter(&host);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&host);
    EXPECT_EQ(host.exitCodes, std::vector<int>{7});
}

TEST(MessagesTest, AHostLoopEndsWithTheQuitMessagesExitCode) {
    // Ending the application's loop ends it for good, so this runs in a process of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ExitOnQuitMessage();
            QTimer::singleShot(0, [] { PostQuitMessage(9); });
            std::exit(QCoreApplication::exec());
        },
        ::testing::ExitedWithCode(9), "");
}

TEST(MessagesTest, OnlyQuitMessagesHaveAnExitCode) {
    QEvent other(QEvent::User);
    EXPECT_EQ(QuitMessageExitCode(other), 0);
    EXPECT_GE(QuitMessageEventType(), int(QEvent::User));
    EXPECT_LE(QuitMessageEventType(), int(QEvent::MaxUser));
    EXPECT_NE(QEvent::registerEventType(), QuitMessageEventType());
}

} // namespace
} // namespace oriel
