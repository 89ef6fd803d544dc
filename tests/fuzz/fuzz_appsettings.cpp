// The program's "Settings.ini" (INI format, keys without a group) as the settings store reads it at
// start and whenever a value is asked for.
//
// Invariants: a file the INI reader cannot read is never replaced (not a byte changes); a file that
// holds the first-IP key with a value is not rewritten by the start; after the start every known key
// gives a value (the file's or its default), and the device-language index for new devices is one of
// "0" to "6"; the settings files' own INI reader (IniText) reads every key, value and error as
// QSettings does.
#include "fuzzsupport.h"

#include "common/appsettings.h"
#include "platform/initext.h"

#include <QDir>
#include <QSettings>

namespace {

const char* const kKeys[] = {APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES,
                             APP_SETTING__DEFAULT_GATEWAY_FOR_NEW_DEVICES,
                             APP_SETTING__DEFAULT_SUBNET_FOR_NEW_DEVICES,
                             APP_SETTING__DEFAULT_DNS1_FOR_NEW_DEVICES,
                             APP_SETTING__DEFAULT_DNS2_FOR_NEW_DEVICES,
                             APP_SETTING__DEFAULT_FIRST_ID_FOR_NEW_DEVICES,
                             APP_SETTING__DEFAULT_DESCR_FOR_NEW_DOOR_PANEL,
                             APP_SETTING__DEFAULT_DESCR_FOR_NEW_INTERCOM,
                             APP_SETTING__DEFAULT_DESCR_FOR_NEW_IO_MODULE,
                             APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES,
                             APP_SETTING__DEFAULT_RINGING_MAX_TIME_FOR_NEW_DEVICES,
                             APP_SETTING__DEFAULT_CALLING_MAX_TIME_FOR_NEW_DEVICES,
                             APP_SETTING__OFFLINE_WORKING_MODE_ENABLED,
                             APP_SETTING__ACCEPT_CONNECTIONS_FROM_DEVICES,
                             APP_SETTING__NETWORK_CARD_TO_USE_IDX,
                             APP_SETTING__LET_LUMAQ_WIZARD_DECIDE_NETWORK_CARD_TO_USE,
                             APP_SETTING__DEFAULT_FIRMWARE_TO_LOAD_PATH,
                             APP_SETTING__LAST_BACKUP_PATHNAME,
                             APP_SETTING__LAST_REPORT_PATHNAME,
                             APP_SETTING__DEFAULT_HTTP_PASSWORD};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureCoreApplication();
    // A folder of its own per input: the INI reader keeps what it read of a path.
    static int counter = 0;
    const QString folder = FuzzSupport::scratchFolder() + QStringLiteral("/settings%1").arg(counter++);
    QDir().mkpath(folder);
    qputenv("LUMAQ_PROGRAM_DIR", folder.toLocal8Bit());
    const QByteArray file(reinterpret_cast<const char*>(data), int(size));
    const QString path = folder + QStringLiteral("/Settings.ini");
    FuzzSupport::writeFile(path, file);

    // What the INI reader makes of the text, asked on a copy (the store's own reads stay first).
    const QString probe = folder + QStringLiteral("/probe.ini");
    FuzzSupport::writeFile(probe, file);
    QSettings::Status status;
    bool firstIpHeld;
    {
        QSettings reader(probe, QSettings::IniFormat);
        status = reader.status();
        firstIpHeld = !reader.value(QString::fromLatin1(APP_SETTING__DEFAULT_FIRST_IP_FOR_NEW_DEVICES))
                           .toString()
                           .isEmpty();
    }
    {
        // QSettings' verdict once it has read every section.
        // A file of its own: QSettings keeps what it parsed of a path, and tells an error only once.
        const QString whole = folder + QStringLiteral("/whole.ini");
        FuzzSupport::writeFile(whole, file);
        QSettings oracle(whole, QSettings::IniFormat);
        const QStringList keys = oracle.allKeys();
        const IniText text = IniText::parse(file);
        FUZZ_CHECK(text.allKeys() == keys, "the INI text holds other keys than QSettings reads");
        FUZZ_CHECK(text.malformed() == (oracle.status() == QSettings::FormatError),
                   "the INI text and QSettings disagree on the file's errors");
        for (const QString& key : keys) {
            if (key.isEmpty())
                continue; // QSettings gives no value for an empty key ("=v" read in [General])
            const QVariant ours = text.value(key);
            const QVariant theirs = oracle.value(key);
            if (theirs.type() == QVariant::String || theirs.type() == QVariant::StringList ||
                theirs.type() == QVariant::ByteArray || !theirs.isValid())
                FUZZ_CHECK(ours == theirs && ours.type() == theirs.type(),
                           QStringLiteral("the value of %1 differs from QSettings'").arg(key));
        }
    }
    AppSettings settings;
    if (status != QSettings::NoError)
        FUZZ_CHECK(FuzzSupport::readFile(path) == file, "a settings file the reader refused was rewritten");
    if (firstIpHeld)
        FUZZ_CHECK(FuzzSupport::readFile(path) == file, "a settings file in use was rewritten at the start");
    for (const char* key : kKeys) {
        const QString value = settings.GetValueOrDefault(QString::fromLatin1(key));
        if (status == QSettings::NoError)
            FUZZ_CHECK(!value.isNull(), QStringLiteral("no value for %1").arg(QLatin1String(key)));
    }
    const QString language =
        settings.GetValueOrDefault(QString::fromLatin1(APP_SETTING__DEFAULT_LANGUAGE_FOR_NEW_DEVICES));
    if (status == QSettings::NoError)
        FUZZ_CHECK(language.size() == 1 && language.at(0) >= QLatin1Char('0') &&
                       language.at(0) <= QLatin1Char('6'),
                   QStringLiteral("device language \"%1\"").arg(language));
    QDir(folder).removeRecursively();
    return 0;
}
