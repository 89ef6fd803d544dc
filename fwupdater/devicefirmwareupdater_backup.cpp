// Backup, restore and release procedures of the bootloader client.
#include "devicefirmwareupdater.h"

#include "bootloadermailbox.h"
#include "deviceconfs.h"
#include "fwplatform.h"

#include <QDebug>

bool DeviceFirmwareUpdater::OnStartDeviceSearchAndBackupProcess(
    uint32_t SearchDeviceTimeout_InSeconds, bool bAutoSearchNetworkCard, QString Local_Ip_ToBind,
    QString /*IpToAssign*/, QStringList /*OtherParams*/, bool bRead_Flash, QByteArray* pFlashMap,
    bool bRead_Eeprom, QByteArray* pEepromMap, bool bRead_Qspi, QByteArray* pQspiMap)
{
    qDebug() << "DeviceFirmwareUpdater::OnStartDeviceSearchAndBackupProcess";
    BeginProcedure();
    ResetArpTable();
    const bool ok = Backup(SearchDeviceTimeout_InSeconds, bAutoSearchNetworkCard, Local_Ip_ToBind,
                           bRead_Flash, pFlashMap, bRead_Eeprom, pEepromMap, bRead_Qspi, pQspiMap);
    // Bytes of a device that was not proven the target are not kept (identityproof.h, rule R).
    if (!ok && !m_identityHeld) {
        for (QByteArray* map : {bRead_Flash ? pFlashMap : nullptr, bRead_Eeprom ? pEepromMap : nullptr,
                                bRead_Qspi ? pQspiMap : nullptr}) {
            if (map)
                map->clear();
        }
    }
    return ok;
}

bool DeviceFirmwareUpdater::Backup(uint32_t SearchDeviceTimeout_InSeconds, bool bAutoSearchNetworkCard,
                                   const QString& Local_Ip_ToBind, bool bRead_Flash, QByteArray* pFlashMap,
                                   bool bRead_Eeprom, QByteArray* pEepromMap, bool bRead_Qspi,
                                   QByteArray* pQspiMap)
{
    if (!findDevice(SearchDeviceTimeout_InSeconds, bAutoSearchNetworkCard, Local_Ip_ToBind,
                    QStringLiteral("No Device Found, Backup Process Aborted"), false,
                    QStringLiteral("Error Reading Device Settings (2)")))
        return false;

    if (bRead_Qspi && pQspiMap) {
        qDebug() << "STEP 1: LETTURA QSPI";
        if (!SizeBuffer(pQspiMap, DeviceConfs::GetExternalFlashSize()) ||
            !ReadDeviceQspi(0, DeviceConfs::GetExternalFlashSize(),
                            reinterpret_cast<quint8*>(pQspiMap->data())))
            return FailureEnding(QStringLiteral("Error Reading Device Settings (1)"));
    }
    if (bRead_Eeprom && pEepromMap) {
        qDebug() << "STEP 2: LETTURA EEPROM";
        if (!SizeBuffer(pEepromMap, DeviceConfs::GetEepromSize()) ||
            !ReadDeviceEeprom(0, DeviceConfs::GetEepromSize(), reinterpret_cast<quint8*>(pEepromMap->data())))
            return FailureEnding(QStringLiteral("Error Reading Device Settings (2)"));
        // The image read names its device too.
        if (!ImageNamesTarget(*pEepromMap))
            return FailureEnding(QStringLiteral("Error Reading Device Settings (2)"));
    }
    FwPlatform::sleepMs(200);
    if (bRead_Flash && pFlashMap) {
        qDebug() << "STEP 1: LETTURA FLASH";
        const quint32 flashSize = DeviceConfs::GetFlashSize();
        const quint32 size = flashSize >= 2 ? flashSize - 2 : 0;
        if (!SizeBuffer(pFlashMap, size) || !ReadDeviceFlash(DeviceConfs::GetFlashStartAddress(), size,
                                                             reinterpret_cast<quint8*>(pFlashMap->data())))
            return FailureEnding(QStringLiteral("Error Reading Device Settings (3)"));
    }
    // The last memory read names the failure when a reply of the session went beyond the model.
    const QString untrusted = bRead_Flash && pFlashMap ? QStringLiteral("Error Reading Device Settings (3)")
                              : bRead_Eeprom && pEepromMap
                                  ? QStringLiteral("Error Reading Device Settings (2)")
                                  : QStringLiteral("Error Reading Device Settings (1)");
    return successEnding(QStringLiteral("Device Backup Completed !"), untrusted);
}

bool DeviceFirmwareUpdater::OnStartDeviceSearchAndRestoreProcess(
    uint32_t SearchDeviceTimeout_InSeconds, bool bAutoSearchNetworkCard, QString Local_Ip_ToBind,
    QString /*IpToAssign*/, QStringList /*OtherParams*/, bool bWrite_Flash, QByteArray* pFlashMap,
    bool bWrite_Eeprom, QByteArray* pEepromMap, bool bWrite_Qspi, QByteArray* pQspiMap)
{
    qDebug() << "DeviceFirmwareUpdater::OnStartDeviceSearchAndRestoreProcess";
    BeginProcedure();
    ResetArpTable();
    if (!findDevice(SearchDeviceTimeout_InSeconds, bAutoSearchNetworkCard, Local_Ip_ToBind,
                    QStringLiteral("No Device Found, Backup Process Aborted"), true,
                    QStringLiteral("Error Reading Device Settings (2)")))
        return false;
    // The record's settings are written: they must be the target's own (identityproof.h, rule S), known
    // before anything at all is written.
    if (bWrite_Eeprom && pEepromMap && quint32(pEepromMap->size()) == DeviceConfs::GetEepromSize()) {
        const QByteArray mac =
            pEepromMap->mid(pEepromMap->size() - int(FwIdentity::kFactoryAreaSize), FwIdentity::kMacSize);
        if (!FwIdentity::namesTarget(m_target, mac))
            return FailureEnding(FwIdentity::recordOfAnotherDeviceText(m_target, mac));
    }

    if (bWrite_Qspi && pQspiMap) {
        if (quint32(pQspiMap->size()) != DeviceConfs::GetExternalFlashSize())
            return FailureEnding(QStringLiteral("Size Error (1)"));
        Report(20, QStringLiteral("Init Settings, please wait (1)..."), false, false, false, false);
        qDebug() << "CANCELLAZIONE QSPI... ATTENDERE";
        if (!EraseAllDeviceQspi())
            return FailureEnding(QStringLiteral("Init Error (1)"));
        qDebug() << "STEP 1: SCRITTURA QSPI";
        if (!WriteProven(Memory::Qspi, 0, quint32(pQspiMap->size()),
                         reinterpret_cast<const quint8*>(pQspiMap->constData()),
                         [this]() { return EraseAllDeviceQspi(); }))
            return FailureEnding(QStringLiteral("Error Writing Device Settings (1)"));
    }
    if (bWrite_Eeprom && pEepromMap) {
        qDebug() << "STEP 2: SCRITTURA EEPROM";
        const quint32 size = DeviceConfs::GetEepromSize();
        if (quint32(pEepromMap->size()) != size || size < FwIdentity::kFactoryAreaSize)
            return FailureEnding(QStringLiteral("Size Error (2)"));
        // The device keeps the start words of the firmware it runs, and its whole factory area, which
        // is not written (identityproof.h, rule S): the array comes back with the device's own.
        const quint32 area = size - FwIdentity::kFactoryAreaSize;
        if (!ReadDeviceEeprom(area, FwIdentity::kFactoryAreaSize,
                              reinterpret_cast<quint8*>(pEepromMap->data()) + area) ||
            !ImageNamesTarget(*pEepromMap))
            return FailureEnding(QStringLiteral("Error Reading Device Settings (2)"));
        if (!WriteProven(Memory::Eeprom, 0, area, reinterpret_cast<const quint8*>(pEepromMap->constData()),
                         nullptr))
            return FailureEnding(QStringLiteral("Error Writing Device Settings (2)"));
    }
    if (bWrite_Flash && pFlashMap) {
        qDebug() << "STEP 3: SCRITTURA FLASH";
        const quint32 size = quint32(pFlashMap->size());
        if (size > DeviceConfs::GetFlashSize() || size <= 9)
            return FailureEnding(QStringLiteral("Size Error (3)"));
        QString ignored;
        if (!WriteDeviceFirmware(reinterpret_cast<const quint8*>(pFlashMap->constData()), size, &ignored))
            return FailureEnding(QStringLiteral("Error Writing Device Settings (3)"));
    }
    // Every write was proven by reading it back: the last one names the failure.
    const QString untrusted = bWrite_Flash && pFlashMap ? QStringLiteral("Error Writing Device Settings (3)")
                              : bWrite_Eeprom && pEepromMap
                                  ? QStringLiteral("Error Writing Device Settings (2)")
                                  : QStringLiteral("Error Writing Device Settings (1)");
    return successEnding(QStringLiteral("Device Restore Completed !"), untrusted);
}

bool DeviceFirmwareUpdater::OnStartDeviceSearchAndReleaseAfterAWhile(uint32_t SearchDeviceTimeout_InSeconds,
                                                                     bool bAutoSearchNetworkCard,
                                                                     QString Local_Ip_ToBind,
                                                                     QString /*IpToAssign*/,
                                                                     QStringList /*OtherParams*/)
{
    qDebug() << "DeviceFirmwareUpdater::OnStartDeviceSearchAndReleaseAfterAWhile";
    BeginProcedure();
    ResetArpTable();
    const QString unread = QStringLiteral("Error Reading Device Settings ON EEPROM");
    if (!findDevice(SearchDeviceTimeout_InSeconds, bAutoSearchNetworkCard, Local_Ip_ToBind,
                    QStringLiteral("No Device Found, Process Aborted"), false, unread))
        return false;
    qDebug() << "STEP 2: LETTURA EEPROM";
    QByteArray eeprom;
    if (!SizeBuffer(&eeprom, DeviceConfs::GetEepromSize()) ||
        !ReadDeviceEeprom(0, DeviceConfs::GetEepromSize(), reinterpret_cast<quint8*>(eeprom.data())) ||
        !ImageNamesTarget(eeprom))
        return FailureEnding(unread);
    FwPlatform::sleepMs(300);
    // The release's flush is followed by the check before success (identityproof.h, rule P).
    if (!ReleaseDevice())
        return FailureEnding(QStringLiteral("ANSWER TO RUN PROGRAM NOT RECEIVED"));
    FwPlatform::sleepMs(2000);
    return finalReport(QStringLiteral("Device TEST COMPLETED !"), unread, 2000);
}
