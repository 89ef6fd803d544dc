#pragma once

#include "platform/filesave.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// One of the program's own settings files ("Settings.ini", "language.ini", "setting_pdf.ini"), in the
// INI form QSettings writes, read and written on the terms of every other file the program writes.
// The file is read through FileSave::read and written whole through FileSave::write, as the
// program's own (Rights::Program); QSettings works on a private copy of its bytes only (a new file in
// a new folder of the running user's, mode 0700, removed with the object), so what it reads is the
// file's bytes and what is written back is, byte for byte, what it wrote.
//
// What a save would refuse (another user's link or file at the name in a folder that another user
// can change, a file with more than one name there, something that is not a file) counts for
// nothing: the settings read as empty, so the caller's defaults hold, a debug line says why (once
// while the reason stays the same), and save() refuses with the writer's reason and writes nothing. A file
// that could not be read, and a file the INI reader could not read (QSettings::FormatError), are never
// written over.
//
// While an object lives, no other object of the process works on a settings file (a lock held for
// its life), so that no change made in one thread is lost to another's save.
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

    // The INI reader's verdict on the file's content (FormatError: it could not read all of it).
    QSettings::Status status() const;
    // The settings the file holds (none when it counts for nothing), keys as QSettings names them
    // ("GROUP/key"); changes reach the file by save().
    QVariant value(const QString& key) const;
    bool contains(const QString& key) const;
    QStringList allKeys() const;
    void setValue(const QString& key, const QVariant& value);

    // What the settings hold now, written whole at the file's path and read back; true without a
    // write when that is what the file holds already. False with the reason in `problem` (also said
    // in a debug line), the file left as it was.
    bool save(QString* problem);

    // The kind of file (FileSave) of every settings file, for the folder one is kept in.
    static FileSave::Kind kind();

private:
    void say(const QString& line);

    struct Lock;
    struct PrivateFolder;
    std::unique_ptr<Lock> m_lock; // first made, last released
    QString m_path;
    FileSave::Found m_found = FileSave::Found::None;
    QString m_problem;
    QByteArray m_bytes; // the file's content, as read
    std::unique_ptr<PrivateFolder> m_folder;
    QString m_copy; // the private copy QSettings works on
    std::unique_ptr<QSettings> m_settings;
};
