#include "sdk8129notificationin.h"

SDK8129NotificationIn::SDK8129NotificationIn(QHostAddress* peer, ushort port, ushort timestamp,
                                             SDK8129ProtocolCmdEnum cmd, QByteArray* payload)
    : SDK8129AckIn(peer, port, timestamp, SDK8129Type_Notification, cmd, payload)
{
}

SDK8129NotificationIn::~SDK8129NotificationIn() = default;
