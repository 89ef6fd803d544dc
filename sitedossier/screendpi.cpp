/*
 * Answers one resolution for the report's font sizes: a positive override first, then the first
 * screen's value if it is finite and positive, else 96.
 */
#include "screendpi.h"

#include <QGuiApplication>
#include <QScreen>

#include <atomic>
#include <cmath>

namespace {
std::atomic<double> overrideDpi{0};
constexpr double NoScreenDpi = 96.0;
} // namespace

double ScreenDpi::physicalDotsPerInch()
{
    const double fixed = overrideDpi.load();
    if (fixed > 0)
        return fixed;
    // Screens exist only under a QGuiApplication, so a missing or console-only application object
    // is answered before asking for them.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return NoScreenDpi;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty() || screens.first() == nullptr)
        return NoScreenDpi;
    const double dpi = screens.first()->physicalDotsPerInch();
    return std::isfinite(dpi) && dpi > 0 ? dpi : NoScreenDpi;
}

void ScreenDpi::setOverride(double dpi)
{
    overrideDpi.store(dpi);
}
