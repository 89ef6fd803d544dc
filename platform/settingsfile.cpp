#include "settingsfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRecursiveMutex>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Every settings file begins with a section QSettings writes ("[General]" for keys without a group).
const FileSave::Kind kSettings{QByteArrayLiteral("["), FileSave::Rights::Program, 0};

QRecursiveMutex& settingsMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}

// The last reason said of each file that counts for nothing (under the mutex): each read does not say
// it again while nothing changes.
QHash<QString, QString>& lastSaid()
{
    static QHash<QString, QString> said;
    return said;
}

QString translated(const char* text)
{
    return QCoreApplication::translate("FileSave", text);
}

} // namespace

struct SettingsFile::Lock
{
    Lock() { settingsMutex().lock(); }
    ~Lock() { settingsMutex().unlock(); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
};

// A new folder of the running user's, mode 0700 from the start (mkdtemp), and all it holds removed with it.
struct SettingsFile::PrivateFolder
{
    QString path;
    ~PrivateFolder()
    {
        if (!path.isEmpty())
            QDir(path).removeRecursively();
    }
};

SettingsFile::SettingsFile(const QString& path) : m_lock(std::make_unique<Lock>()), m_path(path)
{
    m_found = FileSave::read(m_path, kSettings, &m_bytes, &m_problem);
    QByteArray folder = QFile::encodeName(QDir::tempPath() + QStringLiteral("/lumaq-settings-XXXXXX"));
    if (::mkdtemp(folder.data()) == nullptr) {
        const int error = errno;
        if (counts()) {
            m_bytes.clear();
            m_found = FileSave::Found::Unreadable;
            m_problem = translated(QT_TRANSLATE_NOOP("FileSave", "cannot read %1: %2"))
                            .arg(QDir::toNativeSeparators(m_path), qt_error_string(error));
        }
    } else {
        m_folder = std::make_unique<PrivateFolder>();
        m_folder->path = QFile::decodeName(folder);
        m_copy = m_folder->path + QStringLiteral("/settings.ini");
        if (m_found == FileSave::Found::File) {
            // Made new, never through anything else at the name.
            const QByteArray copy = QFile::encodeName(m_copy);
            const int fd =
                ::open(copy.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            QFile file;
            const bool copied = fd >= 0 &&
                                file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) &&
                                file.write(m_bytes) == m_bytes.size() && file.flush();
            if (!copied) {
                const int error = fd < 0 ? errno : EIO;
                if (fd >= 0 && !file.isOpen())
                    ::close(fd);
                // No part of it is read either.
                if (fd >= 0)
                    ::unlink(copy.constData());
                m_bytes.clear();
                m_found = FileSave::Found::Unreadable;
                m_problem = translated(QT_TRANSLATE_NOOP("FileSave", "cannot read %1: %2"))
                                .arg(QDir::toNativeSeparators(m_path), qt_error_string(error));
            }
        }
        // On a copy of what counts only: nothing another user put there is read.
        m_settings = std::make_unique<QSettings>(m_copy, QSettings::IniFormat);
    }
    if (counts()) {
        lastSaid().remove(m_path);
    } else {
        QString& last = lastSaid()[m_path];
        if (last != m_problem) {
            last = m_problem;
            say(QStringLiteral("%1 counts for nothing: %2").arg(QDir::toNativeSeparators(m_path), m_problem));
        }
    }
}

SettingsFile::~SettingsFile() = default;

FileSave::Kind SettingsFile::kind()
{
    return kSettings;
}

void SettingsFile::say(const QString& line)
{
    qDebug().noquote() << "SettingsFile:" << line;
}

QSettings::Status SettingsFile::status() const
{
    return m_settings ? m_settings->status() : QSettings::AccessError;
}

QVariant SettingsFile::value(const QString& key) const
{
    return m_settings ? m_settings->value(key) : QVariant();
}

bool SettingsFile::contains(const QString& key) const
{
    return m_settings && m_settings->contains(key);
}

QStringList SettingsFile::allKeys() const
{
    return m_settings ? m_settings->allKeys() : QStringList();
}

void SettingsFile::setValue(const QString& key, const QVariant& value)
{
    if (m_settings)
        m_settings->setValue(key, value);
}

bool SettingsFile::save(QString* problem)
{
    // What counts for nothing is neither written through nor over.
    if (!counts() || !m_settings) {
        *problem = m_problem;
        say(*problem);
        return false;
    }
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
        *problem = translated(QT_TRANSLATE_NOOP("FileSave",
                                                "cannot write %1: what it holds cannot be read as settings, "
                                                "and it is left as it was"))
                       .arg(QDir::toNativeSeparators(m_path));
        say(*problem);
        return false;
    }
    QFile copy(m_copy);
    if (!copy.exists())
        return true; // nothing was ever set in a file that is not there
    if (!copy.open(QIODevice::ReadOnly)) {
        *problem = translated(QT_TRANSLATE_NOOP("FileSave", "cannot write %1: %2"))
                       .arg(QDir::toNativeSeparators(m_path), copy.errorString());
        say(*problem);
        return false;
    }
    const QByteArray bytes = copy.readAll();
    if (copy.error() != QFileDevice::NoError) {
        *problem = translated(QT_TRANSLATE_NOOP("FileSave", "cannot write %1: %2"))
                       .arg(QDir::toNativeSeparators(m_path), copy.errorString());
        say(*problem);
        return false;
    }
    if (m_found == FileSave::Found::File && bytes == m_bytes)
        return true;
    if (!FileSave::write(m_path, bytes, kSettings, problem)) {
        say(*problem);
        return false;
    }
    m_bytes = bytes;
    m_found = FileSave::Found::File;
    return true;
}
