#include "deviceconfs.h"

#include "fwplatform.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

namespace {

QMutex& tableMutex()
{
    static QMutex m;
    return m;
}
} // namespace

// The table lives here; the worker thread reads it while the GUI thread is done with it.
static QVector<DeviceConfs::Entry>& entries()
{
    static QVector<DeviceConfs::Entry> table;
    return table;
}

static quint32& currentIndex()
{
    static quint32 index = 0;
    return index;
}

int DeviceConfs::LoadDevicesConfiguration()
{
    const QDir root(FwPlatform::dataFolder());
    QFile list(root.filePath(QStringLiteral("DEVICES.cfg")));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return 1;
    QVector<Entry> loaded;
    QTextStream in(&list);
    static const char* const keys[] = {"FLASH_START_ADDRESS", "FLASH_END_ADDRESS", "EEPROM_SIZE",
                                       "EXTERNAL_FLASH_SIZE", "DEVICE_MODEL",      "BOOTLOADER_ID",
                                       "HARDWARE_VERSION"};
    int result = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QStringList parts = line.split(QLatin1Char(':'), Qt::KeepEmptyParts);
        if (parts.size() != 2) {
            result = 2;
            break;
        }
        Entry entry;
        entry.folder = parts.at(1);
        const QString settingsPath =
            root.filePath(QStringLiteral("DEVICES/") + entry.folder + QStringLiteral("/SETTINGS.CFG"));
        QFile settings(settingsPath);
        if (!settings.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qCDebug(fwDebug) << "ERROR   " << settingsPath;
            result = 1;
            break;
        }
        QTextStream s(&settings);
        for (int k = 0; k < 7 && result == 0; ++k) {
            const QString kv = s.readLine();
            const QStringList p = kv.split(QLatin1Char('='), Qt::KeepEmptyParts);
            if (s.status() != QTextStream::Ok || p.size() < 2 || p.at(0) != QLatin1String(keys[k])) {
                result = 2;
                break;
            }
            const QString value = p.at(1);
            switch (k) {
            case 0:
                entry.flashStart = value.toUInt(nullptr, 16);
                break;
            case 1:
                entry.flashEnd = value.toUInt(nullptr, 16);
                break;
            case 2:
                entry.eepromSize = value.toUInt(nullptr, 16);
                break;
            case 3:
                entry.externalFlashSize = value.toUInt(nullptr, 16);
                break;
            case 4:
                entry.model = value;
                break;
            case 5:
                entry.bootloaderId = value.toUInt(nullptr, 10);
                break;
            case 6:
                entry.hardwareVersion = value.toUInt(nullptr, 10);
                break;
            }
        }
        if (result != 0)
            break;
        loaded.append(entry);
    }
    QMutexLocker lock(&tableMutex());
    // A failed load leaves no partial table behind: the lookups then find nothing.
    entries() = result == 0 ? loaded : QVector<Entry>();
    currentIndex() = 0;
    return result;
}

quint32 DeviceConfs::GetDeviceCount()
{
    QMutexLocker lock(&tableMutex());
    return quint32(entries().size());
}

void DeviceConfs::SetCurrentDevice(quint32 index)
{
    QMutexLocker lock(&tableMutex());
    currentIndex() = index;
}

bool DeviceConfs::SelectByBootloaderId(quint32 bootloaderId)
{
    for (quint32 i = 0; i < GetDeviceCount(); ++i) {
        SetCurrentDevice(i);
        if (GetBootloaderId() == bootloaderId)
            return true;
    }
    return false;
}

const DeviceConfs::Entry& DeviceConfs::Current()
{
    static const Entry none;
    QMutexLocker lock(&tableMutex());
    // An index beyond the table reads as an empty entry (all sizes 0) rather than out of bounds.
    if (currentIndex() >= quint32(entries().size()))
        return none;
    return entries().at(int(currentIndex()));
}

quint32 DeviceConfs::GetFlashStartAddress()
{
    return Current().flashStart;
}
quint32 DeviceConfs::GetFlashEndAddress()
{
    return Current().flashEnd;
}
quint32 DeviceConfs::GetFlashSize()
{
    return Current().flashEnd - Current().flashStart;
}
quint32 DeviceConfs::GetEepromSize()
{
    return Current().eepromSize;
}
quint32 DeviceConfs::GetStackPointerEepromAddress()
{
    return Current().eepromSize - 8;
}
quint32 DeviceConfs::GetProgramStartEepromAddress()
{
    return Current().eepromSize - 4;
}
quint32 DeviceConfs::GetExternalFlashSize()
{
    return Current().externalFlashSize;
}
quint32 DeviceConfs::GetBootloaderId()
{
    return Current().bootloaderId;
}
QString DeviceConfs::GetDeviceModel()
{
    return Current().model;
}
quint32 DeviceConfs::GetHardwareVersion()
{
    return Current().hardwareVersion;
}
