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

static QString& lastLoadError()
{
    static QString error;
    return error;
}

namespace {
QString keyValue(const char* key, quint32 value)
{
    return QStringLiteral("%1=%2").arg(QLatin1String(key)).arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

// The values the transfers size their buffers by: empty when the entry is usable, else what is
// wrong, naming the key.
QString rangeError(const DeviceConfs::Entry& e)
{
    const QString tooLarge = QStringLiteral("%1: more than the %2 bytes one memory may have");
    const QString most = QString::number(DeviceConfs::MaxMemorySize, 16).toUpper();
    if (e.flashEnd < e.flashStart)
        return keyValue("FLASH_END_ADDRESS", e.flashEnd) + QStringLiteral(": below ") +
               keyValue("FLASH_START_ADDRESS", e.flashStart);
    if (e.flashEnd - e.flashStart > DeviceConfs::MaxMemorySize)
        return tooLarge.arg(keyValue("FLASH_END_ADDRESS", e.flashEnd), most);
    if (e.eepromSize > DeviceConfs::MaxMemorySize)
        return tooLarge.arg(keyValue("EEPROM_SIZE", e.eepromSize), most);
    if (e.externalFlashSize > DeviceConfs::MaxMemorySize)
        return tooLarge.arg(keyValue("EXTERNAL_FLASH_SIZE", e.externalFlashSize), most);
    return QString();
}
} // namespace

int DeviceConfs::LoadDevicesConfiguration()
{
    const QDir root(FwPlatform::dataFolder());
    QFile list(root.filePath(QStringLiteral("DEVICES.cfg")));
    QString error;
    auto fail = [&error](int result, const QString& text) {
        error = text;
        return result;
    };
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QMutexLocker lock(&tableMutex());
        lastLoadError() = list.fileName() + QStringLiteral(": cannot be opened");
        return 1;
    }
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
            result = fail(2, list.fileName() + QStringLiteral(": line \"%1\" is not ID:FOLDER").arg(line));
            break;
        }
        Entry entry;
        entry.folder = parts.at(1);
        const QString settingsPath =
            root.filePath(QStringLiteral("DEVICES/") + entry.folder + QStringLiteral("/SETTINGS.CFG"));
        QFile settings(settingsPath);
        if (!settings.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qCDebug(fwDebug) << "ERROR   " << settingsPath;
            result = fail(1, settingsPath + QStringLiteral(": cannot be opened"));
            break;
        }
        QTextStream s(&settings);
        for (int k = 0; k < 7 && result == 0; ++k) {
            const QString kv = s.readLine();
            const QStringList p = kv.split(QLatin1Char('='), Qt::KeepEmptyParts);
            if (s.status() != QTextStream::Ok || p.size() < 2 || p.at(0) != QLatin1String(keys[k])) {
                result = fail(
                    2,
                    settingsPath +
                        QStringLiteral(": line %1 is not %2=value").arg(k + 1).arg(QLatin1String(keys[k])));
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
        const QString range = rangeError(entry);
        if (!range.isEmpty()) {
            result = fail(2, settingsPath + QStringLiteral(": ") + range);
            break;
        }
        loaded.append(entry);
    }
    if (result != 0)
        qCWarning(fwDebug).noquote() << "DEVICE TABLE NOT LOADED:" << error;
    QMutexLocker lock(&tableMutex());
    lastLoadError() = error;
    // A failed load leaves no partial table behind: the lookups then find nothing.
    entries() = result == 0 ? loaded : QVector<Entry>();
    currentIndex() = 0;
    return result;
}

QString DeviceConfs::LastLoadError()
{
    QMutexLocker lock(&tableMutex());
    return lastLoadError();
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

bool DeviceConfs::EepromSizeFor(quint32 bootloaderId, quint32* eepromSize)
{
    QMutexLocker lock(&tableMutex());
    for (const Entry& e : qAsConst(entries())) {
        if (e.bootloaderId == bootloaderId) {
            *eepromSize = e.eepromSize;
            return true;
        }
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
