#include "ipv4functions.h"

#include <cstdio>
#include <cstring>

extern "C" {

void IpV4SetVersion(unsigned char* header, quint8 value)
{
    header[0] |= value & 0xF0;
}

void IpV4SetHeaderLength(unsigned char* header, quint8 lengthBytes)
{
    header[0] |= (lengthBytes >> 2) & 0x0F;
}

quint8 IpV4GetHeaderLength(const unsigned char* header)
{
    return static_cast<quint8>((header[0] & 0x0F) * 4);
}

void IpV4SetTotalLength(unsigned char* header, quint16 length)
{
    header[2] = static_cast<unsigned char>(length >> 8);
    header[3] = static_cast<unsigned char>(length & 0xFF);
}

quint16 IpV4GetTotalLength(const unsigned char* header)
{
    return static_cast<quint16>((header[2] << 8) | header[3]);
}

void IpV4SetIdentification(unsigned char* header, quint16 id)
{
    header[4] = static_cast<unsigned char>(id >> 8);
    header[5] = static_cast<unsigned char>(id & 0xFF);
}

void IpV4SetFragmentOffset(unsigned char* header, quint16 value)
{
    header[6] = static_cast<unsigned char>(value >> 8);
    header[7] = static_cast<unsigned char>(value & 0xFF);
}

void IpV4SetProtocol(unsigned char* header, quint8 protocol)
{
    header[9] = protocol;
}

quint8 IpV4GetProtocol(const unsigned char* header)
{
    switch (header[9]) {
    case 1:
    case 6:
    case 17:
        return header[9];
    default:
        return 0;
    }
}

quint16 IpV4CalculateChecksum(const unsigned char* data, quint16 length)
{
    quint32 sum = 0;
    unsigned int i = 0;
    for (; i + 1 < length; i += 2)
        sum += static_cast<quint32>((data[i] << 8) | data[i + 1]);
    if (length & 1)
        sum += static_cast<quint32>(data[length - 1]) << 8;
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<quint16>(~sum & 0xFFFF);
}

void IpV4SetChecksum(unsigned char* header)
{
    header[10] = 0;
    header[11] = 0;
    const quint16 checksum = IpV4CalculateChecksum(header, 20);
    header[10] = static_cast<unsigned char>(checksum >> 8);
    header[11] = static_cast<unsigned char>(checksum & 0xFF);
}

void IpV4SwapAddresses(unsigned char* header)
{
    unsigned char tmp[4];
    std::memcpy(tmp, header + 12, 4);
    std::memcpy(header + 12, header + 16, 4);
    std::memcpy(header + 16, tmp, 4);
}

bool IsTheSameClass(const unsigned char* a, const unsigned char* b, const unsigned char* mask)
{
    for (int i = 0; i < 4; ++i) {
        if ((a[i] ^ b[i]) & mask[i])
            return false;
    }
    return true;
}

bool IpV4IsFree(const unsigned char* address)
{
    return address[0] == 0 && address[1] == 0 && address[2] == 0 && address[3] == 0;
}

bool IpV4IsBroadcast(const unsigned char* address)
{
    return address[0] == 255 && address[1] == 255 && address[2] == 255 && address[3] == 255;
}

void IpV4Address_ToString(const unsigned char* address, char* text)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d.%d.%d.%d", address[0], address[1], address[2], address[3]);
    std::strcat(text, buf);
}

quint32 IpV4Address_ToUint32(const unsigned char* address)
{
    return (static_cast<quint32>(address[0]) << 24) | (static_cast<quint32>(address[1]) << 16) |
           (static_cast<quint32>(address[2]) << 8) | static_cast<quint32>(address[3]);
}

} // extern "C"
