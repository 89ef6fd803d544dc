#pragma once

#include "fwupdater/fwrunstate.h"

#include <QString>

class QWidget;

// What the installer is told at start when the firmware library's run-state record cannot count:
// a folder on the way to the program folder that another user can change (a program folder directly
// in /tmp, say). The library then trusts nothing it finds there, for this run as for the next: a
// device that a killed run left in bootloader mode is not released by the next run, and the first
// bootloader procedure of every run waits the full late-reply horizon first (fwupdater/fwrunstate.h).
class RunStateNotice
{
public:
    // The text for the record's folder as the library judged it when it was set; empty when every
    // folder on its way counts (or none is set).
    static QString atStart();
    // The same for a folder and what the walk found on its way; `horizonSeconds` is what the first
    // procedure waits.
    static QString textFor(const QString& folder, const FwRunState::SharedWay& way, int horizonSeconds);
    // The box, once, over `parent`; false when nothing is to be said.
    static bool sayAtStart(QWidget* parent);
};
