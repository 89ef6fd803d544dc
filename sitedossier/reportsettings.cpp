#include "reportsettings.h"

#include "sitedossier.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSettings>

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

} // namespace

ReportSettings::ReportSettings()
    : m_path(SiteDossier::ApplicationDataFolder() + FileName)
{
    const bool existed = QFile::exists(m_path);
    m_settings = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
    qDebug().noquote() << "  --->   Application settings path: " + m_path;
    CreateSettingsFolder();
    if (existed) {
        qDebug() << "File ini report trovato!";
    } else {
        qDebug() << "File ini report non trovato!";
        WriteDefaultValues();
    }
    for (const FontFactor& f : Defaults) {
        const QString key = QString::fromLatin1(f.key);
        if (GetValue(key).isEmpty())
            SetValue(key, QString::fromLatin1(f.value));
    }
    m_settings->sync();
}

ReportSettings::~ReportSettings() = default;

QString ReportSettings::GetValue(QString key)
{
    const QVariant value = m_settings->value(key + QStringLiteral("/value"));
    if (!value.isValid() || !value.canConvert<QString>())
        return QString();
    return value.toString();
}

void ReportSettings::SetValue(QString key, QString value)
{
    m_settings->beginGroup(key);
    m_settings->setValue(QStringLiteral("value"), value);
    m_settings->endGroup();
}

void ReportSettings::WriteDefaultValues()
{
    for (const FontFactor& f : Defaults)
        SetValue(QString::fromLatin1(f.key), QString::fromLatin1(f.value));
}

void ReportSettings::CreateSettingsFolder()
{
    QString folder = m_path;
    folder.chop(FileName.size());
    if (QDir(folder).exists())
        return;
    if (QDir().mkpath(folder))
        qDebug().noquote() << "  --->   Applications directory created: " + folder;
    else
        qWarning().noquote() << "Couldn't create dir. " + folder;
}

QString ReportSettings::defaultValue(const QString& key)
{
    for (const FontFactor& f : Defaults) {
        if (key == QLatin1String(f.key))
            return QString::fromLatin1(f.value);
    }
    return QString();
}
