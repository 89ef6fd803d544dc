#include "devicelistsnapshot.h"

#include "registry/norvadevices.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstring>

QVector<DeviceListSnapshot::Entry> DeviceListSnapshot::take(NorvaDevices* devices)
{
    QVector<Entry> entries;
    if (!devices)
        return entries;
    {
        QMutexLocker lock(devices->GetMutex());
        const QHash<QString, NorvaDevice>* list = devices->GetDeviceList();
        entries.reserve(list->size());
        for (auto it = list->cbegin(); it != list->cend(); ++it) {
            const NorvaDevice& d = it.value();
            Entry e;
            e.macText = it.key();
            std::memcpy(e.mac, d.MacAddress, sizeof e.mac);
            e.id = d.DeviceID;
            e.type = d.TypeOfDevice;
            e.modelId = d.ModelID;
            std::memcpy(e.ip, d.IpAddress, sizeof e.ip);
            e.ipText = d.IpAddress_Str;
            e.configurationIpText = d.ConfigurationIpAddress_Str;
            entries.append(e);
        }
    }
    // A hash has no order of its own; MAC order makes every walk (and the IDs and addresses it
    // hands out) the same from one run to the next.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.macText < b.macText; });
    return entries;
}
