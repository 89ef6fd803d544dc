#pragma once

#include "sdk8129packet.h"

// A "CM" packet built from its command header fields and a payload (null: none). The payload is
// copied, at most its first SDK8129_MAX_PAYLOAD bytes.
class SDK8129PROTOCOL_EXPORT SDK8129Command : public SDK8129Packet
{
public:
    SDK8129Command(ushort timestamp, uchar type, uchar cmd, QByteArray* payload);
};
