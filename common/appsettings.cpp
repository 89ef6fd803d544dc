#include "appsettings.h"

#include "platform/programfolder.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStringList>

#include <memory>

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

// The INI reader reports a file's format error only to the settings object that parsed it; later
// objects share that parse while the file is unchanged and report none. The verdict is kept here
// for the file as it was parsed (size and time), for every store of the run.
struct Unreadable
{
    QString path;
    qint64 size = -1;
    QDateTime modified;
};

QMutex& unreadableMutex()
{
    static QMutex mutex;
    return mutex;
}

Unreadable& unreadable()
{
    static Unreadable file;
    return file;
}

std::unique_ptr<QSettings> openSettings(const QString& path)
{
    auto settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    if (settings->status() == QSettings::FormatError) {
        const QFileInfo info(path);
        QMutexLocker lock(&unreadableMutex());
        unreadable() = Unreadable{path, info.size(), info.lastModified()};
    }
    return settings;
}

bool isUnreadable(const QString& path)
{
    const QFileInfo info(path);
    QMutexLocker lock(&unreadableMutex());
    const Unreadable& u = unreadable();
    return u.path == path && u.size == info.size() && u.modified == info.lastModified();
}

} // namespace

AppSettings::AppSettings()
{
    // A file that cannot be read is never replaced by the defaults.
    const std::unique_ptr<QSettings> settings = openSettings(filePath());
    if (settings->status() == QSettings::NoError && !isUnreadable(filePath()) &&
        GetValue(QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES)).isEmpty())
        WriteDefaultValues();
}

QString AppSettings::filePath()
{
    return ProgramFolder::filePath(QStringLiteral("Settings.ini"));
}

QString AppSettings::GetValue(const QString& key) const
{
    const QVariant value = openSettings(filePath())->value(key);
    // A hand-edited value with a comma comes back from the INI reader as a list.
    QString text =
        value.type() == QVariant::StringList ? value.toStringList().join(QLatin1Char(',')) : value.toString();
    if (key == QLatin1String(APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES) && value.isValid())
        text = validatedLanguage(text);
    return text;
}

QString AppSettings::GetValueOrDefault(const QString& key) const
{
    if (openSettings(filePath())->contains(key))
        return GetValue(key);
    for (const DefaultValue& d : kDefaults) {
        if (key == QLatin1String(d.key))
            return defaultText(d);
    }
    return QString();
}

bool AppSettings::SetValue(const QString& key, const QString& value)
{
    const std::unique_ptr<QSettings> settings = openSettings(filePath());
    settings->setValue(key, value);
    settings->sync();
    return settings->status() == QSettings::NoError;
}

bool AppSettings::WriteDefaultValues()
{
    bool saved = true;
    for (const DefaultValue& d : kDefaults)
        saved = SetValue(QString::fromLatin1(d.key), defaultText(d)) && saved;
    return saved;
}
