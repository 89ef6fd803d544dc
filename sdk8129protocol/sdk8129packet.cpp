#include "sdk8129packet.h"

SDK8129Packet::SDK8129Packet() = default;

void SDK8129Packet::setContent(SDK8129ProtocolHeaderEnum header, QByteArray* content)
{
    bytes.resize(2);
    SDK8129ProtocolSetHeader(reinterpret_cast<unsigned char*>(bytes.data()), header);
    if (content)
        bytes.append(*content);
    bytes.append(2, '\0');
    SDK8129ProtocolAppendCRC(reinterpret_cast<unsigned char*>(bytes.data()),
                             static_cast<unsigned short>(bytes.size()));
}
