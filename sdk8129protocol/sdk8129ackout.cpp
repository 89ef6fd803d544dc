#include "sdk8129ackout.h"

#include "sdk8129incomingcmd.h"

#include <QDateTime>

SDK8129AckOut::SDK8129AckOut(QHostAddress* peer, ushort port, ushort timestamp, SDK8129ProtocolTypeEnum type,
                             SDK8129ProtocolCmdEnum cmd, QByteArray* payload)
    : SDK8129Operation(peer, port, timestamp, cmd, payload), resendMs(0), lifeMs(2000), type(type),
      acknowledged(false)
{
}

SDK8129AckOut::SDK8129AckOut(QHostAddress* peer, ushort port, SDK8129ProtocolTypeEnum type,
                             SDK8129ProtocolCmdEnum cmd, QByteArray* payload)
    : SDK8129AckOut(peer, port, CurrentMillisecond(), type, cmd, payload)
{
}

SDK8129AckOut::~SDK8129AckOut() = default;

ushort SDK8129AckOut::CurrentMillisecond()
{
    return static_cast<ushort>(QDateTime::currentDateTime().time().msec());
}

SDK8129Evt* SDK8129AckOut::OnPacketReceived(SDK8129IncomingCmd* cmd, ISDK8129OutgoingCmdsQueue_Push* queue)
{
    Q_UNUSED(queue)
    if (!IsForMe(cmd) || cmd->PacketType() != SDK8129Type_Ack)
        return nullptr;
    SDK8129Evt* evt = GetEvt();
    evt->type = SDK8129Evt_AckOK;
    cmd->handled = true;
    lifeMs = 0;
    acknowledged = true;
    return evt;
}

bool SDK8129AckOut::OnTimeout(unsigned short elapsedMs, ISDK8129OutgoingCmdsQueue_Push* queue)
{
    lifeMs = CountDown(lifeMs, elapsedMs);
    if (lifeMs == 0)
        return true;
    resendWhenDue(&resendMs, elapsedMs, queue, type, true);
    return false;
}

SDK8129Evt* SDK8129AckOut::ToExpired()
{
    if (acknowledged)
        return nullptr;
    SDK8129Evt* evt = GetEvt();
    evt->type = SDK8129Evt_AckMissed;
    return evt;
}

QString SDK8129AckOut::ToString()
{
    return TypeText(type) + QStringLiteral(" ") + SDK8129Operation::ToString();
}
