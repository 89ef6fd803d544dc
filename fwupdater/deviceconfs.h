#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

// The update library's device table: DEVICES.cfg names one folder per device kind under DEVICES/,
// whose SETTINGS.CFG gives the kind's flash range, memory sizes and bootloader ID. One table per
// process, with a current entry that the getters read.
class DeviceConfs : public QObject
{
    Q_OBJECT
public:
    // The largest memory an entry may give (flash end minus start, EEPROM, external flash): the most
    // one byte array holds, 2 GiB less room for its own header. The procedures read and write whole
    // memories through such arrays.
    static constexpr quint32 MaxMemorySize = 0x7FFFF000;

    // 0 loaded, 1 a file cannot be opened, 2 a line has not the expected form or a value is out of
    // range (a flash end below its start, a memory larger than MaxMemorySize).
    static int LoadDevicesConfiguration();
    // Why the last load failed (file, and key for a bad value); empty after a good load.
    static QString LastLoadError();
    static quint32 GetDeviceCount();
    static void SetCurrentDevice(quint32 index);
    // Selects the first entry with that bootloader ID; false when there is none.
    static bool SelectByBootloaderId(quint32 bootloaderId);
    // The EEPROM size of the first entry with that bootloader ID, from any thread, the current entry
    // left as it is (a procedure may be reading it); false when there is none.
    static bool EepromSizeFor(quint32 bootloaderId, quint32* eepromSize);

    static quint32 GetFlashStartAddress();
    static quint32 GetFlashEndAddress();
    static quint32 GetFlashSize();
    static quint32 GetEepromSize();
    static quint32 GetStackPointerEepromAddress();
    static quint32 GetProgramStartEepromAddress();
    static quint32 GetExternalFlashSize();
    static quint32 GetBootloaderId();
    static QString GetDeviceModel();
    static quint32 GetHardwareVersion();

    struct Entry
    {
        QString folder;
        quint32 flashStart = 0;
        quint32 flashEnd = 0;
        quint32 eepromSize = 0;
        quint32 externalFlashSize = 0;
        QString model;
        quint32 bootloaderId = 0;
        quint32 hardwareVersion = 0;
    };

private:
    static const Entry& Current();
};
