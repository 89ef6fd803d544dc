/*
 * Keeps a device's files as plain files in one folder and hands out numbered handles to copies of
 * their content held in memory. Reads, writes, removals and opens check the name before they touch
 * the disk, so a name cannot lead out of the folder. Building a path checks nothing by itself, so
 * new code that takes a name must make that check first.
 */
#include "simdevicefiles.h"

#include "simmodels.h"

#include <QDir>
#include <QFile>

#include <cstdio>

bool SimDeviceFiles::isValidName(const QString& name)
{
    if (name.isEmpty() || name.size() > 127 || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return false;
    }
    return true;
}

// Header, zeroed data, trailer: "TZFS" at 0, the name at 8, the data length at 140 with its low
// byte first, "TZND" where the trailer starts. A dataSize of 300 (0x12C) is stored as 2C 01 00 00.
QByteArray SimDeviceFiles::emptyFile(const QString& name, int dataSize)
{
    QByteArray file(SimModel::FileHeaderSize + dataSize + SimModel::FileTrailerSize, '\0');
    file.replace(0, 4, "TZFS");
    const QByteArray n = name.toLatin1().left(127);
    file.replace(8, n.size(), n);
    for (int i = 0; i < 4; ++i)
        file[140 + i] = char(uint8_t(uint32_t(dataSize) >> (8 * i)));
    file.replace(file.size() - SimModel::FileTrailerSize, 4, "TZND");
    return file;
}

QString SimDeviceFiles::path(const QString& name) const
{
    return QDir(m_folder).filePath(name);
}

bool SimDeviceFiles::createDefaults(const QStringList& names, const QHash<QString, QByteArray>& given,
                                    QString* error)
{
    if (!QDir().mkpath(m_folder)) {
        *error = QStringLiteral("cannot create %1").arg(m_folder);
        return false;
    }
    for (const QString& name : names) {
        if (!write(name, emptyFile(name, SimModel::fileDataSize(name)))) {
            *error = QStringLiteral("cannot write %1").arg(path(name));
            return false;
        }
    }
    // Given files come after the blank ones, so a given file replaces the default of the same
    // name.
    for (auto it = given.constBegin(); it != given.constEnd(); ++it) {
        if (!isValidName(it.key()) || !write(it.key(), it.value())) {
            *error = QStringLiteral("cannot write the given file %1").arg(it.key());
            return false;
        }
    }
    return true;
}

bool SimDeviceFiles::exists(const QString& name) const
{
    return isValidName(name) && QFile::exists(path(name));
}

QByteArray SimDeviceFiles::read(const QString& name, bool* ok) const
{
    QFile f(path(name));
    // The name is checked before the open, and `ok` tells an empty file from one that could not be
    // read.
    const bool opened = isValidName(name) && f.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? f.readAll() : QByteArray();
}

bool SimDeviceFiles::write(const QString& name, const QByteArray& content)
{
    if (!isValidName(name))
        return false;
    // Whole or not at all for a reader, but without a sync to disk: a factory reset rewrites every
    // file, and a simulated site must not stall its other devices meanwhile.
    const QString target = path(name);
    const QString temporary = target + QStringLiteral(".writing");
    QFile f(temporary);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size()) {
        f.remove();
        return false;
    }
    // Closing flushes the buffered bytes, so they are in the file before it takes the target's
    // name.
    f.close();
    // On POSIX, std::rename replaces an existing target in one step; QFile::rename would refuse
    // it.
    return std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0;
}

bool SimDeviceFiles::remove(const QString& name)
{
    return isValidName(name) && QFile::remove(path(name));
}

QStringList SimDeviceFiles::list(const QStringList& modelOrder) const
{
    QStringList out;
    for (const QString& name : modelOrder) {
        if (exists(name))
            out << name;
    }
    // Files outside the model's list follow it, sorted by name.
    QStringList others = QDir(m_folder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : others) {
        if (!out.contains(name) && isValidName(name))
            out << name;
    }
    return out;
}

QByteArray SimDeviceFiles::header(const QString& name) const
{
    QByteArray h = read(name).left(SimModel::FileHeaderSize);
    // A missing file reads as empty and also lands here, with length 0.
    if (h.size() < SimModel::FileHeaderSize) {
        // A file that is not a setting file (an uploaded package): a header made for it.
        const QByteArray all = read(name);
        h = emptyFile(name, 0).left(SimModel::FileHeaderSize);
        for (int i = 0; i < 4; ++i)
            h[140 + i] = char(uint8_t(uint32_t(all.size()) >> (8 * i)));
    }
    return h;
}

// Returns 0 on failure, leaving `length` untouched. The handle keeps the content read now, so a
// later write to the file does not change it.
unsigned short SimDeviceFiles::open(const QString& name, uint32_t* length)
{
    bool ok = false;
    const QByteArray content = read(name, &ok);
    if (!ok)
        return 0;
    const unsigned short handle = m_nextHandle;
    // After 65535 comes 1, as 0 means failure.
    m_nextHandle = static_cast<unsigned short>(m_nextHandle == 0xFFFF ? 1 : m_nextHandle + 1);
    m_handles.insert(handle, Handle{name, content});
    *length = uint32_t(content.size());
    return handle;
}
