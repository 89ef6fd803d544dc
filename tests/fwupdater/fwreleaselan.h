#pragma once

#include "fwsimlan.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

// A LAN on a virtual clock for the release of what a killed run left in bootloader mode
// (tst_fwleftrelease): devices at the shared address, devices announcing themselves ("B?" every
// 300 ms from their own addresses, some from a later start), devices of the record that are not
// there, and what the killed run's sends still cause (its late "B!" copies, its confirmations).
// Written from the bootloader protocol: a device waiting for a "B!" takes the shared address on any
// copy of one that carries an address; a device at the shared address answers a release ("RP") with
// "RP" "OK" and leaves bootloader mode (so it answers one release at most), "GM" with its bootloader ID,
// "RE" with the bytes of its EEPROM asked for (their CRC low byte first); of two devices there a
// request reaches one (the PC's ARP cache, flushed before each release); a device there that hears
// nothing for 3 to 40 s warns once ("TW").
// The LAN holds what it does to the fault model: per send a plan drawn from the seed (loss, a first
// arrival up to H late, copies of the request and of the replies within W); what one send causes
// reaches the PC within H of it, all within W of the first, at most four; of five releases (or five
// "B!") in a row one is neither lost nor late nor its reply lost, and of five announcements in a row
// one arrives. A mix may leave the model (every release lost, a device announcing for ever).
namespace FwRelSim {
using FwSim::kMs;
constexpr qint64 kW = FwSim::kW;
constexpr qint64 kH = FwSim::kH;

struct Mix
{
    double requestLoss = 0, replyLoss = 0;
    double late = 0;          // a send's first arrival at the device 1.5 s..H - 50 ms late
    double requestCopies = 0; // a send reaches the LAN once more, up to 200 ms later
    double replyCopies = 0;   // a reply is copied 1..3 times within W
    double announceLoss = 0;  // an announcement lost
    double readStalls = 0;    // the host stalls 300 ms in a receive (no fault of the LAN)
    bool guard = true;
    bool loseEveryRelease = false; // beyond the model
};

struct Device
{
    enum State
    {
        Off,        // not in bootloader mode (yet)
        Announcing, // at its own address, waiting for a "B!"
        AtShared,   // at the shared address
        Released,   // left bootloader mode on a release
    };
    QString name;
    bool named = false; // the record names it
    State state = Off;
    qint64 startsAt = -1;   // enters bootloader mode (announcing) then; -1: never
    qint64 lastHeardAt = 0; // a request last reached it
    bool warned = false;
    int lostInARow = 0;
    bool forEver = false;  // announces for ever, whatever it hears (beyond the model)
    qint64 changedAt = 0;  // its state last changed
    qint64 startedAt = -1; // entered bootloader mode (-1: before the world began, or never)
    qint64 takenAt = -1;   // took the shared address on a "B!" (-1: never)
    bool wasAtShared = false;
    qint64 idleUs = 0; // the silence it bears at the shared address before it warns
    quint32 bootloaderId = 5;
    QByteArray eeprom; // its settings EEPROM: the last 128 bytes begin with its MAC
};

class World : public FwWorld
{
public:
    World(const Mix& mix, quint64 seed) : m_mix(mix), m_rng(seed) {}

    static QHostAddress card() { return QHostAddress(QStringLiteral("127.0.92.1")); }
    static QHostAddress shared() { return QHostAddress(QStringLiteral("127.0.92.2")); }
    static QHostAddress broadcast() { return QHostAddress(QStringLiteral("127.0.92.255")); }
    static QHostAddress ownAddress(int device)
    {
        return QHostAddress(QStringLiteral("127.0.92.%1").arg(10 + device));
    }

    int addDevice(const Device& d);
    Device& device(int i) { return m_devices[i]; }
    int devices() const { return m_devices.size(); }
    // The killed run's "B!" reaches the LAN again `us` from now (a late copy): devices waiting take it.
    void earlierAnswerLater(qint64 us);
    // A confirmation of the killed run's release of a device no longer there, with its copies.
    void earlierConfirmationLater(qint64 us);
    int earlierConfirmations() const { return m_earlierConfirmations; }
    int warnings() const { return m_warnings; }

    qint64 nowUs() override { return m_now; }
    void sleepUs(qint64 us) override { advance(m_now + qMax<qint64>(0, us), false); }
    bool hasPendingDatagram(int) override { return !m_pc.isEmpty(); }
    bool sendDatagram(int socket, const QByteArray& datagram, const QHostAddress& address,
                      quint16 port) override;
    bool receiveDatagram(int socket, int maxSize, QByteArray* bytes, QHostAddress* sender,
                         quint16* senderPort) override;
    int waitReadable(int first, int second, int timeoutMs) override;
    // Runs every event left (what the PC sent still on its way).
    void drain();

    int releasesActedOn() const { return m_releasesActedOn; }
    int sends() const { return m_sendCount; }
    qint64 lastSendAt() const { return m_lastSendAt; }
    // Devices in bootloader mode that entered it before `before`, and the last time a device took
    // the shared address on a "B!".
    QStringList leftInBootloaderMode(qint64 before) const;
    qint64 lastTakenAt() const;
    QString lastEvents(int n = 80) const;

private:
    struct Event
    {
        enum Kind
        {
            ToDevice,      // a send (or a copy of it) reaches the LAN's devices
            ToPc,          // a datagram reaches the PC
            Start,         // a device enters bootloader mode
            Announce,      // a device's announcement timer
            IdleCheck,     // a device at the shared address checks for its timeout warning
            EarlierAnswer, // a late copy of the killed run's "B!"
        };
        Kind kind = ToDevice;
        int send = -1;
        int device = -1;
        bool original = false;
        quint16 code = 0;
        QByteArray bytes;
        QHostAddress from;
    };
    struct Send
    {
        qint64 at = 0;
        quint16 code = 0;
        bool loseReply = false;
        qint64 first = -1; // the first of what it caused reached the PC then
        int arrivals = 0;
    };
    void push(qint64 at, const Event& e);
    void advance(qint64 to, bool untilReadable);
    void run(const Event& e);
    void toDevice(const Event& e);
    void answer(int send, bool original, const QByteArray& reply);
    void toPc(const Event& e);
    void takeAnswer(const QString& why);
    void setState(Device& d, Device::State s);
    void trace(const QString& line);
    qint64 oneWay() { return m_rng.range(100, 3000); }

    const Mix m_mix;
    FwSim::Rng m_rng;
    qint64 m_now = 2000000 * kMs;
    quint64 m_seq = 0;
    QMap<QPair<qint64, quint64>, Event> m_events;
    QList<QPair<QByteArray, QHostAddress>> m_pc;
    QVector<Device> m_devices;
    QVector<Send> m_sends;
    QHash<quint16, int> m_badStreak;
    int m_sendCount = 0;
    qint64 m_lastSendAt = -1;
    int m_releasesActedOn = 0;
    int m_earlierConfirmations = 0;
    int m_warnings = 0;
    QStringList m_trace;
};
} // namespace FwRelSim
