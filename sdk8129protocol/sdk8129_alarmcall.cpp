#include "sdk8129_alarmcall.h"

SDK8129NotificationOut* SDK8129_AlarmCall::GetOperation(QHostAddress* peer, unsigned short port,
                                                        unsigned short value, unsigned char byte1,
                                                        unsigned char byte2, unsigned char byte3)
{
    const char bytes[] = {char(value >> 8), char(value & 0xFF), char(byte1), char(byte2), char(byte3)};
    return new SDK8129NotificationOut(peer, port, SDK8129Cmd_AlarmCall,
                                      new QByteArray(bytes, int(sizeof(bytes))));
}
