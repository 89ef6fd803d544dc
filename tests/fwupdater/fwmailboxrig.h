#pragma once

#include "fwupdater/bootloadercommand.h"
#include "fwupdater/bootloadermailbox.h"

#include <QMutex>
#include <QWaitCondition>

// A mailbox with the mutex, condition and last messages it works on, as the facade makes them for a
// run of the library: a test builds its link (and client) on `mailbox`, and destroys them first.
struct FwMailboxRig
{
    QMutex mutex;
    QWaitCondition waitCondition;
    BootloaderCommand lastSent;
    BootloaderCommand lastReceived;
    BootloaderMailbox mailbox{&mutex, &waitCondition, &lastSent, &lastReceived};
};
