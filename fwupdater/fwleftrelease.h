#pragma once

#include "fwrunstate.h"

#include <QHostAddress>
#include <QVector>
#include <QtGlobal>

#include <atomic>
#include <functional>

class BootloaderCommand;

// "No device announces any more", the one rule both the release below and the host's wait between
// the devices of a whole-site backup (NorvaFirmwareUpdater::WaitUntilNoDeviceAnnounces) go by.
// A device in bootloader mode that waits for a "B!" announces itself ("B?") every kEveryUs (300 ms:
// the devices' interval, which both simulators keep, tools/devicesim/bootloader and the tests'
// virtual LAN). Under the fault model an announcement, a datagram no send of the PC causes, is lost
// or reaches the PC within kWayUs of leaving the device (its way and the device's timer), and of
// kLostInARow + 1 announcements in a row at least one reaches it (the premise on which a device is
// found at all, as five sends in a row of one request are for the request loop). So a device that
// announces all through any span of kQuietUs = (kLostInARow + 1) * kEveryUs + kWayUs (2 s) is heard
// in it. The listener reads its socket, bound all the while, dry: once it finds the socket empty at a
// time kQuietUs or more after the last announcement it read (or after it bound), none arrived in
// between (it would have been read), and no device announces. What else comes (a device's timeout
// warning, replies, the PC's own datagrams) says nothing of announcing devices and is not counted.
class FwAnnouncementQuiet
{
public:
    static constexpr qint64 kEveryUs = 300000;
    static constexpr int kLostInARow = 4;
    static constexpr qint64 kWayUs = 500000;
    static constexpr qint64 kQuietUs = (kLostInARow + 1) * kEveryUs + kWayUs;

    // The socket was bound at boundAtUs: nothing that came before was heard.
    explicit FwAnnouncementQuiet(qint64 boundAtUs) : m_lastUs(boundAtUs) {}
    // An announcement ("B?" from a device's port, not the card's own) read at readAtUs.
    void heard(qint64 readAtUs) { m_lastUs = qMax(m_lastUs, readAtUs); }
    // Once the socket is found empty at this time or later, no device announces.
    qint64 quietAt() const { return m_lastUs + kQuietUs; }
    // A datagram read on the link's socket of `card` is an announcement.
    static bool isAnnouncement(const QByteArray& bytes, const QHostAddress& sender, quint16 senderPort,
                               const QHostAddress& card, BootloaderCommand* received = nullptr);

    // Listens on the host port of the card until no device announces (true), at most boundMs (false
    // past it, or on *stop). A socket that cannot be bound is tried again until the bound. secondsLeft
    // (may be empty) hears the bound's seconds left at the start and once a second. Answers nothing.
    static bool waitUntilQuiet(const QString& cardIp, int boundMs, const std::atomic<bool>* stop,
                               const std::function<void(int)>& secondsLeft, QString* why);

private:
    qint64 m_lastUs;
};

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
