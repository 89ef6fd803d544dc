#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

// A device that an address book, call target or action may point to.
struct address_book_device_info_typedef
{
    unsigned short DeviceID = 0;
    unsigned char IpAddress[4] = {};
    QString Description;
    QString OutputNames[16];   // relay/output names; only the first two are used
    uint32_t NumOfOutputs = 0; // 2 or 0
};
Q_DECLARE_METATYPE(address_book_device_info_typedef)
