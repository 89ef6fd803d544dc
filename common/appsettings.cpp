#include "appsettings.h"

#include "platform/programfolder.h"
#include "platform/settingsfile.h"

#include <QDir>
#include <QStringList>

namespace {

struct DefaultValue
{
    const char* key;
    const char* value; // nullptr: the user's home folder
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
    // Folders last used in the file pickers: a drive root on the original platform, the home folder
    // here.
    {APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH, nullptr},
    {APP_SETTING__LAST_BACKUP_PATHNAME, nullptr},
    {APP_SETTING__LAST_REPORT_PATHNAME, nullptr},
    {APP_SETTING__DEFAULT_HTTP_PASSWORD, "kqzvtlem"},
    // The cloud service: no address is built in, so an installer finds the keys here to fill in.
    {APP_SETTING__NORVA_CLOUD_SERVICE_HOST, ""},
    {APP_SETTING__INTERNET_CHECK_URL, ""},
    {APP_SETTING__PRODUCT_LIST_PATH, "/wizard-installer-products"},
    {APP_SETTING__NORVA_CLOUD_TEST_SERVER_HOST, ""},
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

QString defaultText(const DefaultValue& d)
{
    return d.value ? QString::fromLatin1(d.value) : QDir::homePath();
}

// The value of `key` as the store gives it.
QString valueOf(const SettingsFile& file, const QString& key)
{
    const QVariant value = file.value(key);
    // A hand-edited value with a comma comes back from the INI reader as a list.
    QString text =
        value.type() == QVariant::StringList ? value.toStringList().join(QLatin1Char(',')) : value.toString();
    if (key == QLatin1String(APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES) && value.isValid())
        text = validatedLanguage(text);
    return text;
}

QString defaultOf(const QString& key)
{
    for (const DefaultValue& d : kDefaults) {
        if (key == QLatin1String(d.key))
            return defaultText(d);
    }
    return QString();
}

void setDefaults(IniText& text)
{
    for (const DefaultValue& d : kDefaults)
        text.setValue(QString::fromLatin1(d.key), defaultText(d));
}

bool firstIpMissing(const IniText& text)
{
    const QVariant value = text.value(QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES));
    return value.type() == QVariant::StringList ? value.toStringList().isEmpty() : value.toString().isEmpty();
}

} // namespace

AppSettings::AppSettings()
{
    // A file that cannot be read, holds a line that cannot be read or is too long to be read, is never
    // replaced by the defaults, nor one that counts for nothing.
    SettingsFile file(filePath());
    const SettingsFile::State state = file.state();
    if ((state == SettingsFile::State::Sound || state == SettingsFile::State::Missing) &&
        valueOf(file, QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES)).isEmpty()) {
        // Decided again on what the file holds under the lock: another program may have written them.
        file.update(
            [](IniText& text) {
                if (firstIpMissing(text))
                    setDefaults(text);
            },
            &m_problem);
    }
}

QString AppSettings::filePath()
{
    return ProgramFolder::filePath(QStringLiteral("Settings.ini"));
}

QString AppSettings::GetValue(const QString& key) const
{
    const SettingsFile file(filePath());
    // A readable file's keys as they stand (a key it lacks reads empty); of any other file, what it
    // holds readably, else the key's default.
    if (file.state() == SettingsFile::State::Sound)
        return valueOf(file, key);
    if (file.contains(key))
        return valueOf(file, key);
    return defaultOf(key);
}

QString AppSettings::GetValueOrDefault(const QString& key) const
{
    const SettingsFile file(filePath());
    if (file.contains(key))
        return valueOf(file, key);
    return defaultOf(key);
}

bool AppSettings::SetValue(const QString& key, const QString& value)
{
    return SettingsFile::change(
        filePath(), [&key, &value](IniText& text) { text.setValue(key, value); }, &m_problem);
}

bool AppSettings::WriteDefaultValues()
{
    return SettingsFile::change(filePath(), setDefaults, &m_problem);
}
