#include "settingsfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QHash>
#include <QMutex>
#include <QScopeGuard>

#include <unistd.h>

namespace {

// Every settings file begins with a section QSettings writes ("[General]" for keys without a group).
const FileSave::Kind kSettings{QByteArrayLiteral("["), FileSave::Rights::Program, 0};

// A read that found the file moved or replaced between the look and the open (a save of another
// process put its new file in place meanwhile) is tried again.
constexpr int kReadTries = 3;

QString translated(const char* text)
{
    return QCoreApplication::translate("FileSave", text);
}

// What each file last held, parsed: a read whose bytes are the same costs no parse.
struct Parsed
{
    QByteArray bytes;
    IniText text;
};

struct Shared
{
    QMutex mutex;
    QHash<QString, Parsed> parsed;
    // The last reason said of each file (counting for nothing, malformed) and of its last failed save:
    // not said again while it stays the same.
    QHash<QString, QString> saidOfFile;
    QHash<QString, QString> saidOfSave;
};

Shared& shared()
{
    static Shared s;
    return s;
}

void say(const QString& line)
{
    qDebug().noquote() << "SettingsFile:" << line;
}

// `line` said, unless it was the last said of `path` in `said`; an empty `line` forgets it.
void sayOnce(QHash<QString, QString> Shared::*said, const QString& path, const QString& line)
{
    Shared& s = shared();
    QMutexLocker locker(&s.mutex);
    QHash<QString, QString>& last = s.*said;
    if (line.isEmpty()) {
        last.remove(path);
        return;
    }
    QString& before = last[path];
    if (before == line)
        return;
    before = line;
    locker.unlock();
    say(line);
}

QString malformedSave(const QString& path)
{
    return translated(QT_TRANSLATE_NOOP("FileSave",
                                        "cannot write %1: what it holds cannot be read as settings, and it "
                                        "is left as it was"))
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

SettingsFile::SettingsFile(const QString& path) : m_path(path)
{
    load();
}

SettingsFile::SettingsFile(const QString& path, Unread) : m_path(path) {}

SettingsFile::~SettingsFile() = default;

bool SettingsFile::change(const QString& path, const std::function<void(IniText&)>& change, QString* problem)
{
    SettingsFile file(path, Unread{});
    return file.update(change, problem);
}

void SettingsFile::load()
{
    for (int i = 0; i < kReadTries; ++i) {
        m_found = FileSave::read(m_path, kSettings, &m_bytes, &m_problem);
        if (m_found != FileSave::Found::Unreadable)
            break;
    }
    {
        Shared& s = shared();
        QMutexLocker locker(&s.mutex);
        if (m_found == FileSave::Found::File) {
            auto it = s.parsed.find(m_path);
            if (it == s.parsed.end() || it->bytes != m_bytes) {
                it = s.parsed.insert(m_path, Parsed{m_bytes, IniText::parse(m_bytes)});
            }
            m_bytes = it->bytes; // shared, not copied
            m_text = it->text;
        } else {
            s.parsed.remove(m_path);
            m_text = IniText();
        }
    }
    switch (health()) {
    case Health::Fine:
        sayOnce(&Shared::saidOfFile, m_path, QString());
        break;
    case Health::Malformed:
        sayOnce(&Shared::saidOfFile, m_path, healthReason());
        break;
    case Health::Refused:
    case Health::Unreadable:
        sayOnce(&Shared::saidOfFile, m_path,
                QStringLiteral("%1 counts for nothing: %2").arg(QDir::toNativeSeparators(m_path), m_problem));
        break;
    }
}

FileSave::Kind SettingsFile::kind()
{
    return kSettings;
}

QSettings::Status SettingsFile::status() const
{
    if (!counts())
        return QSettings::AccessError;
    return m_text.malformed() ? QSettings::FormatError : QSettings::NoError;
}

SettingsFile::Health SettingsFile::health() const
{
    switch (m_found) {
    case FileSave::Found::Refused:
        return Health::Refused;
    case FileSave::Found::Unreadable:
        return Health::Unreadable;
    case FileSave::Found::File:
    case FileSave::Found::None:
        break;
    }
    return m_text.malformed() ? Health::Malformed : Health::Fine;
}

QString SettingsFile::healthReason() const
{
    switch (health()) {
    case Health::Fine:
        return QString();
    case Health::Malformed:
        return translated(QT_TRANSLATE_NOOP("FileSave", "what %1 holds cannot be read as settings (line %2)"))
            .arg(QDir::toNativeSeparators(m_path))
            .arg(m_text.badLine());
    case Health::Refused:
    case Health::Unreadable:
        break;
    }
    return m_problem;
}

SettingsFile::Health SettingsFile::check(const QString& path, QString* reason)
{
    const SettingsFile file(path);
    *reason = file.healthReason();
    return file.health();
}

QVariant SettingsFile::value(const QString& key) const
{
    return m_text.value(key);
}

bool SettingsFile::contains(const QString& key) const
{
    return m_text.contains(key);
}

QStringList SettingsFile::allKeys() const
{
    return m_text.allKeys();
}

void SettingsFile::setValue(const QString& key, const QVariant& value)
{
    if (!counts())
        return;
    m_text.setValue(key, value);
    m_changes.append({key, value});
}

bool SettingsFile::refuse(const QString& why, QString* problem)
{
    *problem = why;
    sayOnce(&Shared::saidOfSave, m_path, why);
    return false;
}

bool SettingsFile::save(QString* problem)
{
    // What counts for nothing is neither written through nor over.
    if (!counts())
        return refuse(m_problem, problem);
    if (m_text.malformed())
        return refuse(malformedSave(m_path), problem);
    if (m_changes.isEmpty())
        return true;
    const QVector<QPair<QString, QVariant>> changes = m_changes;
    const bool saved = update(
        [&changes](IniText& text) {
            for (const auto& change : changes)
                text.setValue(change.first, change.second);
        },
        problem);
    if (saved) {
        m_changes.clear();
    } else if (counts()) {
        // What this object shows keeps them, as it did before the save.
        for (const auto& change : changes)
            m_text.setValue(change.first, change.second);
    }
    return saved;
}

bool SettingsFile::update(const std::function<void(IniText&)>& change, QString* problem)
{
    if (!counts())
        return refuse(m_problem, problem);
    QString why;
    const int lock = FileSave::lock(m_path, kSettings, SaveWaitMs, &why);
    if (lock < 0) {
        // A file that cannot be read, or is refused, is the cause to name rather than its lock.
        load();
        return refuse(counts() ? why : m_problem, problem);
    }
    const auto release = qScopeGuard([lock] { ::close(lock); });
    // What the file holds now: another process may have changed it since it was read.
    load();
    if (!counts())
        return refuse(m_problem, problem);
    if (m_text.malformed())
        return refuse(malformedSave(m_path), problem);
    IniText edited = m_text;
    change(edited);
    const QByteArray bytes = edited.bytes();
    const bool same = m_found == FileSave::Found::File ? bytes == m_bytes : edited.allKeys().isEmpty();
    if (!same) {
        if (!FileSave::write(m_path, bytes, kSettings, &why)) {
            m_text = edited;
            return refuse(why, problem);
        }
        m_found = FileSave::Found::File;
        m_bytes = bytes;
        Shared& s = shared();
        QMutexLocker locker(&s.mutex);
        s.parsed.insert(m_path, Parsed{bytes, IniText::parse(bytes)});
        m_text = s.parsed.value(m_path).text;
    }
    sayOnce(&Shared::saidOfSave, m_path, QString());
    return true;
}
