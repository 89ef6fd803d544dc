#include "sdk8129_bookingcall.h"

SDK8129NotificationOut* SDK8129_BookingCall::GetOperation(QHostAddress* peer, unsigned short port,
                                                          unsigned short value, unsigned char byte1,
                                                          unsigned char byte2)
{
    const char bytes[] = {char(value >> 8), char(value & 0xFF), char(byte1), char(byte2)};
    return new SDK8129NotificationOut(peer, port, SDK8129Cmd_BookingCall,
                                      new QByteArray(bytes, int(sizeof(bytes))));
}
