/*
 * Shortens or stretches fixed pauses by one process-wide factor and ends them early on a
 * per-thread stop flag. Without a bound flag sleepMs() sleeps in one go; with one it sleeps in
 * short slices and checks the flag between them. Joining threads is handed to ThreadJoin.
 */
#include "platformdelay.h"

#include "platform/threadjoin.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>
#include <QtGlobal>

#include <memory>

namespace {
double initialScale()
{
    // Unset, unreadable or negative gives 1.0; zero is accepted and removes the pauses.
    bool ok = false;
    const double fromEnv = qEnvironmentVariable("LUMAQ_DELAY_SCALE").toDouble(&ok);
    return (ok && fromEnv >= 0.0) ? fromEnv : 1.0;
}

std::atomic<double>& scaleFactor()
{
    // The environment is read once, at first use.
    static std::atomic<double> factor(initialScale());
    return factor;
}

// Not owned: the flag must stay alive while bound; nullptr unbinds it.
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
    // A 12 ms pause sleeps about 5, 5 and 2 ms.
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
    // Rounds to nearest: at 0.01, 120 ms becomes 1 and 30 ms becomes 0, no pause.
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
    return ThreadJoin::endThread(thread, worker, lastWork, timeoutMs);
}

bool PlatformDelay::joinServingCalls(QThread* thread, int timeoutMs)
{
    return ThreadJoin::joinServingCalls(thread, timeoutMs);
}
