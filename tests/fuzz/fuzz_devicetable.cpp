// The update library's device table: DEVICES.cfg ("ID:FOLDER" lines) and each folder's SETTINGS.CFG
// (seven KEY=value lines in a fixed order: flash start and end, EEPROM size and external flash size in
// hexadecimal, model, bootloader ID and hardware version in decimal).
//
// Input: the SETTINGS.CFG text of folder "A", with DEVICES.cfg "5:A"; or, when the input holds a NUL
// byte, the DEVICES.cfg text before it and the SETTINGS.CFG text of "A" after it.
//
// Invariants: the result is 0, 1 or 2; a failed load leaves an empty table; every entry of a loaded
// table is one the procedures can use: the flash end not below its start, and the flash, the EEPROM
// and the external flash each at most what one byte array can hold (0x7FFFF000 bytes), since the
// procedures read and write whole memories through such arrays.
#include "fuzzsupport.h"

#include "fwupdater/deviceconfs.h"
#include "fwupdater/fwplatform.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureCoreApplication();
    static const QString folder = [] {
        const QString f = FuzzSupport::scratchFolder() + QStringLiteral("/table");
        QDir().mkpath(f + QStringLiteral("/DEVICES/A"));
        FwPlatform::setDataFolder(f);
        return f;
    }();
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    const int nul = input.indexOf('\0');
    const QByteArray list = nul < 0 ? QByteArray("5:A\n") : input.left(nul);
    const QByteArray settings = nul < 0 ? input : input.mid(nul + 1);
    FuzzSupport::writeFile(folder + QStringLiteral("/DEVICES.cfg"), list);
    FuzzSupport::writeFile(folder + QStringLiteral("/DEVICES/A/SETTINGS.CFG"), settings);

    const int result = DeviceConfs::LoadDevicesConfiguration();
    FUZZ_CHECK(result >= 0 && result <= 2, QStringLiteral("result %1").arg(result));
    const quint32 count = DeviceConfs::GetDeviceCount();
    if (result != 0) {
        FUZZ_CHECK(count == 0, "a failed load left entries behind");
        return 0;
    }
    constexpr quint64 kMostOneArrayHolds = 0x7FFFF000;
    for (quint32 i = 0; i < count; ++i) {
        DeviceConfs::SetCurrentDevice(i);
        const quint64 start = DeviceConfs::GetFlashStartAddress();
        const quint64 end = DeviceConfs::GetFlashEndAddress();
        FUZZ_CHECK(end >= start, QStringLiteral("entry %1: flash end %2 below its start %3")
                                     .arg(i)
                                     .arg(end, 0, 16)
                                     .arg(start, 0, 16));
        FUZZ_CHECK(end - start <= kMostOneArrayHolds,
                   QStringLiteral("entry %1: flash of %2 bytes").arg(i).arg(end - start));
        FUZZ_CHECK(DeviceConfs::GetFlashSize() == end - start, "flash size is end minus start");
        FUZZ_CHECK(DeviceConfs::GetEepromSize() <= kMostOneArrayHolds,
                   QStringLiteral("entry %1: EEPROM of %2 bytes").arg(i).arg(DeviceConfs::GetEepromSize()));
        FUZZ_CHECK(DeviceConfs::GetExternalFlashSize() <= kMostOneArrayHolds,
                   QStringLiteral("entry %1: external flash of %2 bytes")
                       .arg(i)
                       .arg(DeviceConfs::GetExternalFlashSize()));
        const quint32 id = DeviceConfs::GetBootloaderId();
        FUZZ_CHECK(DeviceConfs::SelectByBootloaderId(id) && DeviceConfs::GetBootloaderId() == id,
                   "an entry is found by its bootloader ID");
    }
    DeviceConfs::SetCurrentDevice(count);
    FUZZ_CHECK(DeviceConfs::GetEepromSize() == 0 && DeviceConfs::GetFlashSize() == 0,
               "an index past the table reads as an empty entry");
    return 0;
}
