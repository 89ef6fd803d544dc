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
// its record names (a run killed mid-procedure, or one whose release went unconfirmed), and any device
// that announces itself meanwhile. It runs once, before this run puts any device into bootloader mode,
// on the card the earlier run used, with the fault model of readproof.h (loss, replies up to H late,
// copies within W, the first datagram of a send within H of it, at most four of them) and its one
// premise of progress: of five sends in a row of one request, one is answered within the request
// loop's wait (kReplyWaitUs), as a correct device completes at all only so. Its sends:
//  - "RP" (release) to the shared bootloader address (the card's address + 1), in turns of kTurnSends
//    sends kTurnEveryUs apart, the PC's ARP cache flushed before each (the shared address changes
//    hands: what the cache holds may be a device already gone, and of two devices there it reaches
//    one at a time);
//  - "B!" broadcast, carrying the card's address, to a device that announces itself ("B?"): it takes
//    the shared address and is released there. A timeout warning ("TW") is answered with a release,
//    never with a "B!" that would keep the device in bootloader mode.
// Rules, and why inside the model no device named or announcing is left in bootloader mode:
//  R1. A confirmation ("RP" with "OK" from the shared address) names no device, and one that the
//      copies of an earlier one can explain proves nothing: it credits a release only when it surely
//      came more than W after every confirmation read before it (the socket was found empty after
//      that; how late the host reads it changes nothing). Then it is no copy of one of them (what a
//      send causes arrives within W of the first of it), so some device answered some release: a
//      device answers one release at most (it leaves bootloader mode on it), so the credited count
//      is never more than the devices released. It tells the installer how many; which, only R8.
//  R2. A device that announces itself is answered with "B!", and answered again by every
//      announcement read more than W after the last "B!" left: by then that "B!" reached it, or was
//      lost, or is late; a lost or late one no longer leaves it announcing for good (answered from
//      the earlier run's horizon on, R8). Each "B!" opens a turn of releases (after 10 ms: the device
//      takes the address first).
//  R3. A "B!" moves every device waiting for one, for as long as any copy of it may reach one: until
//      its last send + H + W; the earlier run's sends likewise until `earlierQuietAtUs` (its last
//      possible send + H + W, as its record says). Only after both may a turn prove the shared address
//      empty: no device can come there any more, and one there stays until it is released.
//  R4. The shared address is empty once a turn that began after R3's time sent all its kTurnSends
//      releases and, for kReplyWaitUs after the last, nothing came from a device: no confirmation, no
//      timeout warning, no announcement (each of them begins a turn anew). By the premise of
//      progress a device there would have answered one of those sends within the wait.
//  R5. No device announces any more by FwAnnouncementQuiet's rule, and none can begin to: the earlier
//      run's 590s reached their devices by `earlierQuietAtUs` (its sends' horizon), and a device
//      announces within kStartUs of its 590 (the simulators: at once, and 0.1-1.5 s); so quiet is
//      judged only from that time + kStartUs + kQuietUs on.
//  R6. It ends proven once R4 and R5 hold: every device the earlier run left, and every device that
//      announced, is out of bootloader mode (released by it, or gone by itself). Stopped, past
//      kBoundUs (beyond the model: a device that keeps announcing, a LAN that loses every release)
//      or without its socket, it ends unproven, and claims nothing of the devices named: the caller
//      keeps their names for the next run.
//  R7. Every send changes a device (its mode, its address): `lastSendUs` is taken once the datagram
//      has left, for every send, and the caller puts no device into bootloader mode and starts no
//      session before lastSendUs + H + W (NorvaFirmwareUpdater): no late release or "B!" of it can
//      reach the next device.
//  R8. A device is named only by its own memory: before a turn's first release, the bootloader ID
//      ("GM", its reply's parameter 1) selects the device-table entry and so the EEPROM size, and the
//      first 6 bytes of the EEPROM's last 128 (its factory area) are read ("RE"): a device of the
//      record whose MAC they are was at the shared address (the two go one after the other, the ARP
//      cache not flushed between them: one device answers both). Each exchange is sent once, and only when
//      no reply of an earlier one can come (the earlier run's after its horizon, this run's W after
//      its reply, H + W after a send without one); its first reply of the code is taken, with its
//      CRC. So nothing is answered or released before the earlier run's horizon (the turns wait for
//      it), but a device's timeout warning, answered at once: it is released unnamed. A device read
//      so, once the release ends proven (R6), is out of bootloader mode: it is named to the installer;
//      every other release credited (R1) is told without a name.
// Cost: at least kStartUs + kQuietUs after the earlier run's horizon, and a turn after the horizon of
// its last "B!" (about 17 s after a run killed right after its last send; README.md).
class FwLeftRelease
{
public:
    static constexpr int kTurnSends = 5;
    static constexpr qint64 kTurnEveryUs = 400000;
    static constexpr qint64 kReplyWaitUs = 2000000;
    static constexpr qint64 kStartUs = 5000000;
    static constexpr qint64 kBoundUs = 60000000;

    struct Result
    {
        bool proven = false;                    // R6: nothing it could leave in bootloader mode is left there
        bool bound = false;                     // its socket was bound (false: it sent nothing)
        int released = 0;                       // R1: confirmations that no copy explains
        QVector<FwRunState::Device> identified; // R8: read at the shared address, in the order read
        qint64 lastSendUs = -1;                 // nowUs() once its last send had left (-1: none)
        QString error;                          // why the socket could not be bound
        QString why;                            // what it did, for the debug line
    };
    // Whether an announcing device is answered (R2). Between two sessions of this run it is left
    // alone: it may be another PC's device, and a "B!" of ours would take it from that PC. Then the
    // release only empties the shared address (R4), and ends proven only once no device announces
    // either (R5); a device that keeps announcing leaves it unproven at its bound.
    enum class Announcers
    {
        Answered,
        LeftAlone,
    };
    // earlierQuietAtUs: when no datagram of the earlier run's sends can arrive, nor any of its
    // requests reach a device, on nowUs()'s clock.
    static Result run(const FwRunState::Named& named, const std::atomic<bool>* stop, qint64 earlierQuietAtUs,
                      Announcers announcers = Announcers::Answered);
};
