#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

// One backup record chosen for a restore: the MAC text and, once fetched, the record's three
// uncompressed blocks. The blocks are values (Qt shares them without copying), so a record can
// cross threads and be dropped on any road without leaking or freeing twice.
struct InfoDeviceBackup
{
    QString MacAddr;
    QByteArray Eeprom; // settings image
    QByteArray Flash;
    QByteArray Qspi; // empty for a record without QSPI data

    // False for the value a failed lookup gives (record missing or damaged).
    bool isValid() const { return !MacAddr.isEmpty(); }
};

Q_DECLARE_METATYPE(InfoDeviceBackup)
Q_DECLARE_METATYPE(QList<InfoDeviceBackup>)

void registerInfoDeviceBackupMetaTypes();
