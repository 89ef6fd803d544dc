#include "copydevicelist.h"

#include "registry/norvadevices.h"

#include <QMutexLocker>

#include <algorithm>

QVector<NorvaDevice> CopyDeviceListInMacOrder(NorvaDevices* devices)
{
    QVector<NorvaDevice> out;
    if (!devices)
        return out;
    {
        QMutexLocker lock(devices->GetMutex());
        const QHash<QString, NorvaDevice>* list = devices->GetDeviceList();
        out.reserve(list->size());
        for (auto it = list->cbegin(); it != list->cend(); ++it)
            out.append(it.value());
    }
    std::sort(out.begin(), out.end(),
              [](const NorvaDevice& a, const NorvaDevice& b) { return a.MacAddress_Str < b.MacAddress_Str; });
    return out;
}
