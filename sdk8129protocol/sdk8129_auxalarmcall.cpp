#include "sdk8129_auxalarmcall.h"

SDK8129NotificationOut* SDK8129_AuxAlarmCall::GetOperation(QHostAddress* peer, unsigned short port,
                                                           unsigned short value, unsigned char byte1,
                                                           unsigned char byte2, unsigned char byte3)
{
    auto* payload = new QByteArray(5, '\0');
    (*payload)[0] = static_cast<char>(value >> 8);
    (*payload)[1] = static_cast<char>(value & 0xFF);
    (*payload)[2] = static_cast<char>(byte1);
    (*payload)[3] = static_cast<char>(byte2);
    (*payload)[4] = static_cast<char>(byte3);
    return new SDK8129NotificationOut(peer, port, SDK8129Cmd_AuxAlarmCall, payload);
}
