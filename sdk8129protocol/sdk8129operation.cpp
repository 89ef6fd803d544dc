#include "sdk8129operation.h"

#include "isdk8129outgoingcmdsqueue_push.h"
#include "sdk8129command.h"
#include "sdk8129incomingcmd.h"
#include "sdk8129notificationin.h"
#include "sdk8129outgoingcmd.h"
#include "sdk8129requestin.h"

#include <cstring>

// IPv4-mapped IPv6 addresses are kept in their IPv4 form, the form received packets carry.
static QHostAddress normalized(const QHostAddress& address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (isV4 && address.protocol() != QAbstractSocket::IPv4Protocol)
        return QHostAddress(v4);
    return address;
}

static void fillIp(unsigned char* ip, const QHostAddress& address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    if (!isV4) {
        std::memset(ip, 0, 4);
        return;
    }
    ip[0] = static_cast<unsigned char>(v4 >> 24);
    ip[1] = static_cast<unsigned char>(v4 >> 16);
    ip[2] = static_cast<unsigned char>(v4 >> 8);
    ip[3] = static_cast<unsigned char>(v4);
}

SDK8129Operation::SDK8129Operation(QHostAddress* peer, unsigned short port, unsigned short timestamp,
                                   SDK8129ProtocolCmdEnum cmd, QByteArray* payload)
    : peer(new QHostAddress(peer ? normalized(*peer) : QHostAddress())), port(port), command(cmd),
      timestamp(timestamp), payload(payload)
{
    if (this->payload && this->payload->size() > SDK8129_MAX_PAYLOAD)
        this->payload->resize(SDK8129_MAX_PAYLOAD);
}

SDK8129Operation::~SDK8129Operation()
{
    delete peer;
    delete payload;
}

QString SDK8129Operation::ToString()
{
    char text[64];
    text[0] = '\0';
    SDK8129ProtocolCmdToString(command, nullptr, 0, text);
    return QString::fromUtf8(text) + QStringLiteral(" ts: ") + QString::number(timestamp) +
           QStringLiteral(" Ip: ") + peer->toString() + QStringLiteral(" Port: ") + QString::number(port);
}

bool SDK8129Operation::IsForMe(SDK8129IncomingCmd* cmd)
{
    if (!cmd || !cmd->datagram || cmd->datagram->size() < 8 || peer->isNull())
        return false;
    return cmd->address == *peer && cmd->port == port && cmd->CommandCode() == command &&
           cmd->Timestamp() == timestamp;
}

SDK8129Evt* SDK8129Operation::GetEvt()
{
    SDK8129Evt* evt = new SDK8129Evt;
    SDK8129EvtInit(evt);
    evt->cmd = command;
    evt->timestamp = timestamp;
    evt->port = port;
    fillIp(evt->ip, *peer);
    if (payload) {
        const int n = qMin(payload->size(), SDK8129_MAX_PAYLOAD);
        evt->length = static_cast<quint16>(n);
        std::memcpy(evt->payload, payload->constData(), static_cast<size_t>(n));
    }
    return evt;
}

SDK8129Evt* SDK8129Operation::GetEvt(SDK8129IncomingCmd* cmd)
{
    if (!cmd || cmd->handled || !cmd->datagram || cmd->datagram->size() < 8)
        return nullptr;
    const uchar type = cmd->PacketType();
    if (type != SDK8129Type_Notification && type != SDK8129Type_Pulse)
        return nullptr;
    SDK8129Evt* evt = new SDK8129Evt;
    SDK8129EvtInit(evt);
    evt->type = SDK8129Evt_Notification;
    evt->cmd = cmd->CommandCode();
    evt->timestamp = cmd->Timestamp();
    evt->port = cmd->port;
    fillIp(evt->ip, cmd->address);
    const int n = qMin(cmd->AvailablePayload(), SDK8129_MAX_PAYLOAD);
    evt->length = static_cast<quint16>(n);
    std::memcpy(evt->payload, cmd->datagram->constData() + 8, static_cast<size_t>(n));
    return evt;
}

SDK8129Operation* SDK8129Operation::GetOperation(SDK8129IncomingCmd* cmd)
{
    if (!cmd || cmd->handled || !cmd->datagram || cmd->datagram->size() < 8)
        return nullptr;
    const uchar type = cmd->PacketType();
    if (type != SDK8129Type_Notification && type != SDK8129Type_Request)
        return nullptr;
    QByteArray* body = nullptr;
    if (cmd->PayloadLength() > 0)
        body = new QByteArray(cmd->datagram->constData() + 8,
                              qMin(cmd->AvailablePayload(), SDK8129_MAX_PAYLOAD));
    const auto code = static_cast<SDK8129ProtocolCmdEnum>(cmd->CommandCode());
    if (type == SDK8129Type_Notification)
        return new SDK8129NotificationIn(&cmd->address, cmd->port, cmd->Timestamp(), code, body);
    return new SDK8129RequestIn(&cmd->address, cmd->port, cmd->Timestamp(), code, body);
}

QHostAddress* SDK8129Operation::GetIp(unsigned char (*ip)[4])
{
    const quint32 v4 = (static_cast<quint32>((*ip)[0]) << 24) | (static_cast<quint32>((*ip)[1]) << 16) |
                       (static_cast<quint32>((*ip)[2]) << 8) | static_cast<quint32>((*ip)[3]);
    return new QHostAddress(v4);
}

qint32 SDK8129Operation::CountDown(qint32 counter, unsigned short elapsedMs)
{
    if (counter <= 0)
        return 0;
    return counter - static_cast<qint32>(elapsedMs % (static_cast<quint32>(counter) + 1));
}

bool SDK8129Operation::Transmit(ISDK8129OutgoingCmdsQueue_Push* queue, SDK8129ProtocolTypeEnum type,
                                bool withPayload, int timeoutMs)
{
    if (!queue || peer->isNull())
        return false;
    auto* cmd = new SDK8129Command(timestamp, static_cast<uchar>(type), static_cast<uchar>(command),
                                   withPayload ? payload : nullptr);
    auto* item = new SDK8129OutgoingCmd(cmd, *peer, port);
    if (queue->PushOutgoingCmd(item, timeoutMs))
        return true;
    SDK8129OutgoingCmd::Dispose(item);
    return false;
}

void SDK8129Operation::resendWhenDue(qint32* resendMs, unsigned short elapsedMs,
                                     ISDK8129OutgoingCmdsQueue_Push* queue, SDK8129ProtocolTypeEnum type,
                                     bool withPayload)
{
    *resendMs = CountDown(*resendMs, elapsedMs);
    if (*resendMs == 0 && Transmit(queue, type, withPayload, 1))
        *resendMs = 100;
}

QString SDK8129Operation::TypeText(unsigned int type)
{
    char text[64];
    text[0] = '\0';
    SDK8129ProtocolTypeToString(static_cast<SDK8129ProtocolTypeEnum>(type & 0xFF), text);
    return QString::fromUtf8(text);
}
