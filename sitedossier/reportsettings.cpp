#include "reportsettings.h"

#include "sitedossier.h"

#include "platform/settingsfile.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

struct FontFactor
{
    const char* key;
    const char* value;
};

constexpr FontFactor Defaults[] = {
    {"FONT_BIG", "2.12"},
    {"FONT_MEDIUM", "0.682"},
    {"FONT_SMALL", "0.55"},
    {"FONT_MORE_SMALL", "0.48"},
};

const QString FileName = QStringLiteral("/setting_pdf.ini");

QString entry(const QString& key)
{
    return key + QStringLiteral("/value");
}

} // namespace

ReportSettings::ReportSettings() : m_path(SiteDossier::ApplicationDataFolder() + FileName)
{
    qDebug().noquote() << "  --->   Application settings path: " + m_path;
    CreateSettingsFolder();
    SettingsFile file(m_path);
    if (file.state() == SettingsFile::State::Sound || file.state() == SettingsFile::State::Malformed)
        qDebug() << "File ini report trovato!";
    else if (file.state() == SettingsFile::State::Missing)
        qDebug() << "File ini report non trovato!";
    // A file that counts for nothing keeps the defaults (the settings file said why).
    m_counts = file.counts();
    if (!m_counts)
        return;
    keep(file);
    // A read takes no lock; only a missing or empty factor is given its default back, decided on what
    // the file holds under the lock (a wait for another's save bounded and said by the settings file;
    // meanwhile the factor's default holds).
    auto missing = [&file] {
        for (const FontFactor& f : Defaults) {
            const QVariant value = file.value(entry(QString::fromLatin1(f.key)));
            if (!value.isValid() || !value.canConvert<QString>() || value.toString().isEmpty())
                return true;
        }
        return false;
    };
    if (file.state() == SettingsFile::State::Malformed || !missing())
        return;
    QString problem;
    file.update(
        [](IniText& text) {
            for (const FontFactor& f : Defaults) {
                const QString key = entry(QString::fromLatin1(f.key));
                const QVariant value = text.value(key);
                if (!value.isValid() || !value.canConvert<QString>() || value.toString().isEmpty())
                    text.setValue(key, QString::fromLatin1(f.value));
            }
        },
        &problem);
    keep(file);
}

ReportSettings::~ReportSettings() = default;

void ReportSettings::keep(const SettingsFile& file)
{
    m_values.clear();
    for (const QString& key : file.allKeys())
        m_values.insert(key, file.value(key));
}

QString ReportSettings::GetValue(QString key)
{
    if (!m_counts)
        return defaultValue(key);
    // A factor the file could not be given back (its save refused) keeps its default meanwhile.
    const QVariant value = m_values.value(entry(key));
    if (!value.isValid() || !value.canConvert<QString>() || value.toString().isEmpty())
        return defaultValue(key);
    return value.toString();
}

void ReportSettings::SetValue(QString key, QString value)
{
    if (!m_counts)
        return;
    SettingsFile file(m_path);
    file.setValue(entry(key), value);
    QString problem;
    file.save(&problem);
    m_counts = file.counts();
    keep(file);
}

void ReportSettings::WriteDefaultValues()
{
    if (!m_counts)
        return;
    SettingsFile file(m_path);
    QString problem;
    file.update(
        [](IniText& text) {
            for (const FontFactor& f : Defaults)
                text.setValue(entry(QString::fromLatin1(f.key)), QString::fromLatin1(f.value));
        },
        &problem);
    m_counts = file.counts();
    keep(file);
}

void ReportSettings::CreateSettingsFolder()
{
    QString folder = m_path;
    folder.chop(FileName.size());
    if (QFileInfo(folder).isDir())
        return;
    // Made name by name: never through a link or in a place another user put on the way.
    QString problem;
    if (FileSave::makeFolder(folder, SettingsFile::kind(), &problem))
        qDebug().noquote() << "  --->   Applications directory created: " + folder;
    else
        qWarning().noquote() << "Couldn't create dir. " + folder + QStringLiteral(": ") + problem;
}

QString ReportSettings::defaultValue(const QString& key)
{
    for (const FontFactor& f : Defaults) {
        if (key == QLatin1String(f.key))
            return QString::fromLatin1(f.value);
    }
    return QString();
}
