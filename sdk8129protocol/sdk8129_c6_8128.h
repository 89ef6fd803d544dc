#pragma once

#include "sdk8129pulseout.h"

#include <QString>

// C6 record pulse (command 150), 48 bytes: value (u16), two bytes, two IPv4 addresses, the four
// numbers of a dotted text (missing ones 0), and a text of at most 32 UTF-8 bytes.
class SDK8129PROTOCOL_EXPORT SDK8129_C6_8128
{
public:
    static SDK8129PulseOut* GetOperation(QHostAddress* peer, unsigned short port, unsigned short value,
                                         unsigned char byte1, unsigned char byte2, QHostAddress address1,
                                         QHostAddress address2, QString dotted, QString text);

private:
    SDK8129_C6_8128() = delete;
};
