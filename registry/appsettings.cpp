#include "appsettings.h"

#include "platform/programfolder.h"

#include <QSettings>
#include <QStringList>

namespace {

struct DefaultValue
{
    const char* key;
    const char* value;
};

// In the order in which they are written.
const DefaultValue kDefaults[] = {
    {APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES, "192.168.1.100"},
    {APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES, "192.168.1.1"},
    {APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES, "255.255.255.0"},
    {APP_SETTING__DEFAULT_DNS1_FOR_NEW_DEVICES, "8.8.8.8"},
    {APP_SETTING__DEFAULT_DNS2_FOR_NEW_DEVICES, "8.8.4.4"},
    {APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES, "100"},
    {APP_SETTING__DEFAULT_DESCR_FOR_NEW_DOOR_PANEL, "DP__"},
    {APP_SETTING__DEFAULT_DESCR_FOR_NEW_INTERCOM, "INT__"},
    {APP_SETTING__DEFAULT_DESCR_FOR_NEW_IO_MODULE, "MOD__"},
    {APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES, "0"},
    {APP_SETTING__DEFAULT_RINGING_MAX_TIME_FOR_NEW_DEVICES, "60"},
    {APP_SETTING__DEFAULT_CALLING_MAX_TIME_FOR_NEW_DEVICES, "60"},
    {APP_SETTING__OFFLINE_WORKING_MODE_ENABLED, "0"},
    {APP_SETTING__ACCEPT_CONNECTIONS_FROM_DEVICES, "1"},
    {APP_SETTING__NETWORK_CARD_TO_USE_IDX, "0"},
    {APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE, "1"},
    {APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH, "C:/"},
    {APP_SETTING__LAST_BACKUP_PATHNAME, "C:/"},
    {APP_SETTING__LAST_REPORT_PATHNAME, "C:/"},
    {APP_SETTING__DEFAULT_HTTP_PASSWORD, "kqzvtlem"},
};

// The device-language index handed to new devices must be one the devices know (0 to 6).
QString validatedLanguage(const QString& value)
{
    bool ok = false;
    const int index = value.toInt(&ok, 10);
    if (!ok || index < 0 || index > 6)
        return QStringLiteral("0");
    return QString::number(index);
}

} // namespace

AppSettings::AppSettings()
{
    if (GetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES)).isEmpty())
        WriteDefaultValues();
}

QString AppSettings::filePath()
{
    return ProgramFolder::filePath(QStringLiteral("Settings.ini"));
}

QString AppSettings::GetValue(const QString& key) const
{
    QSettings settings(filePath(), QSettings::IniFormat);
    const QVariant value = settings.value(key);
    // A hand-edited value with a comma comes back from the INI reader as a list.
    QString text =
        value.type() == QVariant::StringList ? value.toStringList().join(QLatin1Char(',')) : value.toString();
    if (key == QLatin1String(APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES) && value.isValid())
        text = validatedLanguage(text);
    return text;
}

QString AppSettings::GetValueOrDefault(const QString& key) const
{
    if (QSettings(filePath(), QSettings::IniFormat).contains(key))
        return GetValue(key);
    for (const DefaultValue& d : kDefaults) {
        if (key == QLatin1String(d.key))
            return QString::fromLatin1(d.value);
    }
    return QString();
}

void AppSettings::SetValue(const QString& key, const QString& value)
{
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
}

void AppSettings::WriteDefaultValues()
{
    for (const DefaultValue& d : kDefaults)
        SetValue(QString::fromLatin1(d.key), QString::fromLatin1(d.value));
}
