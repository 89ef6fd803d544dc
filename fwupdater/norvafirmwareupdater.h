#pragma once

#include "norvafirmwareupdater_global.h"

#include <QObject>
#include <QString>

// Facade of the firmware update library: builds the bootloader client and link, each in its own
// thread, and binds them to the host by signal and slot texts (SIGNAL()/SLOT() form): four start
// signals of the sender to the client's procedures, the client's status signal to the receiver.
class NORVAFIRMWAREUPDATER_EXPORT NorvaFirmwareUpdater : public QObject
{
    Q_OBJECT
public:
    NorvaFirmwareUpdater(QObject* parent, QObject* sender, const char* updateSignal, const char* backupSignal,
                         const char* restoreSignal, const char* releaseSignal, QObject* statusReceiver,
                         const char* statusSlot);
    ~NorvaFirmwareUpdater() override;

    // Loads the device table (DEVICES.cfg and DEVICES/*/SETTINGS.CFG); false when it cannot be loaded.
    bool CheckDevicesConfigurationFilePresence();
    QString GetNorvaFirmwareUpdater_Version_Str();
};
