#include "sdk8129requestin.h"

#include "sdk8129incomingcmd.h"

SDK8129RequestIn::SDK8129RequestIn(QHostAddress* peer, unsigned short port, unsigned short timestamp,
                                   SDK8129ProtocolCmdEnum cmd, QByteArray* payload)
    : SDK8129Operation(peer, port, timestamp, cmd, payload), lifeMs(2000), resendMs(0)
{
}

SDK8129RequestIn::~SDK8129RequestIn() = default;

SDK8129Evt* SDK8129RequestIn::OnPacketReceived(SDK8129IncomingCmd* cmd, ISDK8129OutgoingCmdsQueue_Push* queue)
{
    Q_UNUSED(queue)
    if (!IsForMe(cmd))
        return nullptr;
    switch (cmd->PacketType()) {
    case SDK8129Type_Request:
        cmd->handled = true;
        return nullptr;
    case SDK8129Type_ConfirmationAck: {
        cmd->handled = true;
        SDK8129Evt* evt = GetEvt();
        evt->type = SDK8129Evt_Request;
        lifeMs = 0;
        return evt;
    }
    default:
        return nullptr;
    }
}

bool SDK8129RequestIn::OnTimeout(unsigned short elapsedMs, ISDK8129OutgoingCmdsQueue_Push* queue)
{
    lifeMs = CountDown(lifeMs, elapsedMs);
    if (lifeMs == 0)
        return true;
    resendWhenDue(&resendMs, elapsedMs, queue, SDK8129Type_Confirmation, false);
    return false;
}

SDK8129Evt* SDK8129RequestIn::ToExpired()
{
    return nullptr;
}

QString SDK8129RequestIn::ToString()
{
    return TypeText(SDK8129Type_Request) + QStringLiteral(" ") + SDK8129Operation::ToString();
}
