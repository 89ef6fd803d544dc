#pragma once

// Ending a worker thread from the thread that owns it, shared by the program and the firmware
// library. Header-only: the library ships alone and links nothing else of ours.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QMetaObject>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

namespace ThreadJoin {

// Waits for `thread` to finish, serving only the workers' queued calls meanwhile (no input, no
// repaint of a window that is going away), so a worker blocked on a call to this thread ends.
inline bool joinServingCalls(QThread* thread, int timeoutMs)
{
    if (!thread || thread == QThread::currentThread())
        return false;
    const QDeadlineTimer deadline{qint64(timeoutMs)};
    while (!thread->wait(10)) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    return true;
}

// Runs `lastWork` on the worker's thread, quits that thread and joins it.
inline bool endThread(QThread* thread, QObject* worker, const std::function<void()>& lastWork, int timeoutMs)
{
    if (!thread || QThread::currentThread() == thread)
        return false;
    if (thread->isFinished())
        return true;
    // The last work is published to the joining thread by an atomic flag too: the join alone
    // synchronises inside Qt, where tools such as ThreadSanitizer cannot see it.
    auto lastDone = std::make_shared<std::atomic<bool>>(false);
    QMetaObject::invokeMethod(
        worker,
        [thread, lastWork, lastDone]() {
            if (lastWork)
                lastWork();
            lastDone->store(true, std::memory_order_release);
            thread->quit();
        },
        Qt::QueuedConnection);
    const bool joined = joinServingCalls(thread, timeoutMs);
    (void)lastDone->load(std::memory_order_acquire);
    return joined;
}

} // namespace ThreadJoin
