// What a device starts when its bootloader lets it go. A stay in bootloader mode that rewrote the
// flash and ended with the start words of that flash in the last eight EEPROM bytes (the end of every
// firmware write) leaves the device running that firmware:
//   - a settings image whose version bytes the stay wrote (a restore, a package's own EEPROM) keeps
//     the version it was given;
//   - otherwise the firmware reports the version of fwafter= (the device keeps its version without);
//   - a settings image erased by the stay (every byte before the factory area, its last 128, 0xFF:
//     the PC does not write the factory area) is what the firmware
//     finds on first start: it writes the fields only the device writes (type, model, firmware,
//     hardware, submodel, MAC) and the settings of a device from the factory (ID 65535).
#include "simdevice.h"
#include "simfactorysettings.h"

#include "devicemodel/eeprom__base.h"

namespace {

quint32 le32(const QByteArray& b, int at)
{
    return quint32(uint8_t(b.at(at))) | (quint32(uint8_t(b.at(at + 1))) << 8) |
           (quint32(uint8_t(b.at(at + 2))) << 16) | (quint32(uint8_t(b.at(at + 3))) << 24);
}

quint32 be32(const QByteArray& b, int at)
{
    return (quint32(uint8_t(b.at(at))) << 24) | (quint32(uint8_t(b.at(at + 1))) << 16) |
           (quint32(uint8_t(b.at(at + 2))) << 8) | quint32(uint8_t(b.at(at + 3)));
}

QString versionText(const QByteArray& bytes)
{
    // patch, minor, major
    return QStringLiteral("%1.%2.%3")
        .arg(uint8_t(bytes.at(2)))
        .arg(uint8_t(bytes.at(1)))
        .arg(uint8_t(bytes.at(0)));
}

} // namespace

bool SimDevice::firmwareWordsMatchFlash() const
{
    const int size = m_image.size();
    if (m_flash.size() < 8 || size < 8)
        return false;
    // Stack pointer at size - 8, program start minus 1 at size - 4, each most significant byte first.
    return be32(m_image, size - 8) == le32(m_flash, 0) && be32(m_image, size - 4) == le32(m_flash, 4) - 1u;
}

void SimDevice::startUpdatedFirmware()
{
    if (m_flashAtEntry.isEmpty() || m_flash == m_flashAtEntry)
        return;
    if (!firmwareWordsMatchFlash()) {
        log(QStringLiteral("flash rewritten without its start words: no new firmware started"));
        return;
    }
    const int versionAt = int(eeprom__base::OffsetFirmwareVersion);
    const uint32_t size = uint32_t(m_image.size());
    const QByteArray keptVersion = m_versionAtEntry;
    const QByteArray after = m_config.firmwareAfterGiven
                                 ? QByteArray(reinterpret_cast<const char*>(m_config.firmwareAfter), 3)
                                 : keptVersion;
    const bool erased = m_image.left(int(size) - 128).count(char(0xFF)) == int(size) - 128;
    if (erased) {
        // As a device from the factory: its own fields, its settings' first values, no ID.
        QByteArray fresh(int(size), '\0');
        eeprom__base view(reinterpret_cast<unsigned char*>(fresh.data()), size);
        view.Set_ByteOnEEPROM(eeprom__base::OffsetTypeOfDevice, m_config.model.typeByte);
        view.Set_UInt16OnEEPROM(eeprom__base::OffsetModelId, m_config.model.modelId);
        view.Set_BaseSettings__Id(0xFFFF);
        view.Set_BaseSettings__MacAddress(reinterpret_cast<const unsigned char*>(m_config.mac.constData()));
        view.Set_ByteOnEEPROM(size - eeprom__base::FromEndHardwareVersion, m_config.hardware);
        view.Set_ByteOnEEPROM(size - eeprom__base::FromEndSubmodel, m_config.submodel);
        fresh.replace(versionAt, 3, after);
        SimFactorySettings::apply(m_config.model, &fresh);
        fresh.replace(int(size) - 8, 8, m_image.right(8)); // the start words of the new firmware
        m_image = fresh;
        log(QStringLiteral("started on an erased settings image: factory settings written"));
        reportFirmwareAfterUpdate(QStringLiteral("erased settings"));
        return;
    }
    if (m_image.mid(versionAt, 3) != keptVersion) {
        log(QStringLiteral("firmware %1 as the written settings image gives it")
                .arg(versionText(m_image.mid(versionAt, 3))));
        return;
    }
    m_image.replace(versionAt, 3, after);
    reportFirmwareAfterUpdate(QStringLiteral("flash rewritten"));
}

void SimDevice::reportFirmwareAfterUpdate(const QString& how)
{
    log(QStringLiteral("firmware %1 after the update (%2)")
            .arg(versionText(m_image.mid(int(eeprom__base::OffsetFirmwareVersion), 3)), how));
}
