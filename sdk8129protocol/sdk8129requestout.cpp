#include "sdk8129requestout.h"

#include "sdk8129incomingcmd.h"

SDK8129RequestOut::SDK8129RequestOut(QHostAddress* peer, unsigned short port, unsigned short timestamp,
                                     SDK8129ProtocolCmdEnum cmd, QByteArray* payload)
    : SDK8129Operation(peer, port, timestamp, cmd, payload), lifeMs(2000), resendMs(0), state(Requesting)
{
}

SDK8129RequestOut::~SDK8129RequestOut() = default;

SDK8129Evt* SDK8129RequestOut::OnPacketReceived(SDK8129IncomingCmd* cmd,
                                                ISDK8129OutgoingCmdsQueue_Push* queue)
{
    if (!IsForMe(cmd))
        return nullptr;
    switch (cmd->PacketType()) {
    case SDK8129Type_Confirmation:
        cmd->handled = true;
        state = Confirmed;
        lifeMs = 6000;
        // Not retried: the peer's next ',' brings the next ';'.
        Transmit(queue, SDK8129Type_ConfirmationAck, false, 10);
        return nullptr;
    case SDK8129Type_SuccessfulResponse:
    case SDK8129Type_FailureResponse:
    case SDK8129Type_BusyResponse: {
        cmd->handled = true;
        Transmit(queue, SDK8129Type_Ack, false, 10);
        if (state == Answered)
            return nullptr;
        state = Answered;
        lifeMs = 3000;
        SDK8129Evt* evt = GetEvt();
        evt->type = cmd->PacketType(); // 'S' AckOK, 'F' AckKO, 'B' AckBusy
        return evt;
    }
    default:
        return nullptr;
    }
}

bool SDK8129RequestOut::OnTimeout(unsigned short elapsedMs, ISDK8129OutgoingCmdsQueue_Push* queue)
{
    lifeMs = CountDown(lifeMs, elapsedMs);
    if (lifeMs == 0)
        return true;
    if (state == Requesting)
        resendWhenDue(&resendMs, elapsedMs, queue, SDK8129Type_Request, true);
    return false;
}

SDK8129Evt* SDK8129RequestOut::ToExpired()
{
    if (state == Answered)
        return nullptr;
    SDK8129Evt* evt = GetEvt();
    evt->type = SDK8129Evt_AckMissed;
    return evt;
}

QString SDK8129RequestOut::ToString()
{
    return TypeText(SDK8129Type_Request) + QStringLiteral(" ") + SDK8129Operation::ToString();
}
