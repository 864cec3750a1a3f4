#include "platform/messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <deque>
#include <thread>

namespace oriel {

// Shared by every copy of this code in the process, so it lives in a named namespace: the
// copies then agree on the class as well as on the event type.
namespace quit_message {

// In the user range far below where QEvent::registerEventType hands out numbers.
constexpr int EventType = QEvent::User + 0x0E17;

class Event : public QEvent {
public:
    explicit Event(int exitCode)
        : QEvent(static_cast<QEvent::Type>(EventType)), exitCode(exitCode) {}
    const int exitCode;
};

// Takes the quit messages out of the event stream while PeekMessage dispatches, and counts
// every other event it sees but those of its own wake-up timer.
class Catcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == EventType) {
            caught.push_back(static_cast<Event*>(event)->exitCode);
            return true;
        }
        if (watched != wakeUp)
            ++dispatched;
        return false;
    }
    std::deque<int> caught;
    int dispatched = 0;
    const QObject* wakeUp = nullptr;
};

class Exiter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != EventType)
            return false;
        QCoreApplication::exit(static_cast<Event*>(event)->exitCode);
        return true;
    }
};

} // namespace quit_message

namespace {

std::function<std::uint32_t()>& TickSource() {
    static std::function<std::uint32_t()> source;
    return source;
}

std::uint32_t SteadyTicks() {
    static const auto start = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

// Quit messages taken but not yet handed out (two may arrive in one dispatch), and those
// posted while there is no application object.
std::deque<int>& PendingQuits() {
    static std::deque<int> pending;
    return pending;
}

bool TakePendingQuit(TMsg& message) {
    if (PendingQuits().empty())
        return false;
    message.quit = true;
    message.exitCode = PendingQuits().front();
    PendingQuits().pop_front();
    return true;
}

} // namespace

std::uint32_t GetTickCount() {
    return TickSource() ? TickSource()() : SteadyTicks();
}

void SetTickSource(std::function<std::uint32_t()> source) {
    TickSource() = std::move(source);
}

// PeekMessage, sleeping first for up to timeout milliseconds while nothing waits.
bool Poll(TMsg& message, std::uint32_t timeout) {
    message = TMsg();
    if (TakePendingQuit(message))
        return true;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        std::this_thread::sleep_for(std::chrono::milliseconds(timeout));
        return TakePendingQuit(message);
    }
    quit_message::Catcher catcher;
    QTimer wakeUp;
    QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents;
    if (timeout > 0) {
        wakeUp.setSingleShot(true);
        wakeUp.setTimerType(Qt::PreciseTimer);
        wakeUp.start(std::chrono::milliseconds(timeout));
        catcher.wakeUp = &wakeUp;
        flags |= QEventLoop::WaitForMoreEvents;
    }
    application->installEventFilter(&catcher);
    QCoreApplication::processEvents(flags);
    application->removeEventFilter(&catcher);
    PendingQuits().insert(PendingQuits().end(), catcher.caught.begin(), catcher.caught.end());
    return TakePendingQuit(message) || catcher.dispatched > 0;
}

bool PeekMessage(TMsg& message) {
    return Poll(message, 0);
}

bool WaitForMessage(TMsg& message, std::uint32_t timeout) {
    return Poll(message, TickSource() ? 0 : timeout);
}

void PostQuitMessage(int exitCode) {
    if (QCoreApplication* application = QCoreApplication::instance())
        QCoreApplication::postEvent(application, new quit_message::Event(exitCode));
    else
        PendingQuits().push_back(exitCode);
}

void ForgetQuitMessages() {
    PendingQuits().clear();
    if (QCoreApplication* application = QCoreApplication::instance())
        QCoreApplication::removePostedEvents(application, QuitMessageEventType());
}

int QuitMessageEventType() {
    return quit_message::EventType;
}

int QuitMessageExitCode(const QEvent& event) {
    return event.type() == quit_message::EventType
               ? static_cast<const quit_message::Event&>(event).exitCode
               : 0;
}

void ExitOnQuitMessage() {
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(new quit_message::Exiter(application));
}

} // namespace oriel
