#pragma once

#include "fwrunstate.h"

#include <QVector>
#include <QtGlobal>

#include <atomic>

// Brings out of bootloader mode what an earlier run of the program may have left there: the devices
// its record names (a run killed mid-procedure, or one whose release went unconfirmed). It runs once,
// before this run puts any device into bootloader mode, on the card the earlier run used (the PC's
// ARP cache flushed first, as before every release: the shared address changes hands):
//  - a release ("RP") to the shared bootloader address (the card's address + 1), where a device that
//    took the earlier run's "B!" sits; sent again while no confirmation came, a few times;
//  - a device still announcing itself there ("B?", put into bootloader mode by a 590 that no session
//    followed) is answered with "B!" and then released at the shared address as well; a timeout
//    warning ("TW") is answered with a release, never with a "B!" that would keep it there.
// Every send of it changes a device (its mode, its address): its window, the last send + H + W, is
// kept by the caller, before which no device is put into bootloader mode (NorvaFirmwareUpdater). What
// each confirmation names is not known (it carries no ID): a device that announced itself is taken
// by the address it announced from, any other confirmation for the latest device named that was not
// released yet.
class FwLeftRelease
{
public:
    struct Result
    {
        QVector<FwRunState::Device> released; // the devices taken for released, in the record's order
        qint64 lastSendUs = -1;               // nowUs() of its last send (-1: none)
        QString why;                          // what it did, for the debug line
    };
    // Listens listenMs after the last thing heard (bounded: at most a few times that in all).
    static Result run(const FwRunState::Named& named, const std::atomic<bool>* stop, int listenMs = 3000);
};
