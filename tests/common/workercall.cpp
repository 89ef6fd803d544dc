#include "workercall.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>
#include <QtGlobal>

#include <atomic>
#include <memory>

namespace {

enum class State
{
    Queued,
    Running,
    Done,
    Withdrawn
};

// Serves this thread's events until the call is done or the deadline has passed.
bool serveUntilDone(const std::atomic<State>& state, int timeoutMs)
{
    QTimer tick; // bounds every sleep below
    tick.start(50);
    const QDeadlineTimer deadline(timeoutMs);
    while (state.load() != State::Done) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace

bool WorkerCall::run(QObject* worker, const std::function<void()>& work, int timeoutMs,
                     const std::function<void()>& stop, int stopTimeoutMs)
{
    auto state = std::make_shared<std::atomic<State>>(State::Queued);
    QMetaObject::invokeMethod(
        worker,
        [work, state]() {
            State expected = State::Queued;
            if (!state->compare_exchange_strong(expected, State::Running))
                return; // withdrawn by a caller that has gone on
            work();
            state->store(State::Done);
            // Wakes the waiting thread at once.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), []() {}, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    if (serveUntilDone(*state, timeoutMs)) {
        QCoreApplication::processEvents();
        return true;
    }
    State expected = State::Queued;
    if (state->compare_exchange_strong(expected, State::Withdrawn))
        return false;
    qWarning("WorkerCall: the call did not end within %d ms; asking it to stop", timeoutMs);
    if (stop)
        stop();
    if (!serveUntilDone(*state, stopTimeoutMs))
        qFatal("WorkerCall: a call into a worker thread still runs %d ms after its stop; it refers to "
               "state of the caller that is about to go",
               stopTimeoutMs);
    QCoreApplication::processEvents();
    return false;
}
