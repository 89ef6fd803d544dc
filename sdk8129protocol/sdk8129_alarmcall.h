#pragma once

#include "sdk8129notificationout.h"

// Alarm call notification (command 151). Payload: the value (u16), then the byte arguments.
class SDK8129PROTOCOL_EXPORT SDK8129_AlarmCall
{
public:
    static SDK8129NotificationOut* GetOperation(QHostAddress* peer, unsigned short port, unsigned short value,
                                                unsigned char byte1, unsigned char byte2,
                                                unsigned char byte3);

private:
    SDK8129_AlarmCall() = delete;
};
