#include "settingsfile.h"

#include "platform/userfilerights.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QScopeGuard>

#include <ctime>
#include <sys/stat.h>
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

// What the last full read of a file found.
struct Read
{
    QByteArray reader; // who read it: the walk and its rights depend on it
    struct stat status
    {
    };                    // of the file read
    bool looked = false;  // status holds the file read
    bool settled = false; // its times older than the read: any change since gives it others
    SettingsFile::State state = SettingsFile::State::Missing;
    QString reason;
    QByteArray bytes;
    IniText text;
};

struct Shared
{
    QMutex mutex;
    QHash<QString, Read> files;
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

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString unwritten(SettingsFile::State state, const QString& path)
{
    if (state == SettingsFile::State::TooLarge)
        return translated(QT_TRANSLATE_NOOP("FileSave",
                                            "cannot write %1: it is longer than a settings file can be, and "
                                            "it is left as it was"))
            .arg(shown(path));
    return translated(QT_TRANSLATE_NOOP("FileSave",
                                        "cannot write %1: what it holds cannot be read as settings, and it "
                                        "is left as it was"))
        .arg(shown(path));
}

// Who reads: the thread's file-system user and what decides the sudo user, whose folders count and
// whose rights the walk may take.
QByteArray reader()
{
    return QByteArray::number(UserFileRights::fileUid()) + ' ' + UserFileRights::invokerVariables();
}

bool sameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool before(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The name reaches the file that was read, as it was then.
bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && a.st_mode == b.st_mode &&
           a.st_uid == b.st_uid && a.st_nlink == b.st_nlink && sameTime(a.st_mtim, b.st_mtim) &&
           sameTime(a.st_ctim, b.st_ctim);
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

bool SettingsFile::cached()
{
    Shared& s = shared();
    const QByteArray who = reader();
    struct stat now
    {
    };
    if (::stat(QFile::encodeName(m_path).constData(), &now) != 0)
        return false;
    QMutexLocker locker(&s.mutex);
    const auto it = s.files.constFind(m_path);
    if (it == s.files.constEnd() || !it->settled || it->reader != who || !sameFile(it->status, now))
        return false;
    // What was said of it then still holds.
    m_state = it->state;
    m_reason = it->reason;
    m_bytes = it->bytes;
    m_text = it->text;
    return true;
}

struct timespec SettingsFile::now()
{
    struct timespec start
    {
    };
    ::clock_gettime(CLOCK_REALTIME_COARSE, &start);
    return start;
}

void SettingsFile::load()
{
    if (cached())
        return;
    const struct timespec start = now();
    QByteArray bytes;
    QString problem;
    struct stat status
    {
    };
    FileSave::Found found = FileSave::Found::None;
    for (int i = 0; i < kReadTries; ++i) {
        found = FileSave::read(m_path, kSettings, MaxBytes, &bytes, &problem, &status);
        if (found != FileSave::Found::Unreadable)
            break;
    }
    take(found, bytes, problem, status, start);
}

void SettingsFile::take(FileSave::Found found, const QByteArray& bytes, const QString& problem,
                        const struct stat& status, const struct timespec& start)
{
    Shared& s = shared();
    Read read;
    read.reader = reader();
    read.bytes = bytes;
    read.status = status;
    read.looked = found == FileSave::Found::File || found == FileSave::Found::TooLarge;
    read.settled = read.looked && before(status.st_mtim, start) && before(status.st_ctim, start);
    switch (found) {
    case FileSave::Found::File:
        read.state = State::Sound;
        break;
    case FileSave::Found::None:
        read.state = State::Missing;
        break;
    case FileSave::Found::TooLarge:
        read.state = State::TooLarge;
        read.reason = problem;
        break;
    case FileSave::Found::Refused:
        read.state = State::Refused;
        read.reason = problem;
        break;
    case FileSave::Found::Unreadable:
        read.state = State::Unreadable;
        read.reason = problem;
        break;
    }
    {
        QMutexLocker locker(&s.mutex);
        if (found == FileSave::Found::File) {
            // The same bytes as last time cost no parse.
            const auto it = s.files.constFind(m_path);
            if (it != s.files.constEnd() && it->state != State::TooLarge && it->bytes == read.bytes) {
                read.bytes = it->bytes; // shared, not copied
                read.text = it->text;
            } else {
                read.text = IniText::parse(read.bytes);
            }
            if (read.text.malformed()) {
                read.state = State::Malformed;
                read.reason =
                    translated(
                        QT_TRANSLATE_NOOP("FileSave", "what %1 holds cannot be read as settings (line %2)"))
                        .arg(shown(m_path))
                        .arg(read.text.badLine());
            }
        }
        if (read.looked)
            s.files.insert(m_path, read);
        else
            s.files.remove(m_path);
    }
    m_state = read.state;
    m_reason = read.reason;
    m_bytes = read.bytes;
    m_text = read.text;
    switch (m_state) {
    case State::Sound:
    case State::Missing:
        sayOnce(&Shared::saidOfFile, m_path, QString());
        break;
    case State::Malformed:
        sayOnce(&Shared::saidOfFile, m_path, m_reason);
        break;
    case State::TooLarge:
    case State::Refused:
    case State::Unreadable:
        sayOnce(&Shared::saidOfFile, m_path,
                QStringLiteral("%1 counts for nothing: %2").arg(shown(m_path), m_reason));
        break;
    }
}

FileSave::Kind SettingsFile::kind()
{
    return kSettings;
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

// Only what is read whole, or is not there, is written.
bool SettingsFile::save(QString* problem)
{
    if (m_state != State::Sound && m_state != State::Missing)
        return refuse(counts() || m_state == State::TooLarge ? unwritten(m_state, m_path) : m_reason,
                      problem);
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
    auto unwritable = [this] {
        return counts() || m_state == State::TooLarge ? unwritten(m_state, m_path) : m_reason;
    };
    if (m_state != State::Sound && m_state != State::Missing)
        return refuse(unwritable(), problem);
    QString why;
    const struct timespec start = now();
    FileSave::Held held;
    const int lock = FileSave::lock(m_path, kSettings, SaveWaitMs, MaxBytes, &held, &why);
    if (lock < 0) {
        // A file that cannot be read, or is refused, is the cause to name rather than its lock.
        load();
        if (m_state == State::Sound || m_state == State::Missing) {
            // A wait that ran out cost the caller its time: said each time.
            sayOnce(&Shared::saidOfSave, m_path, QString());
            return refuse(why, problem);
        }
        return refuse(unwritable(), problem);
    }
    const auto release = qScopeGuard([lock] { ::close(lock); });
    // What the file holds now: another process may have changed it since it was read.
    if (held.known)
        take(held.found, held.bytes, held.problem, held.status, start);
    else
        load();
    if (m_state != State::Sound && m_state != State::Missing)
        return refuse(unwritable(), problem);
    IniText edited = m_text;
    change(edited);
    const QByteArray bytes = edited.bytes();
    const bool same = m_state == State::Sound ? bytes == m_bytes : edited.allKeys().isEmpty();
    if (!same) {
        // Nothing the next read would refuse.
        if (bytes.size() > MaxBytes)
            return refuse(unwritten(State::TooLarge, m_path), problem);
        if (!FileSave::write(m_path, bytes, kSettings, &why)) {
            m_text = edited;
            return refuse(why, problem);
        }
        m_state = State::Sound;
        m_bytes = bytes;
        Shared& s = shared();
        QMutexLocker locker(&s.mutex);
        // Its bytes and parse kept for the next read, which reads the new file (its status unknown here).
        Read written;
        written.state = State::Sound;
        written.bytes = bytes;
        written.text = IniText::parse(bytes);
        s.files.insert(m_path, written);
        m_text = written.text;
    }
    sayOnce(&Shared::saidOfSave, m_path, QString());
    return true;
}
