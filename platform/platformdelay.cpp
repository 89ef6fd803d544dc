#include "platformdelay.h"

#include <QThread>
#include <QtGlobal>

#include <atomic>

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
} // namespace

void PlatformDelay::sleepMs(unsigned long milliseconds)
{
    const unsigned long ms = scaled(milliseconds);
    if (ms > 0)
        QThread::msleep(ms);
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
