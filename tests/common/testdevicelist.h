#pragma once

#include "registry/norvadevices.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// A device list for panel and dialog tests: each device gets the MAC 02:00:00:00:01:<last> and the
// address 10.0.0.<last>, and optionally a stored settings image (for offline cases).
//
//   TestDeviceList site;
//   site.add(301, 0xBB, 16, 31, "Gate").relays("OUTPUT 1", "Lock");
struct TestDeviceList
{
    struct Added
    {
        TestDeviceList* list;
        QString mac;
        // Names of relay 1 and 2 in the record.
        Added& relays(const QString& relay1, const QString& relay2);
        Added& image(const QByteArray& bytes);
    };

    Added add(unsigned short id, unsigned char type, unsigned short model, uint8_t last, const QString& description);

    NorvaDevices devices;
};
