#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

#include <sys/types.h>

// A new file written whole beside the file it is to replace, and put in its place in one step.
//
// The destination is reached one name at a time by the program itself, so that the rules the kernel
// gives sticky folders (fs.protected_symlinks, fs.protected_regular) hold whatever the system's
// settings, and in any folder that every user can write, sticky or not: a link there is followed only
// when it is the running user's or the folder owner's, and an existing file there of another user (not
// the folder's owner) is not replaced. A destination that is a link keeps its link: the file it leads
// to is replaced. An existing destination that the running user cannot write is not replaced, and a
// replaced file keeps its permissions (and, for root, its owner); a new one gets what the umask allows.
//
// The new file is always created (never opened through an existing name: a planted link, file or folder
// at a name it might take is passed over and left alone) in the folder of the file that is replaced,
// mode 0600, and locked for the whole life of the object. It is read back through its own descriptor,
// never by its name. After the rename the name must hold the file written, or the save fails.
//
// Leftovers of an interrupted save, "<name>.part" and "<name>.part1" to ".part9", are removed by the
// next save only when they are provably such a file: a regular file of the running user, mode 0600,
// beginning with the file's magic and locked by no running save. A staging file that a running save
// holds means another save of the same name: the save is refused as Busy.
class StagedFile
{
public:
    enum class Fault
    {
        None,
        NotAFile,       // the destination is a folder or some other kind of entry
        BrokenLink,     // the destination is a link that leads to no file
        WriteProtected, // the running user cannot write the existing destination
        FolderRefuses,  // no new file can be made in the folder
        WriteFailed,    // writing, or putting the file in place, failed
        ForeignLink,    // a link of another user in a folder every user can write (faultPath())
        ForeignFile,    // an existing file of another user in a folder every user can write
        Busy,           // another save is writing the same file
        Moved,          // the new file was moved or replaced before it was put in place
        NotInPlace,     // once put in place, the destination was not the file written
    };

    // `magic`: what every file of this kind begins with (tells a leftover of ours).
    StagedFile(const QString& destination, const QByteArray& magic);
    ~StagedFile(); // a file not put in place is removed
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Checks the destination, removes leftovers and creates the staging file.
    bool open();
    bool write(const char* data, qint64 size);
    // Flushed to the disk.
    bool finishWriting();
    // A new descriptor of the staging file for reading from its start (the caller closes it); -1 when
    // there is none.
    int readHandle() const;
    // In place of the destination's target, with its permissions; the name checked, the folder flushed.
    bool commit();
    // The staging file removed (nothing else is touched).
    void discard();

    Fault fault() const { return m_fault; }
    // The system's reason of the fault (empty for faults the system did not give).
    QString reason() const { return m_reason; }
    // The file that is replaced: the destination, or the file its link leads to.
    QString targetPath() const;
    QString folder() const { return m_folder; }
    QString stagingPath() const;
    // The link's target as the link names it (for a BrokenLink).
    QString linkTarget() const { return m_linkTarget; }
    // The link or file refused (ForeignLink, ForeignFile) and the folder that holds it.
    QString faultPath() const { return m_faultPath; }
    QString faultFolder() const { return m_faultFolder; }
    // The folder of the file when every user can write it and it is not sticky (anyone there may have
    // moved or replaced what the save made); empty otherwise.
    QString unprotectedFolder() const;

    static constexpr int MaxStagingNames = 10;
    static constexpr mode_t StagingMode = 0600;

    // Tests: called with the staging path right before the rename (after the staging name was found
    // to be still the file written).
    static void setCommitHook(std::function<void(const QString& stagingPath)> hook);

private:
    enum class Probe
    {
        Absent,
        Held,    // a running save holds it
        Ours,    // a leftover of ours, removed when asked
        Another, // anything else: it stays
    };
    bool fail(Fault fault, int error);
    bool resolve();
    // Leftovers of mode `mode` removed; false when a running save holds one of the names.
    bool removeLeftovers(mode_t mode);
    // A leftover of ours is a file of mode `mode` (what this file system gives a staging file).
    Probe probe(const QByteArray& name, bool remove, mode_t mode) const;
    bool lock();
    bool stillOurs() const;
    bool inPlace() const;
    QByteArray stagingName(int i) const;

    QString m_destination;
    QByteArray m_magic;
    QString m_folder;
    QString m_name;
    QString m_stagingName;
    QString m_linkTarget;
    QString m_faultPath;
    QString m_faultFolder;
    int m_dirFd = -1; // the folder, O_PATH: it need not be readable
    uid_t m_folderUid = 0;
    mode_t m_folderMode = 0;
    int m_fd = -1;   // the staging file, read and write, locked
    dev_t m_dev = 0; // the staging file, to know it is still ours
    ino_t m_ino = 0;
    bool m_existed = false;
    mode_t m_mode = 0;
    uid_t m_uid = 0;
    gid_t m_gid = 0;
    bool m_committed = false;
    Fault m_fault = Fault::None;
    QString m_reason;
};
