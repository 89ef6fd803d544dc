#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QSettings;

// The font-scale factors of the PDF report, kept by the user in "setting_pdf.ini" in the
// application-data folder: four groups FONT_BIG, FONT_MEDIUM, FONT_SMALL, FONT_MORE_SMALL, each
// with one entry "value". Made with its defaults on first use; a missing or empty factor gets its
// default back. Factors are texts here; the report turns them into sizes.
class ReportSettings : public QObject
{
    Q_OBJECT
public:
    ReportSettings();
    ~ReportSettings() override;

    QString GetValue(QString key);
    void SetValue(QString key, QString value);
    void WriteDefaultValues();
    void CreateSettingsFolder();

    QString path() const { return m_path; }
    // The default factor of a key, or an empty text for another key.
    static QString defaultValue(const QString& key);

private:
    std::unique_ptr<QSettings> m_settings;
    QString m_path;
};
