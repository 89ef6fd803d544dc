#pragma once

#include <QString>

#include <cstdint>

class NorvaDevices;

// Device records of a test site, as discovery would leave them: MAC 00:1A:2B:3C:4D:<macLast>.
struct SiteDevice
{
    uint8_t macLast = 0;
    uint8_t type = 0; // 0xAA video intercom, 0xBB door panel, 0xCC I/O module, 0xDD audio intercom
    uint16_t model = 0;
    uint16_t id = 0;
    uint8_t ip[4] = {};
    QString description;
    QString relay1;
    QString relay2;
};

void addSiteDevice(NorvaDevices& devices, const SiteDevice& device);
QString siteMac(uint8_t macLast);
