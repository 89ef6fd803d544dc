#pragma once

#include "platform/filesave.h"
#include "platform/initext.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

// One of the program's own settings files ("Settings.ini", "language.ini", "setting_pdf.ini"), in the
// INI form QSettings writes (IniText), read and written in place on the terms of every other file the
// program writes: read through FileSave::read (the path walked and judged, the file read through the
// descriptor of the file checked) and written whole through FileSave::write (staged, read back, put in
// place), as the program's own (Rights::Program). Nothing else is made anywhere: no copy, no
// temporary folder.
//
// Reads cost a cached value: the file's text is parsed once per content, process-wide per path; each
// object still walks and reads the file anew, so a file that became another user's, refused or
// unreadable stops counting at the next object.
//
// A change is a read-change-write under one lock that every process sees (FileSave::lock: an flock of
// the lock file "<name>.flock" beside the file, which the writer's rename never replaces and other users
// cannot open; not "<name>.lock", the QLockFile that QSettings takes for a file, which ours would stall): the
// file read again under the lock, the changes made to what it holds then, written, the lock released. Two
// processes changing keys of their own lose nothing, and a save waits (SaveWaitMs) for another's instead of
// being refused.
//
// What a save would refuse (another user's link or file at the name in a folder that another user
// can change, a file with more than one name there, something that is not a file) counts for
// nothing, like a file that cannot be read: no value is read from it, save() refuses with the reason
// and writes nothing. A file with a line that cannot be read as settings (Malformed; QSettings'
// FormatError) gives what it holds readably and is never written over either. Each reason is said in
// one debug line, once while it stays the same.
class SettingsFile
{
public:
    explicit SettingsFile(const QString& path);
    ~SettingsFile();
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    // How the file was found (FileSave::read).
    FileSave::Found found() const { return m_found; }
    // Its content counts: it was read, or there is none.
    bool counts() const { return m_found == FileSave::Found::File || m_found == FileSave::Found::None; }
    // Why it counts for nothing; empty when it counts.
    QString problem() const { return m_problem; }
    // NoError, FormatError (a line could not be read), AccessError (it counts for nothing).
    QSettings::Status status() const;

    // What is wrong with the file, for a message at start.
    enum class Health
    {
        Fine,       // read, or there is none
        Unreadable, // it could not be read
        Refused,    // what is there is not taken for the file (another user's, see above)
        Malformed,  // a line of it cannot be read as settings: what it holds readably is used
    };
    Health health() const;
    // The reason of a health other than Fine, naming the file (empty when Fine).
    QString healthReason() const;
    // The health of the file at `path` now, with its reason.
    static Health check(const QString& path, QString* reason);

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

private:
    struct Unread
    {
    };
    SettingsFile(const QString& path, Unread);
    void load();
    bool refuse(const QString& why, QString* problem);

    QString m_path;
    FileSave::Found m_found = FileSave::Found::None;
    QString m_problem;
    QByteArray m_bytes; // the file's content, as read
    IniText m_text;     // what it holds, with the changes
    QVector<QPair<QString, QVariant>> m_changes;
};
