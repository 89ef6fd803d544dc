#pragma once

#include "sdk8129protocol_global.h"

// IPv4 header fields (RFC 791) and four-byte addresses (first octet first), for the library's
// clients. Header buffers hold at least 20 bytes; texts must have room for 15 more characters.
extern "C" {
SDK8129PROTOCOL_EXPORT void IpV4SetVersion(unsigned char* header, quint8 value);
SDK8129PROTOCOL_EXPORT void IpV4SetHeaderLength(unsigned char* header, quint8 lengthBytes);
SDK8129PROTOCOL_EXPORT quint8 IpV4GetHeaderLength(const unsigned char* header);
SDK8129PROTOCOL_EXPORT void IpV4SetTotalLength(unsigned char* header, quint16 length);
SDK8129PROTOCOL_EXPORT quint16 IpV4GetTotalLength(const unsigned char* header);
SDK8129PROTOCOL_EXPORT void IpV4SetIdentification(unsigned char* header, quint16 id);
SDK8129PROTOCOL_EXPORT void IpV4SetFragmentOffset(unsigned char* header, quint16 value);
SDK8129PROTOCOL_EXPORT void IpV4SetProtocol(unsigned char* header, quint8 protocol);
SDK8129PROTOCOL_EXPORT quint8 IpV4GetProtocol(const unsigned char* header);
SDK8129PROTOCOL_EXPORT quint16 IpV4CalculateChecksum(const unsigned char* data, quint16 length);
SDK8129PROTOCOL_EXPORT void IpV4SetChecksum(unsigned char* header);
SDK8129PROTOCOL_EXPORT void IpV4SwapAddresses(unsigned char* header);
SDK8129PROTOCOL_EXPORT bool IsTheSameClass(const unsigned char* a, const unsigned char* b,
                                           const unsigned char* mask);
SDK8129PROTOCOL_EXPORT bool IpV4IsFree(const unsigned char* address);
SDK8129PROTOCOL_EXPORT bool IpV4IsBroadcast(const unsigned char* address);
SDK8129PROTOCOL_EXPORT void IpV4Address_ToString(const unsigned char* address, char* text);
SDK8129PROTOCOL_EXPORT quint32 IpV4Address_ToUint32(const unsigned char* address);
}
