#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <cstdint>

// Summary of one device, of a backup file or of the site: what the backup dialogs list.
struct BaseDeviceInfoBackup
{
    QString DeviceID;
    QString IpAddress;
    QString MacAddr;
    QString Description;
    QString ModelName;
    QString FwVersion;
    int32_t TypeOfDevice = 0; // the device-type byte in its low 8 bits
};

Q_DECLARE_METATYPE(BaseDeviceInfoBackup)
Q_DECLARE_METATYPE(QList<BaseDeviceInfoBackup>)
Q_DECLARE_METATYPE(QList<BaseDeviceInfoBackup>*)

// Registers the type, its list and the list pointer under the names the connections use.
void registerBaseDeviceInfoBackupMetaTypes();
