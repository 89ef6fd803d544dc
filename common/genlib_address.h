#pragma once

#include "networkcardrecord.h"

#include <QList>
#include <QString>

#include <cstdint>

// Network cards of the PC (see platform/networkcardsource.h for where they come from).
int GENLIB__GetNumberOfNetworkAdapters();
QList<NetworkCardRecord> GENLIB__GetNetworkAdaptersList();
QString GENLIB__GetNetworkInterfaceNameFromMac(const QString& macText);

// IPv4 texts.
QString GENLIB__IpAddressToString(const unsigned char ip[4]);
bool GENLIB__IsValidDeviceIpAddress(const QString& text, bool checkClass);
void GENLIB__IpAddressStringToBytes(const QString& text, unsigned char out[4]);
// Any dotted address of four numbers 0 to 255 (a gateway, a DNS server, which need not be a valid
// device address); any other text gives 0.0.0.0.
void GENLIB__PlainIpAddressStringToBytes(const QString& text, unsigned char out[4]);
bool GENLIB__IsValidSubnetMaskString(const QString& text);
void GENLIB__SubnetMaskStringToBytes(const QString& text, unsigned char out[4]);
bool GENLIB__AreIpAddressesInSameSubnet(const unsigned char a[4], const unsigned char b[4],
                                        const unsigned char mask[4]);
bool GENLIB__IsValidPortNumber(const QString& text);
// Four "."-separated groups of 1 to 3 decimal digits, each 0 to 255 (leading zeros are decimal, not
// octal), as one number with the first group most significant. False (value untouched) otherwise.
bool GENLIB__Ipv4DecimalValue(const QString& text, uint32_t* value);
// "a.b.c.d[:port]"; outputs preset to 0.0.0.0 and 5060, kept when the text is refused.
bool GENLIB__ParseIpAddressAndPort(const QString& text, unsigned char ip[4], unsigned short* port);
// 0 refused, 1 numeric address, 2 host name. Outputs preset to "", 0.0.0.0, 80 and "/".
int GENLIB__ParseServerUrlOrIpAndPort(const QString& text, QString* hostName, unsigned char ip[4],
                                      unsigned short* port, QString* path);

// MAC texts.
void GENLIB__MacAddressStringToBytes(const QString& text, unsigned char out[6]);
