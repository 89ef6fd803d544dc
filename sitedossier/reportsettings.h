#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

class SettingsFile;

// The font-scale factors of the PDF report, kept by the user in "setting_pdf.ini" in the
// application-data folder: four groups FONT_BIG, FONT_MEDIUM, FONT_SMALL, FONT_MORE_SMALL, each
// with one entry "value". Made with its defaults on first use; a missing or empty factor gets its
// default back. Factors are texts here; the report turns them into sizes. The file and its folder
// are the program's own, read and written through its one writer (SettingsFile): a file that counts
// for nothing (another user's link or file at the name in a folder that another user can change, a
// file with more than one name there, one longer than any settings file) leaves every factor its
// default and is never written. Reading takes no lock: only a factor to be given its default back
// waits (boundedly) for another program's save.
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
    // What the file holds, as the reads see it.
    void keep(const SettingsFile& file);

    QString m_path;
    bool m_counts = true;
    QMap<QString, QVariant> m_values;
};
