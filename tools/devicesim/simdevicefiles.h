#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// The setting files of one simulated device, kept as plain files in one folder (the folder that the
// 8116/8117 FTP peer serves, so the device protocol and FTP see the same files), and the open
// handles of the device protocol's file commands.
class SimDeviceFiles
{
public:
    void setFolder(const QString& folder) { m_folder = folder; }
    QString folder() const { return m_folder; }

    // Names a device's file system takes: 1 to 127 characters, no control character, no path
    // separator, not "." or "..".
    static bool isValidName(const QString& name);
    // A setting file as the device holds it: 160-byte header (name from byte 8, data length at byte
    // 140), zeroed data, 11-byte trailer.
    static QByteArray emptyFile(const QString& name, int dataSize);

    // Writes the model's files anew (empty), then the given ones over them.
    bool createDefaults(const QStringList& names, const QHash<QString, QByteArray>& given, QString* error);

    bool exists(const QString& name) const;
    QByteArray read(const QString& name, bool* ok = nullptr) const;
    bool write(const QString& name, const QByteArray& content);
    bool remove(const QString& name);
    // Model files first, in the model's order, then any other file of the folder by name.
    QStringList list(const QStringList& modelOrder) const;
    // The 160 header bytes of a file as the file list gives them.
    QByteArray header(const QString& name) const;

    // Handles of the device protocol (16-bit, never 0).
    unsigned short open(const QString& name, uint32_t* length);
    bool isOpen(unsigned short handle) const { return m_handles.contains(handle); }
    QString handleName(unsigned short handle) const { return m_handles.value(handle).name; }
    QByteArray& pending(unsigned short handle) { return m_handles[handle].pending; }
    void close(unsigned short handle) { m_handles.remove(handle); }
    void closeAll() { m_handles.clear(); }

private:
    struct Handle
    {
        QString name;
        QByteArray pending; // the file's bytes as the chunks written so far leave them
    };
    QString path(const QString& name) const;

    QString m_folder;
    QHash<unsigned short, Handle> m_handles;
    unsigned short m_nextHandle = 1;
};
