#include "sdk8129pulseout.h"

#include "sdk8129ackout.h"

SDK8129PulseOut::SDK8129PulseOut(QHostAddress* peer, ushort port, SDK8129ProtocolCmdEnum cmd,
                                 QByteArray* payload)
    : SDK8129Operation(peer, port, SDK8129AckOut::CurrentMillisecond(), cmd, payload), lifeMs(1000)
{
}

SDK8129PulseOut::~SDK8129PulseOut() = default;

SDK8129Evt* SDK8129PulseOut::OnPacketReceived(SDK8129IncomingCmd* cmd, ISDK8129OutgoingCmdsQueue_Push* queue)
{
    Q_UNUSED(cmd)
    Q_UNUSED(queue)
    return nullptr;
}

bool SDK8129PulseOut::OnTimeout(unsigned short elapsedMs, ISDK8129OutgoingCmdsQueue_Push* queue)
{
    lifeMs = static_cast<quint16>(CountDown(lifeMs, elapsedMs));
    if (lifeMs == 0)
        return true;
    return Transmit(queue, SDK8129Type_Pulse, true, 1);
}

SDK8129Evt* SDK8129PulseOut::ToExpired()
{
    return nullptr;
}

QString SDK8129PulseOut::ToString()
{
    return TypeText(SDK8129Type_Pulse) + QStringLiteral(" ") + SDK8129Operation::ToString();
}
