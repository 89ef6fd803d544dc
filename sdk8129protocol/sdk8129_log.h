#pragma once

#include "sdk8129notificationout.h"

#include <QString>

// Log notification (command 49): id (u16), tag (6 bytes, UTF-8, zero-padded), message (UTF-8).
class SDK8129PROTOCOL_EXPORT SDK8129_Log
{
public:
    static SDK8129NotificationOut* GetOperation(QHostAddress* peer, unsigned short port, unsigned short logId,
                                                QString tag, QString message);

private:
    SDK8129_Log() = delete;
};
