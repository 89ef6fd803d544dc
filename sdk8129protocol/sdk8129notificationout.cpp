#include "sdk8129notificationout.h"

SDK8129NotificationOut::SDK8129NotificationOut(QHostAddress* peer, ushort port, SDK8129ProtocolCmdEnum cmd,
                                               QByteArray* payload)
    : SDK8129AckOut(peer, port, SDK8129Type_Notification, cmd, payload)
{
}

SDK8129NotificationOut::~SDK8129NotificationOut() = default;
