#include "platformdelay.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>
#include <QtGlobal>

#include <memory>

namespace {
double initialScale()
{
    bool ok = false;
    const double fromEnv = qEnvironmentVariable("LUMAQ_DELAY_SCALE").toDouble(&ok);
    return (ok && fromEnv >= 0.0) ? fromEnv : 1.0;
}

std::atomic<double>& scaleFactor()
{
    static std::atomic<double> factor(initialScale());
    return factor;
}

thread_local const std::atomic<bool>* t_stop = nullptr;

constexpr unsigned long kStopPollMs = 5;
} // namespace

void PlatformDelay::sleepMs(unsigned long milliseconds)
{
    const unsigned long ms = scaled(milliseconds);
    if (ms == 0)
        return;
    if (!t_stop) {
        QThread::msleep(ms);
        return;
    }
    const QDeadlineTimer deadline{qint64(ms)};
    while (!t_stop->load() && !deadline.hasExpired())
        QThread::msleep(qMin<unsigned long>(kStopPollMs, ulong(qMax<qint64>(1, deadline.remainingTime()))));
}

void PlatformDelay::setScale(double factor)
{
    scaleFactor().store(factor < 0.0 ? 0.0 : factor);
}

double PlatformDelay::scale()
{
    return scaleFactor().load();
}

unsigned long PlatformDelay::scaled(unsigned long milliseconds)
{
    return static_cast<unsigned long>(static_cast<double>(milliseconds) * scale() + 0.5);
}

void PlatformDelay::bindStopFlag(const std::atomic<bool>* stop)
{
    t_stop = stop;
}

bool PlatformDelay::stopRequested()
{
    return t_stop && t_stop->load();
}

bool PlatformDelay::endThread(QThread* thread, QObject* worker, const std::function<void()>& lastWork,
                              int timeoutMs)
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

bool PlatformDelay::joinServingCalls(QThread* thread, int timeoutMs)
{
    if (!thread || thread == QThread::currentThread())
        return false;
    const QDeadlineTimer deadline{qint64(timeoutMs)};
    while (!thread->wait(10)) {
        if (deadline.hasExpired())
            return false;
        // Only the workers' calls: no input, no repaint of a window that is going away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    return true;
}
