#pragma once

#include "platform/filesave.h"
#include "platform/initext.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

#include <sys/stat.h>
#include <time.h>

// One of the program's own settings files ("Settings.ini", "language.ini", "setting_pdf.ini"), in the
// INI form QSettings writes (IniText), read and written in place on the terms of every other file the
// program writes: read through FileSave::read (the path walked and judged, the file read through the
// descriptor of the file checked) and written whole through FileSave::write (staged, read back, put in
// place), as the program's own (Rights::Program). Nothing else is made anywhere: no copy, no
// temporary folder.
//
// Reads cost one look at the file: what the last full read found (the walk's judgment, the text
// parsed) is kept process-wide per path, with the status of the file it read, and holds while the
// name still reaches that file unchanged (the same device, inode, size, change and modification
// times, for the same reader) and those times were older than the read (a change within the clock's
// grain since can leave them as they were: such a file is read in full next time). A save of another
// process makes a new file, so the next read of every process reads it in full, walk and all; so does
// a file that became another user's, was changed or replaced. A reader never takes the lock: a save
// replaces the file whole.
//
// A change is a read-change-write under one lock that every process sees (FileSave::lock: an flock of
// the lock file "<name>.flock" beside the file, which the writer's rename never replaces and other users
// cannot open; not "<name>.lock", the QLockFile that QSettings takes for a file, which ours would stall): the
// file read again under the lock, the changes made to what it holds then, written, the lock released. Two
// processes changing keys of their own lose nothing, and a save waits (SaveWaitMs) for another's instead of
// being refused; a wait that ran out is said each time.
//
// A file that is not Sound or Missing (state()) is never written over, and each such state is said in
// one debug line, once while it stays the same: what a save would refuse (another user's link or file
// at the name in a folder that another user can change, a file with more than one name there,
// something that is not a file) and what cannot be read count for nothing, like a file longer than any
// settings file (MaxBytes, not read at all): no value is read from them; a file with a line that cannot
// be read as settings (QSettings' FormatError) gives what it holds readably.
class SettingsFile
{
public:
    explicit SettingsFile(const QString& path);
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    enum class State
    {
        Sound,      // read, every line of it settings
        Missing,    // there is none (nor a folder on the way to it): a save makes it
        Malformed,  // a line of it cannot be read as settings: what it holds readably is used
        TooLarge,   // longer than any settings file can be (MaxBytes): nothing of it is read
        Refused,    // what is at the name is not taken for the file (another user's, see above)
        Unreadable, // it could not be read
    };
    State state() const { return m_state; }
    // Something of it is read: Sound, Missing (nothing to read) or Malformed.
    bool counts() const
    {
        return m_state == State::Sound || m_state == State::Missing || m_state == State::Malformed;
    }
    // Why it is neither Sound nor Missing, naming the file; empty for those two.
    QString reason() const { return m_reason; }

    // The settings the file holds (none when it counts for nothing) with the changes made since, keys
    // as QSettings names them ("GROUP/key").
    QVariant value(const QString& key) const;
    bool contains(const QString& key) const;
    QStringList allKeys() const;
    // Kept here; reaches the file by save().
    void setValue(const QString& key, const QVariant& value);

    // The changes made by setValue() written to what the file holds now (read again under the lock),
    // read back; true without a write when nothing changed or the file holds them already. False with
    // the reason in `problem` (said in a debug line, once while it stays the same), the file left as
    // it was.
    bool save(QString* problem);
    // The same for a change decided on what the file holds under the lock: `change` edits it.
    bool update(const std::function<void(IniText&)>& change, QString* problem);
    // update() of the file at `path`, read only under the lock (a save costs no read before it).
    static bool change(const QString& path, const std::function<void(IniText&)>& change, QString* problem);

    // The kind of file (FileSave) of every settings file, for the folder one is kept in.
    static FileSave::Kind kind();
    // How long a save waits for another process's save of the same folder.
    static constexpr int SaveWaitMs = 5000;
    // The longest settings file read: far beyond any the program writes or an installer edits (a few
    // kilobytes), far below what would cost the start its time and memory.
    static constexpr qint64 MaxBytes = 4 * 1024 * 1024;

private:
    struct Unread
    {
    };
    SettingsFile(const QString& path, Unread);
    // What the last full read found, while the name still reaches that file unchanged.
    bool cached();
    // A full read of the file (FileSave::read), unless cached().
    void load();
    // What a read found, kept here and for the next reads.
    void take(FileSave::Found found, const QByteArray& bytes, const QString& problem,
              const struct stat& status, const struct timespec& start);
    static struct timespec now();
    bool refuse(const QString& why, QString* problem);

    QString m_path;
    State m_state = State::Missing;
    QString m_reason;
    QByteArray m_bytes; // the file's content, as read
    IniText m_text;     // what it holds, with the changes
    QVector<QPair<QString, QVariant>> m_changes;
};
