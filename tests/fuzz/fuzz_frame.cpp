// Device protocol frames and the datagrams the transport takes in: Command's loading of a datagram
// and NorvaNetworkSocket's checks of sender, port, magic and CRC, driven without a socket. The input
// is a script of requests sent (which open and close the discovery window) and datagrams received
// from chosen senders.
//
// Invariants: a datagram shorter than a header or longer than a header and a 2048-byte payload
// changes no frame; the device list grows only by a discovery answer (501) with a right CRC that
// arrives from the card's network while a discovery (500) is the last request; it never shrinks; a
// frame with a wrong CRC changes neither the list nor the received frame.
#include "fuzzsupport.h"

#include "network/command.h"
#include "network/norvanetworksocket.h"
#include "registry/norvadevices.h"

#include <QHostAddress>
#include <QMutex>
#include <QNetworkDatagram>
#include <QWaitCondition>

#include <cstring>

using FuzzSupport::Input;

// Reaches the transport's datagram handling and state (friend of NorvaNetworkSocket).
class NorvaNetworkSocketTestProbe
{
public:
    static void deliver(NorvaNetworkSocket& s, const QNetworkDatagram& d) { s.handleDatagram(d); }
    // A fresh state: no request outstanding, the window closed, the card 10.1.0.1/16 on interface 3.
    static void reset(NorvaNetworkSocket& s)
    {
        s.m_awaitedCode = 0;
        s.m_awaitedAnswerStored = false;
        s.m_requestDestination = QHostAddress();
        s.m_discoveryWindowOpen = false;
        std::memset(s.m_descriptionBuffer, 0, sizeof(s.m_descriptionBuffer));
        s.m_cardAddress = QHostAddress(QStringLiteral("10.1.0.1"));
        s.m_cardPrefix = 16;
        s.m_cardInterfaceIndex = 3;
    }
};

namespace {

constexpr int kHeader = 18;
constexpr int kMaxDatagram = 18 + 2048;
constexpr quint16 kDevicePort = 1002;

struct Rig
{
    NorvaDevices devices;
    Command received;
    Command lastSent;
    QMutex mutex;
    QWaitCondition wait;
    NorvaNetworkSocket* socket = nullptr;
};

Rig& rig()
{
    static Rig* r = [] {
        FuzzSupport::ensureCoreApplication();
        auto* made = new Rig;
        made->socket = new NorvaNetworkSocket(&made->devices, &made->received, &made->lastSent, &made->mutex,
                                              &made->wait);
        return made;
    }();
    return *r;
}

const quint16 kCodes[] = {500, 501, 505, 506, 527, 528, 529, 537, 538, 539, 540, 576, 580, 584, 591, 600};

quint16 pickCode(Input& in)
{
    const quint8 choice = in.u8();
    return choice < 2 * std::size(kCodes) ? kCodes[choice % std::size(kCodes)] : in.u16();
}

QHostAddress pickSender(Input& in, const QString& lastDestination)
{
    switch (in.u8() % 6) {
    case 0:
        return QHostAddress(QStringLiteral("10.1.%1.%2").arg(in.u8()).arg(in.u8())); // the card's subnet
    case 1:
        return QHostAddress(QStringLiteral("192.168.1.%1").arg(in.u8())); // another subnet
    case 2:
        return QHostAddress(QStringLiteral("127.0.0.%1").arg(in.u8()));
    case 3:
        return QHostAddress(QStringLiteral("10.1.0.1")); // the card itself
    case 4:
        return lastDestination.isEmpty() ? QHostAddress(QStringLiteral("10.1.0.9"))
                                         : QHostAddress(lastDestination);
    default:
        return QHostAddress(QStringLiteral("::ffff:10.1.0.%1").arg(in.u8()));
    }
}

bool sameFrame(const Command& a, const Command& b)
{
    return std::memcmp(a.Header(), b.Header(), kHeader) == 0 && a.PayloadLength() == b.PayloadLength() &&
           std::memcmp(a.Payload(), b.Payload(), a.PayloadLength()) == 0;
}

void checkCommandAlone(const QByteArray& bytes)
{
    Command frame;
    frame.Build_Discover(7);
    const Command before = frame;
    const bool ok = frame.FromByteArray(bytes);
    if (bytes.size() < kHeader || bytes.size() > kMaxDatagram) {
        FUZZ_CHECK(!ok && sameFrame(frame, before),
                   QStringLiteral("a datagram of %1 bytes changed the frame").arg(bytes.size()));
        return;
    }
    const quint16 stored = quint16(quint8(bytes.at(16)) | (quint8(bytes.at(17)) << 8));
    FUZZ_CHECK(ok == (stored == FuzzSupport::crc16Xmodem(bytes.constData(), 16)), "CRC verdict");
    FUZZ_CHECK(std::memcmp(frame.Header(), bytes.constData(), kHeader) == 0, "header not loaded as sent");
    FUZZ_CHECK(frame.GetCommandCode() == quint16(quint8(bytes.at(6)) | (quint8(bytes.at(7)) << 8)),
               "code is bytes 6-7, little-endian");

    Command buffered;
    const Command untouched = buffered;
    const bool bufferOk =
        buffered.FromBuffer(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    FUZZ_CHECK(bufferOk == ok, "FromBuffer and FromByteArray disagree on the CRC");
    if (!bufferOk)
        FUZZ_CHECK(buffered.PayloadLength() == untouched.PayloadLength(), "payload taken from a bad frame");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Rig& r = rig();
    NorvaNetworkSocketTestProbe::reset(*r.socket);
    r.devices.ClearDeviceList();
    Input in(data, size);
    bool windowOpen = false;
    QString lastDestination;
    for (int step = 0; step < 64 && !in.atEnd(); ++step) {
        const quint8 op = in.u8() % 8;
        if (op == 0) {
            // A request: only the code matters here (there is no socket, nothing leaves).
            const quint16 code = pickCode(in);
            const bool broadcast = in.flag();
            lastDestination =
                broadcast ? QStringLiteral("255.255.255.255") : QStringLiteral("10.1.0.%1").arg(in.u8());
            Command request;
            request.Build_Generic(broadcast ? 0xFFFF : 1, code);
            r.socket->OnSendCommand(request.ToByteArray(), lastDestination, pickCode(in));
            if (code != 584)
                windowOpen = code == 500;
            if (broadcast)
                lastDestination.clear();
            continue;
        }
        if (op == 1) {
            r.socket->OnStopClient();
            windowOpen = false;
            continue;
        }
        // A datagram: a header made from the script (its CRC right or as given), then a payload.
        const QHostAddress sender = pickSender(in, lastDestination);
        const quint8 portChoice = in.u8();
        const quint16 port = portChoice < 224 ? kDevicePort : in.u16();
        const quint8 ifChoice = in.u8() % 4;
        QByteArray bytes;
        const quint8 shape = in.u8();
        if (shape < 200) {
            QByteArray header = in.bytes(16);
            header.resize(16);
            if (shape < 190) {
                header[0] = 'C';
                header[1] = 'O';
            }
            if (shape < 100) {
                const quint16 code = pickCode(in);
                header[6] = char(code & 0xFF);
                header[7] = char(code >> 8);
            }
            quint16 crc = FuzzSupport::crc16Xmodem(header.constData(), 16);
            if (shape >= 180)
                crc = in.u16();
            header.append(char(crc & 0xFF));
            header.append(char(crc >> 8));
            const quint8 n = in.u8();
            bytes = header + in.bytes(n < 240 ? n : in.u16() % 2200);
        } else {
            bytes = in.bytes(in.u16() % 2200);
        }
        checkCommandAlone(bytes);

        QNetworkDatagram datagram(bytes);
        datagram.setSender(sender, port);
        datagram.setInterfaceIndex(ifChoice == 0 ? 0u : ifChoice == 1 ? 3u : uint(ifChoice));
        const uint32_t countBefore = r.devices.GetDeviceCounter();
        Command receivedBefore;
        {
            QMutexLocker lock(&r.mutex);
            receivedBefore = r.received;
        }
        NorvaNetworkSocketTestProbe::deliver(*r.socket, datagram);
        const uint32_t countAfter = r.devices.GetDeviceCounter();

        const bool headerComplete = bytes.size() >= kHeader && bytes.size() <= kMaxDatagram;
        const bool crcRight = headerComplete && quint16(quint8(bytes.at(16)) | (quint8(bytes.at(17)) << 8)) ==
                                                    FuzzSupport::crc16Xmodem(bytes.constData(), 16);
        const quint16 code = headerComplete ? quint16(quint8(bytes.at(6)) | (quint8(bytes.at(7)) << 8)) : 0;
        FUZZ_CHECK(countAfter >= countBefore, "the device list shrank");
        if (countAfter > countBefore) {
            FUZZ_CHECK(countAfter == countBefore + 1, "one datagram added more than one device");
            FUZZ_CHECK(crcRight && bytes.startsWith("CO"), "a device added by a frame with a wrong CRC");
            FUZZ_CHECK(code == 501, QStringLiteral("a device added by frame %1").arg(code));
            FUZZ_CHECK(windowOpen, "a discovery answer taken outside a discovery");
            FUZZ_CHECK(port == kDevicePort, "a discovery answer taken from another port");
            FUZZ_CHECK(!sender.isLoopback() && !sender.isEqual(QHostAddress(QStringLiteral("10.1.0.1")),
                                                               QHostAddress::ConvertV4MappedToIPv4),
                       "a discovery answer taken from loopback or from the card itself");
        }
        if (!crcRight || !bytes.startsWith("CO")) {
            QMutexLocker lock(&r.mutex);
            FUZZ_CHECK(sameFrame(r.received, receivedBefore), "a bad frame reached the received frame");
        }
    }
    return 0;
}
