#pragma once

#include "bootloadersimconfig.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QMutex>
#include <QObject>
#include <QRandomGenerator>
#include <QStringList>
#include <QVector>

#include <functional>

class QTimer;
class QUdpSocket;

// The bootloader side of a simulated device: announces itself with "B?", takes the PC's "B!", and
// answers every bootloader request (bootloader ID and version, address, flash erase, block reads and
// writes of flash, settings EEPROM and QSPI flash, QSPI erase, release) on UDP port 1001, with the
// faults of its configuration. Memories are plain byte arrays that tests read and preset.
//
// Fault texts, "CODE:KIND=VALUE" for one request code ("RF", "0x0246"):
//   drop, refuse, badcrc, badheader, short, long, other=K   the first K requests: no reply, a reply
//       without "OK", a spoilt data CRC or header CRC, one data byte missing or too many, a reply from
//       the other address
//   silent=1, silentafter=K, delay=MS, delayus=US, noeffect=1    never replies; replies to K, then
//       never again; holds the device up MS ms (US us) per request; confirms erases and writes without
//       doing them
//   late=K (latems=MS), dup=K (dupms=MS), hold=K    the first K replies MS late, twice (the copy MS
//       later), or after the next reply
//   pace=MS         every reply MS later, without holding the device up
//   refuseat=A      every request for address A refused
//   dropnth, losenth, dupnth, latenth, badcrcnth=N[/N...]    the N-th requests of the code (1 = the
//       first): lost on their way, their replies lost, sent twice, late, or with a spoilt data CRC
// A LAN, drawn from the network seed:
//   loss=P, replyloss=P        each request, each reply (and each copy) lost with P per mille
//   copies=N, copyms=MS, copyjitter=J    every reply goes out N more times, the i-th i * MS after it
//       plus 0..J ms
//   copyat=MS[/MS...]          every reply copied at these delays after it (copyat=3/7/2000)
//   reqcopyms=MS, reqcopyjitter=J        every request delivered again MS + 0..J ms later; the device
//       acts on it and answers it again
//   netat=A                    the LAN's faults hit only requests for address A (and their replies)
//   netcover=A                 the LAN's faults hit only requests whose range holds address A
// Events: "RX code p1 p2 length" for every request; "AGAIN ..." when it is the request received just
// before it once more (a resend); "REFUSED code" for every reply without "OK".
// Timing out (as a device does that hears nothing from the PC):
//   TW:idle=MS, TW:leave=MS    after MS ms without a request, a timeout warning "TW" (to the PC that
//       spoke last, else where its announcements go); MS ms after it with still no word (a "B!"
//       answers it), back to normal mode (timedOut). 0: never
// Sessions:
//   RP:rejoin=MS               after a confirmed release, back in bootloader mode (announcing) MS ms
//       later: the next device at the same address, for the next procedure
class BootloaderPersonality : public QObject
{
    Q_OBJECT
public:
    enum class Memory
    {
        Flash,
        Eeprom,
        Qspi
    };

    explicit BootloaderPersonality(const BootloaderSimConfig& config, QObject* parent = nullptr);
    ~BootloaderPersonality() override;

    static quint16 codeFromText(const QString& text); // "RE", "0x0246"
    static QString codeText(quint16 code);
    // "RE:badcrc=1" style fault settings; false for a text it does not know.
    static bool parseFault(const QString& text, QHash<quint16, BootloaderFault>* faults);
    static quint16 crc16(const QByteArray& bytes);

    // Thread-safe accessors (the personality may live in another thread).
    QByteArray memory(Memory which) const;
    void setMemory(Memory which, const QByteArray& bytes);
    // Works on memories kept elsewhere (a simulated device's own arrays) instead of its own; before start().
    void setExternalMemory(QByteArray* flash, QByteArray* eeprom, QByteArray* qspi);
    void setFault(quint16 code, const BootloaderFault& fault);
    int requestCount(quint16 code) const;
    // Requests that change a memory (erase or write), counted from start.
    int changeCount() const;
    QStringList events() const;
    bool released() const;
    bool answered() const;
    // The address the device speaks from (its own, or the one a "B!" gave it).
    Q_INVOKABLE QHostAddress currentAddress() const;
    // As if the device had taken the PC's "B!" for `address` right after another device did: it stops
    // announcing, and the PC's requests to that address reach it, not the one before (the last socket
    // bound to an address receives its datagrams).
    Q_INVOKABLE void takeAddress(QHostAddress address);
    // From any thread: nothing of the device's own is on its way to the PC, nor can be without a
    // new request: no request waits unread in its sockets or is being handled, and no reply, copy,
    // request copy or return to bootloader mode is scheduled. Announcements and the timeout warning
    // come on their own and do not count. False while the device is busy.
    bool idle() const;

public slots:
    bool start();
    void stop();

signals:
    void logged(QString line);
    // A request reached the device and is acted on (before its faults): its code, parameters and
    // its number among its code's requests (1 = the first; 0 for a copy the network delivered).
    void requestReached(quint16 code, quint32 p1, quint32 p2, int nth);
    void releasedByHost();
    // Timed out after its warning, unheard: back to its firmware.
    void timedOut();

private slots:
    void onReadyRead();
    void onAnnounce();
    void onIdleCheck();
    void rejoin();

private:
    void handle(const QByteArray& datagram, const QHostAddress& sender, quint16 senderPort);
    // A request as the network delivers it a second time.
    void handleCopy(const QByteArray& datagram, const QHostAddress& sender, quint16 senderPort);
    // What the device does with a request that reached it; nth is its number among its code's
    // requests (0 for a network copy).
    void act(quint16 code, quint32 p1, quint32 p2, int nth, const QByteArray& datagram,
             const QHostAddress& sender, quint16 senderPort);
    bool networkHits(const BootloaderFault& fault, quint32 p1, quint32 p2) const;
    bool lose(int perMille);
    int jitter(int ms);
    void reply(quint16 code, bool ok, const QByteArray& data, const QHostAddress& to, quint16 port,
               quint32 param2 = 0);
    void sendHeader(QUdpSocket* socket, quint16 code, quint32 p1, quint32 p2, const QHostAddress& to,
                    quint16 port);
    // Sends a reply as the fault of its request wants it: late, twice, or after the next one.
    void sendReply(QUdpSocket* socket, BootloaderFault& fault, const QByteArray& datagram,
                   const QHostAddress& to, quint16 port);
    QByteArray* memoryFor(quint16 code, quint32* base);
    // Writes data at `at`; flash (internal or QSPI) is programmed, the EEPROM overwritten.
    static void program(QByteArray* memory, int at, const QByteArray& data, bool flash);
    QByteArray& memoryRef(Memory which);
    bool bindUnicast(const QHostAddress& address);
    // Work the device does `ms` later in its thread (a reply held back, a copy, its return), counted
    // until it is done.
    void later(int ms, const std::function<void()>& work);
    void noteDescriptors();
    void log(const QString& line);

    BootloaderSimConfig m_config;
    mutable QMutex m_mutex;
    // Held by the device's thread while it handles anything and while it binds; with it: the work
    // scheduled, and the descriptors of its sockets.
    mutable QMutex m_activity;
    int m_scheduled = 0;
    QVector<int> m_descriptors;
    QByteArray m_ownFlash;
    QByteArray m_ownEeprom;
    QByteArray m_ownQspi;
    QByteArray* m_flash = &m_ownFlash;
    QByteArray* m_eeprom = &m_ownEeprom;
    QByteArray* m_qspi = &m_ownQspi;
    QHash<quint16, int> m_requests;
    int m_changes = 0;
    QStringList m_events;
    bool m_answered = false;
    bool m_released = false;
    bool m_warned = false;
    qint64 m_warnedAt = 0;
    QUdpSocket* m_unicast = nullptr;
    QUdpSocket* m_broadcast = nullptr;
    QUdpSocket* m_other = nullptr;
    QTimer* m_announceTimer = nullptr;
    QTimer* m_idleTimer = nullptr;
    qint64 m_lastActivity = 0;
    QHostAddress m_currentAddress;
    QList<QByteArray> m_held;      // replies held back by the "hold" fault
    QByteArray m_lastRequest;      // the last request received (not a network copy)
    bool m_loseReply = false;      // the request being handled is the one whose reply is lost
    bool m_duplicateReply = false; // ... or the one whose reply goes out twice
    bool m_lateReply = false;      // ... or late
    bool m_spoilReply = false;     // ... or with a spoilt data-block CRC
    bool m_onNetwork = false;      // ... and the LAN's faults hit it
    QRandomGenerator m_network;
    QHostAddress m_lastPc;
    quint16 m_lastPcPort = 0;
};
