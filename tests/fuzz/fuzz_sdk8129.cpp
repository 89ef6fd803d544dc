// Calibration-bridge packets (8129): the received datagrams as the library takes them, offered to
// the exchanges under way (requests and notifications the PC started) and opening the receiving side
// of the exchanges a peer starts, with the operation manager's cycles in between.
//
// Packet: "CM", timestamp u16, type u8, command u8, payload length N u16, N bytes, CRC-16/XMODEM over
// everything before it; big-endian throughout.
//
// Input: a script of steps: start an exchange (a request or a notification to one of two peers), a
// datagram received (from one of three senders; the harness may put the magic, the length and the CRC
// right), or cycles of the manager.
//
// Invariants: a damaged packet (wrong CRC, or shorter than its header says) gives no event; every event
// that reports a packet names the sender, command and timestamp of an intact packet received; an event
// carries at most 1420 payload bytes; the text helpers stay inside their buffers.
#include "fuzzsupport.h"

#include "sdk8129protocol/isdk8129incomingcmdsqueue_pop.h"
#include "sdk8129protocol/isdk8129outgoingcmdsqueue_push.h"
#include "sdk8129protocol/sdk8129_operationmanager.h"
#include "sdk8129protocol/sdk8129evt.h"
#include "sdk8129protocol/sdk8129incomingcmd.h"
#include "sdk8129protocol/sdk8129notificationout.h"
#include "sdk8129protocol/sdk8129outgoingcmd.h"
#include "sdk8129protocol/sdk8129protocolfunctions.h"
#include "sdk8129protocol/sdk8129requestout.h"

#include <set>

#include <cstring>
#include <tuple>

using FuzzSupport::Input;

namespace {

class Outgoing : public ISDK8129OutgoingCmdsQueue_Push
{
public:
    bool PushOutgoingCmd(SDK8129OutgoingCmd* cmd, int) override
    {
        SDK8129OutgoingCmd::Dispose(cmd);
        return true;
    }
};

class Incoming : public ISDK8129IncomingCmdsQueue_Pop
{
public:
    SDK8129IncomingCmd* PopIncomingCmd(int) override { return items.isEmpty() ? nullptr : items.takeFirst(); }
    ~Incoming()
    {
        for (SDK8129IncomingCmd* c : qAsConst(items))
            SDK8129IncomingCmd::Dispose(c);
    }
    QList<SDK8129IncomingCmd*> items;
};

const char* const kPeers[] = {"127.0.0.21", "127.0.0.22", "127.0.0.23"};
const quint16 kPorts[] = {30001, 30002, 30003};
const quint8 kTypes[] = {'!', '*', ',', '.', ';', '?', 'B', 'C', 'F', 'K', 'O', 'P', 'S', 'f'};
const quint8 kCmds[] = {39, 48, 49, 50, 51, 100, 149, 150, 151, 152, 153, 231, 232, 234};

using Key = std::tuple<quint32, quint16, quint8, quint16>; // IPv4, port, command, timestamp

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureCoreApplication();
    Input in(data, size);
    Outgoing outgoing;
    Incoming incoming;
    SDK8129_OperationManager manager(&outgoing, &incoming);
    std::set<Key> intact;
    int events = 0;

    auto drain = [&] {
        while (SDK8129Evt* evt = manager.Pop(0)) {
            ++events;
            FUZZ_CHECK(evt->length <= SDK8129_MAX_PAYLOAD,
                       QStringLiteral("event of %1 bytes").arg(evt->length));
            char text[4096] = {};
            SDK8129EvtToString(evt, text);
            FUZZ_CHECK(std::strlen(text) < sizeof(text), "event text");
            const bool fromPacket = evt->type == SDK8129Evt_AckOK || evt->type == SDK8129Evt_AckKO ||
                                    evt->type == SDK8129Evt_AckBusy || evt->type == SDK8129Evt_Request ||
                                    evt->type == SDK8129Evt_Notification;
            if (fromPacket) {
                const quint32 ip = (quint32(evt->ip[0]) << 24) | (quint32(evt->ip[1]) << 16) |
                                   (quint32(evt->ip[2]) << 8) | evt->ip[3];
                FUZZ_CHECK(
                    intact.count(Key{ip, evt->port, quint8(evt->cmd), evt->timestamp}) == 1,
                    QStringLiteral("event %1 for command %2, timestamp %3 that no intact packet carried")
                        .arg(evt->type)
                        .arg(evt->cmd)
                        .arg(evt->timestamp));
            }
            delete evt;
        }
    };

    for (int step = 0; step < 48 && !in.atEnd(); ++step) {
        const quint8 op = in.u8() % 6;
        const int who = in.u8() % 3;
        QHostAddress peer(QString::fromLatin1(kPeers[who]));
        if (op == 0) {
            // The PC starts an exchange with a peer (the first two only).
            auto* payload = new QByteArray(in.bytes(in.u8()));
            const auto cmd = SDK8129ProtocolCmdEnum(kCmds[in.u8() % std::size(kCmds)]);
            SDK8129Operation* started = nullptr;
            if (in.flag())
                started = new SDK8129RequestOut(&peer, kPorts[who % 2], in.u16(), cmd, payload);
            else
                started = new SDK8129NotificationOut(&peer, kPorts[who % 2], cmd, payload);
            FUZZ_CHECK(manager.Push(started, 100), "an exchange was not taken");
        } else if (op == 1) {
            for (int n = in.u8() % 16; n >= 0; --n)
                manager.ProcessCycle();
            drain();
        } else {
            const quint8 shape = in.u8();
            QByteArray packet;
            if (shape < 200) {
                const quint16 timestamp = in.u16();
                const quint8 type = shape < 150 ? kTypes[in.u8() % std::size(kTypes)] : in.u8();
                const quint8 cmd = shape < 150 ? kCmds[in.u8() % std::size(kCmds)] : in.u8();
                const quint8 n = in.u8();
                const QByteArray payload = in.bytes(n < 250 ? n : in.u16() % 1600);
                quint16 length = quint16(payload.size());
                if (shape >= 180)
                    length = in.u16();
                packet = QByteArray("CM");
                packet.append(char(timestamp >> 8)).append(char(timestamp & 0xFF));
                packet.append(char(type)).append(char(cmd));
                packet.append(char(length >> 8)).append(char(length & 0xFF));
                packet += payload;
                quint16 crc = FuzzSupport::crc16Xmodem(packet);
                if (shape >= 170)
                    crc = in.u16();
                packet.append(char(crc >> 8)).append(char(crc & 0xFF));
            } else {
                packet = in.bytes(in.u16() % 1600);
            }
            // The packet's own verdict, from its layout.
            if (packet.size() >= 10 && packet.startsWith("CM")) {
                const int n = (quint8(packet.at(6)) << 8) | quint8(packet.at(7));
                const bool whole = packet.size() >= n + 10;
                const bool crcRight =
                    whole && FuzzSupport::crc16Xmodem(packet.constData(), n + 8) ==
                                 quint16((quint8(packet.at(n + 8)) << 8) | quint8(packet.at(n + 9)));
                SDK8129IncomingCmd probe(new QByteArray(packet), peer, kPorts[who]);
                FUZZ_CHECK(probe.IsIntact() == crcRight, "intact verdict differs from the packet's layout");
                FUZZ_CHECK(probe.AvailablePayload() <= n && probe.AvailablePayload() <= packet.size() - 8,
                           "available payload");
                delete probe.datagram;
                if (crcRight)
                    intact.insert(Key{peer.toIPv4Address(), kPorts[who], quint8(packet.at(5)),
                                      quint16((quint8(packet.at(2)) << 8) | quint8(packet.at(3)))});
                char text[4096] = "";
                SDK8129ProtocolCmdToString(SDK8129ProtocolCmdEnum(quint8(packet.at(5))),
                                           reinterpret_cast<const unsigned char*>(packet.constData()) + 8,
                                           quint16(qMax(0, qMin(n, packet.size() - 10))), text);
                SDK8129ProtocolTypeToString(SDK8129ProtocolTypeEnum(quint8(packet.at(4))), text);
            }
            if (packet.size() >= SDK8129_MIN_PACKET && packet.startsWith("CM"))
                incoming.items.append(new SDK8129IncomingCmd(new QByteArray(packet), peer, kPorts[who]));
            manager.ProcessCycle();
            drain();
        }
    }
    for (int n = 0; n < 8; ++n)
        manager.ProcessCycle();
    drain();
    return 0;
}
