// Bootloader replies through the real link: the client (DeviceFirmwareUpdater) reads and writes
// blocks of the three memories through MyUDP and the mailbox, over UDP on loopback, to a fake device
// of this harness. The input says what the client asks for and how the network treats every request
// and reply on the way: lost, duplicated, cut short, corrupted, held back behind the next reply,
// delivered only once the client has gone on to another request, re-routed from another address,
// or joined by a stray datagram.
//
// Input: a memory seed u32, then up to four operations (kind u8: read flash, EEPROM, QSPI, write
// flash, EEPROM, QSPI; length u16; offset u16), each followed by the fates of its requests, one u8
// each, taken as the device receives them. An input that starts with "CO" is one bootloader reply
// instead: the device's EEPROM block 0 holds its data bytes, the client reads blocks 0 and 1, block
// 0 is sent three times and answered only the third time, and this datagram arrives twice, as the
// two late replies, once the client has armed block 1.
//
// Invariants: a read that reports success returns exactly the device's bytes; a write that reports
// success leaves exactly the written bytes in the device's memory. Failures are allowed (the network
// may lose everything); wrong data reported as good is not.
//
// Addresses: the PC 127.77.x.10, the device one above it (the link sends there, as to a real
// bootloader), the re-routed replies from the address above that. Nothing else is ever sent to.
#include "fuzzsupport.h"

#include "fwtestsupport.h"
#include "fwupdater/bootloadercommand.h"
#include "fwupdater/deviceconfs.h"
#include "fwupdater/devicefirmwareupdater.h"
#include "fwupdater/fwplatform.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>

#include <memory>

using FuzzSupport::Input;

namespace {

constexpr quint32 kFlashStart = 0x08000000;
constexpr int kFlashSize = 0x10000;
constexpr int kEepromSize = 0x8000;
constexpr int kQspiSize = 0x10000;
constexpr quint32 kBootloaderId = 5;

constexpr quint16 code(char a, char b)
{
    return quint16((quint16(quint8(a)) << 8) | quint8(b));
}

// What the network does to one request and its reply.
enum class Fate : quint8
{
    Deliver,
    LoseRequest,
    LoseReply,
    Duplicate,
    CutReply,
    SpoilHeaderCrc,
    SpoilDataCrc,
    HoldBehindNext,
    Reroute,
    StrayBefore,
    // Late past the exchange: the reply goes out when the client has gone on to another request
    // (just before the device takes that one).
    Stale,
    Count
};

quint16 crc(const QByteArray& bytes)
{
    return FuzzSupport::crc16Xmodem(bytes);
}

QByteArray header(quint16 c, quint32 p1, quint32 p2)
{
    QByteArray h(18, '\0');
    h[0] = 'C';
    h[1] = 'O';
    h[2] = char(0xFF);
    h[3] = char(0xFF);
    h[4] = char(0xFF);
    h[5] = char(0xFF);
    h[6] = char(c >> 8); // the bootloader's code travels high byte first
    h[7] = char(c & 0xFF);
    for (int i = 0; i < 4; ++i) {
        h[8 + i] = char(p1 >> (8 * i));
        h[12 + i] = char(p2 >> (8 * i));
    }
    const quint16 c16 = crc(h.left(16));
    h[16] = char(c16 & 0xFF);
    h[17] = char(c16 >> 8);
    return h;
}

quint32 le32(const QByteArray& b, int at)
{
    return quint32(quint8(b.at(at))) | (quint32(quint8(b.at(at + 1))) << 8) |
           (quint32(quint8(b.at(at + 2))) << 16) | (quint32(quint8(b.at(at + 3))) << 24);
}

const quint32 kOk = quint32('O') | (quint32('K') << 8);
const quint32 kKo = quint32('K') | (quint32('O') << 8);

// The device side: answers the bootloader requests from its memories, with the network's fates
// taken from the script. Runs in the harness's thread (its event loop turns while the client works).
class FakeDevice : public QObject
{
public:
    FakeDevice(const QHostAddress& pc, quint16 pcPort, const QHostAddress& device, const QHostAddress& other)
        : m_pc(pc), m_pcPort(pcPort)
    {
        m_socket.bind(device, 0);
        m_other.bind(other, 0);
        connect(&m_socket, &QUdpSocket::readyRead, this, [this] { onReadyRead(); });
        connect(&m_other, &QUdpSocket::readyRead, this, [this] {
            while (m_other.hasPendingDatagrams())
                m_other.receiveDatagram();
        });
    }
    quint16 port() const { return m_socket.localPort(); }
    bool bound() const
    {
        return m_socket.state() == QAbstractSocket::BoundState &&
               m_other.state() == QAbstractSocket::BoundState;
    }

    void announce() { m_socket.writeDatagram(header(code('B', '?'), 0, 0), m_pc, m_pcPort); }
    void setScript(Input* script) { m_script = script; }
    // Stale replies go out as these bytes instead of the device's own (the replayed datagram).
    void setStaleBytes(const QByteArray& bytes) { m_staleBytes = bytes; }
    void reset(quint32 seed)
    {
        m_held.clear();
        m_stale.clear();
        m_lastRequest.clear();
        m_staleBytes.clear();
        for (QByteArray* m : {&flash, &eeprom, &qspi}) {
            for (int i = 0; i < m->size(); ++i) {
                seed = seed * 1103515245u + 12345u;
                (*m)[i] = char(seed >> 16);
            }
        }
    }
    bool detected = false;
    QByteArray flash = QByteArray(kFlashSize, '\0');
    QByteArray eeprom = QByteArray(kEepromSize, '\0');
    QByteArray qspi = QByteArray(kQspiSize, '\0');

private:
    Fate nextFate()
    {
        if (!m_script || m_script->atEnd())
            return Fate::Deliver;
        return Fate(m_script->u8() % quint8(Fate::Count));
    }

    void send(const QByteArray& datagram, bool rerouted = false)
    {
        (rerouted ? m_other : m_socket).writeDatagram(datagram, m_pc, m_pcPort);
    }

    void onReadyRead()
    {
        while (m_socket.hasPendingDatagrams()) {
            const QNetworkDatagram d = m_socket.receiveDatagram();
            if (d.isValid())
                handle(d.data());
        }
    }

    // The device's answer to a request as a real bootloader gives it; empty when none is due.
    QByteArray answer(const QByteArray& request, bool apply)
    {
        if (request.size() < 18 || request.at(0) != 'C' || request.at(1) != 'O' ||
            crc(request.left(16)) != quint16(quint8(request.at(16)) | (quint8(request.at(17)) << 8)))
            return QByteArray();
        const quint16 c = quint16((quint8(request.at(6)) << 8) | quint8(request.at(7)));
        const quint32 p1 = le32(request, 8);
        const quint32 p2 = le32(request, 12);
        auto memory = [this](quint16 which, quint32* base) -> QByteArray* {
            *base = 0;
            if (which == code('W', 'F') || which == code('R', 'F')) {
                *base = kFlashStart;
                return &flash;
            }
            if (which == code('W', 'E') || which == code('R', 'E'))
                return &eeprom;
            return &qspi;
        };
        switch (c) {
        case code('B', '!'):
            return QByteArray();
        case code('G', 'M'):
            detected = true;
            return header(code('G', 'M'), kBootloaderId, 0);
        case code('B', 'V'):
            return header(code('B', 'V'), 0x0103, 0);
        case code('W', 'F'):
        case code('W', 'E'):
        case 0x0746: {
            quint32 base = 0;
            QByteArray* mem = memory(c, &base);
            const qint64 n = p2;
            bool ok = n <= 1024 && request.size() == 18 + n + 2 && p1 >= base &&
                      qint64(p1 - base) + n <= mem->size();
            if (ok) {
                const QByteArray data = request.mid(18, int(n));
                ok = crc(data) ==
                     quint16((quint8(request.at(18 + int(n))) << 8) | quint8(request.at(19 + int(n))));
                if (ok && apply)
                    mem->replace(int(p1 - base), int(n), data);
            }
            return header(c == code('W', 'F') ? code('W', 'R') : c, ok ? kOk : kKo, 0);
        }
        case code('R', 'F'):
        case code('R', 'E'):
        case 0x0246: {
            quint32 base = 0;
            QByteArray* mem = memory(c, &base);
            const qint64 n = p2;
            const bool ok = n <= 1024 && p1 >= base && qint64(p1 - base) + n <= mem->size();
            QByteArray reply = header(c, ok ? kOk : kKo, 0);
            if (ok) {
                const QByteArray data = mem->mid(int(p1 - base), int(n));
                const quint16 c16 = crc(data);
                reply += data;
                reply.append(char(c16 & 0xFF));
                reply.append(char(c16 >> 8));
            }
            return reply;
        }
        default:
            return header(c, kKo, 0);
        }
    }

    void handle(const QByteArray& request)
    {
        if (request != m_lastRequest) {
            for (const QByteArray& late : qAsConst(m_stale))
                send(m_staleBytes.isEmpty() ? late : m_staleBytes);
            m_stale.clear();
        }
        m_lastRequest = request;
        const Fate fate = nextFate();
        if (fate == Fate::LoseRequest)
            return;
        if (fate == Fate::StrayBefore && m_script)
            send(m_script->bytes(m_script->u8() % 64));
        QByteArray reply = answer(request, true);
        if (reply.isEmpty())
            return;
        switch (fate) {
        case Fate::LoseReply:
            return;
        case Fate::Duplicate:
            send(reply);
            break;
        case Fate::CutReply:
            reply.chop(1 + (m_script ? m_script->u8() % reply.size() : 0));
            break;
        case Fate::SpoilHeaderCrc:
            reply[16] = char(reply.at(16) ^ 0x5A);
            break;
        case Fate::SpoilDataCrc:
            if (reply.size() > 18)
                reply[reply.size() - 1] = char(reply.at(reply.size() - 1) ^ 0x01);
            break;
        case Fate::HoldBehindNext:
            m_held << reply;
            return;
        case Fate::Stale:
            m_stale << reply;
            return;
        case Fate::Reroute:
            send(reply, true);
            return;
        default:
            break;
        }
        send(reply);
        for (const QByteArray& held : qAsConst(m_held))
            send(held);
        m_held.clear();
    }

    QUdpSocket m_socket;
    QUdpSocket m_other;
    QHostAddress m_pc;
    quint16 m_pcPort;
    Input* m_script = nullptr;
    QList<QByteArray> m_held;
    QList<QByteArray> m_stale;
    QByteArray m_lastRequest;
    QByteArray m_staleBytes;
};

struct Rig
{
    std::unique_ptr<FwStatusRecorder> status;
    std::unique_ptr<FwClientRig> client;
    std::unique_ptr<FakeDevice> device;
};

Rig& rig()
{
    static Rig* made = [] {
        FuzzSupport::ensureCoreApplication();
        auto* r = new Rig;
        const int slot = int(QCoreApplication::applicationPid() % 200) + 20;
        const QString pc = QStringLiteral("127.77.%1.10").arg(slot);
        const QString device = QStringLiteral("127.77.%1.11").arg(slot);
        const QString other = QStringLiteral("127.77.%1.12").arg(slot);
        quint16 hostPort = 0;
        {
            QUdpSocket probe;
            if (probe.bind(QHostAddress(pc), 0))
                hostPort = probe.localPort();
        }
        r->device = std::make_unique<FakeDevice>(QHostAddress(pc), hostPort, QHostAddress(device),
                                                 QHostAddress(other));
        FUZZ_CHECK(hostPort != 0 && r->device->bound(), "loopback addresses for the link");
        FwPlatform::setArpFlusher([] { return QString(); });
        FwPlatform::setHostPort(hostPort);
        FwPlatform::setDevicePort(r->device->port());
        FwPlatform::setBroadcastAddress(QHostAddress(device));
        FwPlatform::setNetworkCardsProvider([pc] {
            return LocalNetworkCardList{LocalNetworkCard{"lo", pc}};
        });
        FwPlatform::setDelayScale(0.0001);
        // A lost reply costs 200 ms instead of 2 s: long enough that a loaded machine does not time out
        // a reply on its way, short enough to fuzz.
        FwPlatform::setTimeoutScale(0.1);
        const QString folder = FuzzSupport::scratchFolder();
        FwPlatform::setDataFolder(folder);
        QDir().mkpath(folder + QStringLiteral("/DEVICES/PANEL"));
        FuzzSupport::writeFile(folder + QStringLiteral("/DEVICES.cfg"), "1:PANEL\n");
        FuzzSupport::writeFile(folder + QStringLiteral("/DEVICES/PANEL/SETTINGS.CFG"),
                               "FLASH_START_ADDRESS=08000000\nFLASH_END_ADDRESS=08010000\nEEPROM_SIZE=8000\n"
                               "EXTERNAL_FLASH_SIZE=10000\nDEVICE_MODEL=PANEL\nBOOTLOADER_ID=5\n"
                               "HARDWARE_VERSION=1\n");
        FUZZ_CHECK(DeviceConfs::LoadDevicesConfiguration() == 0, "the harness's device table");
        DeviceConfs::SetCurrentDevice(0);
        r->status = std::make_unique<FwStatusRecorder>();
        r->client = std::make_unique<FwClientRig>(r->status.get());
        QTimer announce;
        QObject::connect(&announce, &QTimer::timeout, r->device.get(), [r] { r->device->announce(); });
        announce.start(20);
        const bool connected = r->client->connectDevice(pc, 10000);
        FUZZ_CHECK(connected && r->device->detected, "the link found the fake device");
        return r;
    }();
    return *made;
}

// Lets every datagram in flight arrive and be handled (loopback delivers at once).
void settle()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A reply datagram replayed as the late answer to an earlier send of block 0, arriving while block 1
// is awaited: it must not be taken for block 1's.
void staleReply(Rig& r, const QByteArray& datagram)
{
    r.device->reset(0);
    const QByteArray data = datagram.mid(18, 1024);
    r.device->eeprom.replace(0, data.size(), data);
    for (int i = 0; i < 1024; ++i)
        r.device->eeprom[1024 + i] = char(quint8(r.device->eeprom.at(i)) ^ 0xA5);
    r.device->setStaleBytes(datagram);
    // Block 0: late, late, answered; block 1: its first reply lost, then answered.
    static const uint8_t fates[] = {quint8(Fate::Stale), quint8(Fate::Stale), quint8(Fate::Deliver),
                                    quint8(Fate::LoseReply), quint8(Fate::Deliver)};
    Input script(fates, sizeof(fates));
    r.device->setScript(&script);
    QByteArray buffer(2048, '\0');
    auto* out = reinterpret_cast<quint8*>(buffer.data());
    const bool ok =
        r.client->run([out](DeviceFirmwareUpdater* c) { return c->ReadDeviceEeprom(0, 2048, out); });
    r.device->setScript(nullptr);
    settle();
    if (ok)
        FUZZ_CHECK(buffer == r.device->eeprom.left(2048),
                   "a late reply to block 0 was taken for block 1's data");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Rig& r = rig();
    if (size >= 20 && data[0] == 'C' && data[1] == 'O') {
        staleReply(r, QByteArray(reinterpret_cast<const char*>(data), int(size)));
        return 0;
    }
    Input in(data, size);
    r.device->reset(in.u32());
    r.device->setScript(&in);
    settle();
    for (int op = 0; op < 4 && !in.atEnd(); ++op) {
        const quint8 kind = in.u8() % 6;
        QByteArray* memory = kind % 3 == 0   ? &r.device->flash
                             : kind % 3 == 1 ? &r.device->eeprom
                                             : &r.device->qspi;
        const quint32 base = kind % 3 == 0 ? kFlashStart : 0;
        // Up to four blocks and a part, mostly inside the memory, sometimes across its end.
        const quint32 length = in.u16() % 4500;
        const quint32 offset = quint32(in.u16()) % quint32(memory->size());
        const quint32 address = base + offset;
        const bool inside = quint64(offset) + length <= quint64(memory->size());
        if (kind < 3) {
            QByteArray buffer(int(length), '\0');
            const QByteArray expected = inside ? memory->mid(int(offset), int(length)) : QByteArray();
            auto* out = reinterpret_cast<quint8*>(buffer.data());
            const bool ok = r.client->run([&](DeviceFirmwareUpdater* c) {
                if (kind == 0)
                    return c->ReadDeviceFlash(address, length, out);
                if (kind == 1)
                    return c->ReadDeviceEeprom(address, length, out);
                return c->ReadDeviceQspi(address, length, out);
            });
            if (qEnvironmentVariableIsSet("LUMAQ_FUZZ_VERBOSE"))
                qInfo() << "read" << kind << length << offset << ok;
            if (ok) {
                FUZZ_CHECK(inside, "a read beyond the memory reported success");
                FUZZ_CHECK(buffer == expected, QStringLiteral("read of %1 bytes at %2 returned other bytes")
                                                   .arg(length)
                                                   .arg(address, 8, 16, QLatin1Char('0')));
            }
        } else {
            QByteArray source(int(length), '\0');
            for (int i = 0; i < source.size(); ++i)
                source[i] = char(i * 7 + int(length));
            const auto* src = reinterpret_cast<const quint8*>(source.constData());
            // The flash is written from its start, as the firmware write does.
            const quint32 at = kind == 3 ? kFlashStart : address;
            const quint32 from = at - base;
            const bool ok = r.client->run([&](DeviceFirmwareUpdater* c) {
                if (kind == 3)
                    return c->WriteDeviceFlash(src, length);
                if (kind == 4)
                    return c->WriteDeviceEeprom(at, length, src);
                return c->WriteDeviceQspi(at, length, src);
            });
            settle();
            if (qEnvironmentVariableIsSet("LUMAQ_FUZZ_VERBOSE"))
                qInfo() << "write" << kind << length << from << ok;
            if (ok) {
                FUZZ_CHECK(quint64(from) + length <= quint64(memory->size()),
                           "a write beyond the memory reported success");
                FUZZ_CHECK(
                    memory->mid(int(from), int(length)) == source,
                    QStringLiteral("write of %1 bytes at %2 reported success, the device holds other bytes")
                        .arg(length)
                        .arg(at, 8, 16, QLatin1Char('0')));
            }
        }
    }
    r.device->setScript(nullptr);
    settle();
    return 0;
}
