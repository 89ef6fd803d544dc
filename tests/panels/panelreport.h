#pragma once

#include <QPair>
#include <QSignalSpy>

// The (changed, valid) pair of a panel's change signal.
using Report = QPair<bool, bool>;

// The last pair a change signal carried; (false, false) when it was never emitted.
inline Report lastReport(const QSignalSpy& spy)
{
    return spy.isEmpty() ? Report(false, false) : Report(spy.last().at(0).toBool(), spy.last().at(1).toBool());
}
