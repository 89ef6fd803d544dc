#include "update_device_procedure.h"

#include "versioncompare.h"

Update_Device_Procedure::Update_Device_Procedure() : QObject(nullptr) {}

void Update_Device_Procedure::SetInstructions(const QByteArray& text)
{
    m_text = text;
}

QString Update_Device_Procedure::GetValue(const QString& key) const
{
    const QList<QByteArray> lines = m_text.split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        const int eq = line.indexOf('=');
        const int semi = line.indexOf(';');
        if (eq < 0 || semi < 0)
            continue;
        if (QString::fromLatin1(line.left(eq)) != key)
            continue;
        const QByteArray value = semi > eq ? line.mid(eq + 1, semi - eq - 1) : line.mid(eq + 1);
        return QString::fromLatin1(value);
    }
    return QString();
}

quint32 Update_Device_Procedure::GetNumber(const QString& key) const
{
    return GetValue(key).toUInt(nullptr, 10);
}

quint32 Update_Device_Procedure::GetPackageVersion() const
{
    return GetNumber(QStringLiteral("PACKAGE_VERSION"));
}

QString Update_Device_Procedure::GetNorvaFirmwareUpdateMinVersion() const
{
    return GetValue(QStringLiteral("NORVA_FIRMWARE_UPDATE_MIN_VERSION"));
}

quint32 Update_Device_Procedure::GetDeviceBootloaderId() const
{
    return GetNumber(QStringLiteral("DEVICE_BOOTLOADER_ID"));
}

quint32 Update_Device_Procedure::GetDeviceModelId() const
{
    return GetNumber(QStringLiteral("DEVICE_MODEL_ID"));
}

quint32 Update_Device_Procedure::GetDeviceHwMinVersion() const
{
    return GetNumber(QStringLiteral("DEVICE_HW_MIN_VERSION"));
}

bool Update_Device_Procedure::IsUpdateDeviceFlash() const
{
    return GetValue(QStringLiteral("UPDATE_DEVICE_FLASH")) == QLatin1String("1");
}

QString Update_Device_Procedure::GetFlashFileName() const
{
    return GetValue(QStringLiteral("FLASH_FILE_NAME"));
}

bool Update_Device_Procedure::IsForceEepromEraseAndInit() const
{
    return GetValue(QStringLiteral("FORCE_EEPROM_ERASE_AND_INIT")) == QLatin1String("1");
}

bool Update_Device_Procedure::IsForceEepromErase() const
{
    return GetValue(QStringLiteral("FORCE_EEPROM_ERASE")) == QLatin1String("1");
}

QString Update_Device_Procedure::GetEepromFileName() const
{
    return GetValue(QStringLiteral("EEPROM_FILE_NAME"));
}

bool Update_Device_Procedure::IsQspiUpdateNeeded(const QString& deviceVersion) const
{
    const QString threshold = GetValue(QStringLiteral("UPDATE_QSPI_IF_FW_VER_ON_DEVICE_IS_MINOR_THAN_VER"));
    return CompareVersions(deviceVersion, threshold, false) < 0;
}

bool Update_Device_Procedure::IsQspiUpdateVersionZero() const
{
    return GetValue(QStringLiteral("UPDATE_QSPI_IF_FW_VER_ON_DEVICE_IS_MINOR_THAN_VER")) ==
           QLatin1String("0.0.0");
}

bool Update_Device_Procedure::IsQspiEraseAndInitNeeded(const QString& deviceVersion) const
{
    if (GetValue(QStringLiteral("FORCE_QSPI_ERASE_AND_INIT")) == QLatin1String("1"))
        return true;
    const QString threshold =
        GetValue(QStringLiteral("ERASE_AND_INIT_QSPI_IF_FW_VER_ON_DEVICE_IS_MINOR_THAN_VER"));
    if (threshold.isEmpty() || threshold == QLatin1String("0.0.0") || threshold == QLatin1String("0"))
        return false;
    return CompareVersions(deviceVersion, threshold, false) < 0;
}

QString Update_Device_Procedure::GetQspiFileName() const
{
    return GetValue(QStringLiteral("QSPI_FILE_NAME"));
}
