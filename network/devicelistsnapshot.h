#pragma once

#include <QString>
#include <QVector>

class NorvaDevices;

// What a long procedure needs of every listed device, taken in one hold of the list's lock and
// ordered by MAC text. The procedure walks this copy and goes back to the list by MAC, so the
// transport may go on filing answers meanwhile, and two records with the same ID are never mixed.
class DeviceListSnapshot
{
public:
    struct Entry
    {
        QString macText;
        unsigned char mac[6] = {};
        unsigned short id = 0;
        unsigned char type = 0;
        unsigned short modelId = 0;
        unsigned char ip[4] = {};
        QString ipText;
        QString configurationIpText;
    };

    static QVector<Entry> take(NorvaDevices* devices);
};
