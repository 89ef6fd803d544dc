#include "sdk8129ackin.h"

#include "sdk8129incomingcmd.h"

SDK8129AckIn::SDK8129AckIn(QHostAddress* peer, ushort port, ushort timestamp, SDK8129ProtocolTypeEnum type,
                           SDK8129ProtocolCmdEnum cmd, QByteArray* payload)
    : SDK8129Operation(peer, port, timestamp, cmd, payload), lifeMs(3000), ackSent(false), type(type)
{
}

SDK8129AckIn::~SDK8129AckIn() = default;

SDK8129Evt* SDK8129AckIn::OnPacketReceived(SDK8129IncomingCmd* cmd, ISDK8129OutgoingCmdsQueue_Push* queue)
{
    if (!IsForMe(cmd) || cmd->PacketType() != (type & 0xFF))
        return nullptr;
    cmd->handled = true;
    // The acknowledge echoes the payload; a refused push waits for the peer's next repeat.
    Transmit(queue, SDK8129Type_Ack, true, 1);
    return nullptr;
}

bool SDK8129AckIn::OnTimeout(unsigned short elapsedMs, ISDK8129OutgoingCmdsQueue_Push* queue)
{
    lifeMs = CountDown(lifeMs, elapsedMs);
    if (lifeMs == 0)
        return true;
    if (ackSent)
        return false;
    ackSent = Transmit(queue, SDK8129Type_Ack, true, 1);
    return false;
}

SDK8129Evt* SDK8129AckIn::ToExpired()
{
    return nullptr;
}

QString SDK8129AckIn::ToString()
{
    return TypeText(type) + QStringLiteral(" ") + SDK8129Operation::ToString();
}
