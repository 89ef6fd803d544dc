#pragma once

#include "fwrunstate.h"
#include "identityproof.h"
#include "localnetworkcard.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QString>

#include <atomic>
#include <functional>

class QObject;
class QThread;

// A clock and a network of a test's own, on which the client runs as on the real ones: when one is
// set, the time, every pause and wait, and the datagrams of the link's socket go through it (a
// discrete-event simulation advances its clock in these calls instead of waiting). The socket calls'
// defaults are the machine's own sockets: a world of the time alone keeps them (peers on loopback),
// and may watch them.
class FwWorld
{
public:
    virtual ~FwWorld() = default;
    virtual qint64 nowUs() = 0;
    virtual void sleepUs(qint64 us) = 0;
    virtual bool hasPendingDatagram(int socket);
    virtual bool sendDatagram(int socket, const QByteArray& datagram, const QHostAddress& address,
                              quint16 port);
    virtual bool receiveDatagram(int socket, int maxSize, QByteArray* bytes, QHostAddress* sender,
                                 quint16* senderPort);
    virtual int waitReadable(int first, int second, int timeoutMs);
    // A descriptor of the library's is about to be closed.
    virtual void descriptorClosing(int /*fd*/) {}
    // A datagram one thread of the library read is for another to act on (true, said as it is read,
    // before the reader goes on), or that one has acted on it (false): meanwhile it is on its way as
    // a datagram in a socket is.
    virtual void handedOn(bool /*begins*/) {}
};

// The library's debug lines, in the program's category "lumaq.debug": quiet unless the environment
// variable LUMAQ_DEBUG is 1 (or QT_LOGGING_RULES enables the category).
Q_DECLARE_LOGGING_CATEGORY(fwDebug)

// The library's own small platform layer (it links against no other deliverable): fixed pauses,
// the ARP-cache flush, the PC's network cards, the UDP binding that receives the bootloader's
// broadcasts, the protocol's ports and broadcast address, and the data folder of the device table.
// Every piece is injectable so that tests never touch the machine's own network.
class FwPlatform
{
public:
    // Fixed pauses of the procedures; LUMAQ_DELAY_SCALE or setDelayScale() shortens them. A thread
    // that has bound its stop flag (in that thread) has its pauses cut short once the flag is set.
    static void sleepMs(unsigned long milliseconds);
    // A wait on the clock that no delay scale shortens (a length's quiet time, say).
    static void pauseMs(unsigned long milliseconds);
    // The monotonic clock of the protocol's windows and waits: CLOCK_MONOTONIC, 0 at its first use.
    static qint64 nowUs();
    static qint64 nowMs() { return nowUs() / 1000; }
    // Tests only; nullptr restores the real clock and sockets.
    static void setWorld(FwWorld* world);
    // A FwWorld is set: its clock moves only as its one thread waits.
    static bool virtualClock();
    // Around a datagram handed from one of the library's threads to another (FwWorld::handedOn).
    static void handedOn(bool begins);
    static void bindStopFlag(const std::atomic<bool>* stop);
    // Waits at most timeoutMs for `thread` to finish, delivering meanwhile the calls that workers
    // make into the calling thread (a blocking status report must not wait for us while we wait for
    // its thread). True when the thread has finished.
    static bool joinServingCalls(QThread* thread, int timeoutMs);
    // From another thread: `lastWork` (may be empty) then the end of the thread's event loop are
    // queued behind what the thread still has to do, and the thread is joined as above.
    static bool endThread(QThread* thread, QObject* worker, const std::function<void()>& lastWork,
                          int timeoutMs);
    static void setDelayScale(double factor);
    static double delayScale();

    // Protocol time limits (reply waits, erase polls); 1.0 unless a test shortens them.
    static int scaledTimeout(int milliseconds);
    static void setTimeoutScale(double factor);

    // The ARP-cache flush; returns the command's error text (empty when it went well).
    static QString flushArpCache();
    static void setArpFlusher(std::function<QString()> flusher);

    // Ports and the limited-broadcast address of the bootloader protocol.
    static quint16 devicePort();
    static quint16 hostPort();
    static QHostAddress broadcastAddress();
    static void setDevicePort(quint16 port);
    static void setHostPort(quint16 port);
    static void setBroadcastAddress(const QHostAddress& address);

    // The PC's usable cards (up, running, neither loopback nor point-to-point, with an IPv4 address).
    static LocalNetworkCardList networkCards();
    static void setNetworkCardsProvider(std::function<LocalNetworkCardList()> provider);
    static int cardSearchIntervalMs();
    static void setCardSearchIntervalMs(int milliseconds);

    // A UDP socket (non-blocking, broadcasts allowed) on port of the card that carries localIp, so
    // that it also receives limited broadcasts (0.0.0.0 tied to that card); an address that no card
    // carries is bound as it is. -1, with the reason, when it cannot be bound.
    static int openUdp(const QString& localIp, quint16 port, QString* error);
    static void setReceiveBuffer(int socket, int bytes);
    // From any thread, on such a socket: whether a datagram waits unread (it is not taken); one
    // datagram written to address:port (false when the system refused it); one datagram read, at
    // most maxSize bytes of it (false when none waits). With a run-state folder set, a send first
    // makes sure the record there bounds it (a file write every few seconds of traffic, no more).
    static bool hasPendingDatagram(int socket);
    static bool sendDatagram(int socket, const QByteArray& datagram, const QHostAddress& address,
                             quint16 port);
    static bool receiveDatagram(int socket, int maxSize, QByteArray* bytes, QHostAddress* sender,
                                quint16* senderPort);
    // Waits at most timeoutMs until one of two descriptors can be read: bit 0 the first, bit 1 the
    // second, 0 when the time ran out.
    static int waitReadable(int first, int second, int timeoutMs);
    // A descriptor that another thread makes readable to end such a wait.
    static int createWakeFd();
    static void wake(int wakeFd);
    static void clearWake(int wakeFd);
    static void closeFd(int fd);

    // Folder that holds DEVICES.cfg, DEVICES/ and the update-package key.
    static QString dataFolder();
    static void setDataFolder(const QString& folder);

    // Where the library keeps, for its next run, until when this run's bootloader requests may have
    // left (the program's folder, set by the program at start-up, once it holds its single-instance
    // guard and before the first procedure; see fwrunstate.h). Setting a folder reads the record an
    // earlier run left there, once: setting the same folder again changes nothing. Unset (empty),
    // nothing is kept or read.
    static void setRunStateFolder(const QString& folder);
    static QString runStateFolder();
    // A time on nowUs()'s clock before which datagrams caused by an earlier run's bootloader sends
    // may still arrive: the earlier run's last possible send + horizonUs, which may lie before the
    // clock's start (a negative time: an old record, one of another boot). A record that cannot be
    // trusted: when the folder was read + horizonUs. No folder set: the clock's start + horizonUs. A
    // trusted folder without a record: 0 (nothing can come). With a FwWorld set: 0, and no file is
    // touched.
    static qint64 earlierRunsQuietAtUs(qint64 horizonUs);
    // The link has stopped: the record says when this run's last send left, so that the next run
    // waits for it at most the horizon after that. A later send takes the lease up again.
    static void noteSendsEnded();
    // Before the host's 590 to `device`, reached from the card `card`: the record names it and holds
    // the lease (kept ahead from then on, off the send path), written before this returns. False, with
    // the reason and what stood in the way, when the record could not be written: the 590 must not go
    // (the record keeps the names it held, and does not name this device). True with no folder set.
    static bool noteBootloaderModeDevice(const QByteArray& card, const FwRunState::Device& device,
                                         QString* why, FwRunState::Trouble* trouble = nullptr);
    // The first folder on the run-state folder's way that another user can change, as found when the
    // folder was set (none: every folder counts, or no folder set): a record there counts for nothing,
    // for this run as for the next.
    static FwRunState::SharedWay runStateSharedWay();
    // Those devices were seen released: the record names them no more.
    static void forgetRunStateDevices(const QVector<FwRunState::Device>& devices);
    static QVector<FwRunState::Device> runStateDevices();
    // What the record read at setRunStateFolder names: the devices the earlier run put into bootloader
    // mode and did not see released (empty: none, or not known). Empty with a FwWorld set.
    static FwRunState::Named earlierRunLeftovers();
    // Sends of this run that clear what the earlier run left (its devices' release) count as the
    // earlier run's: no session starts, and no device is put into bootloader mode, until the horizon
    // after atUs (nowUs()'s clock).
    static void noteEarlierRunSendsUntil(qint64 atUs);
    // Neither the record nor an empty file at its name could be made: nothing is sent.
    static bool runStateUnrecorded();
    // Tests: the lease's length and how much of it is left when it is written again (0, 0: the
    // lengths of fwrunstate.h).
    static void setRunStateLease(qint64 leaseUs, qint64 renewUs);
    // Tests: every datagram sent on the system's sockets (no FwWorld set) goes through `seam`, which
    // is given the send itself to call (a stall before it, a kill after it); nullptr: none.
    static void setSendSeam(std::function<bool(const std::function<bool()>& send)> seam);

    // The device the next procedure is for (identityproof.h), as the host named it before its 590
    // (NorvaFirmwareUpdater::NoteBootloaderModeCommand; tests that send no 590 name it here). Each
    // procedure takes it at its start: one named for one procedure is no other's.
    static void setProcedureTarget(const FwIdentity::Target& target);
    static void clearProcedureTarget();
    // The target named since the last take (false, *target cleared: none).
    static bool takeProcedureTarget(FwIdentity::Target* target);

    // Restores every default, the run-state folder unset, no seam and no target (tests).
    static void resetToDefaults();
};
