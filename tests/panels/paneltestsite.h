#pragma once

#include "registry/norvadevices.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// A device list for the panels that offer the site's devices (intercoms to link, relays to
// remotize): records only, as discovery leaves them, each with its own MAC.
struct PanelTestSite
{
    static constexpr unsigned char Intercom = 0xAA;
    static constexpr unsigned char DoorPanel = 0xBB;
    static constexpr unsigned char IoModule = 0xCC;

    NorvaDevices list;
    int next = 1;

    void add(uint16_t id, unsigned char type, uint16_t model, const QString& description,
             const QByteArray& ip, const QString& relay1 = QString(), const QString& relay2 = QString());
};

// Four address bytes, first octet first.
QByteArray ipv4(int a, int b, int c, int d);
