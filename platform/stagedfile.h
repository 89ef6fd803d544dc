#pragma once

#include "platform/foldersharing.h"
#include "platform/userfilerights.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include <sys/types.h>

// A new file written whole beside the file it is to replace, and put in its place in one step. Every
// file the program writes goes through it (see FileSave, platform/filesave.h, for the simple cases).
//
// The destination is reached one name at a time by the program itself, each link judged in the folder
// that holds it before it is followed. The running user is the thread's file-system user (the user who
// started the program through sudo, see UserFileRights, or root).
//
// Run by a user, the rules the kernel gives sticky folders (fs.protected_symlinks, fs.protected_regular)
// hold whatever the system's settings, and in any folder that does not count (every user can write it,
// sticky or not; its group or an ACL lets others write it; it is another user's): a link there is
// followed only when it is the running user's or the folder owner's, and an existing file there of
// another user (not the folder's owner) is not replaced.
//
// Every folder on the way is judged by the program's one rule (FolderSharing::judged): it counts when
// it is root's, the running user's or the sudo user's (the user who started the program through sudo
// or pkexec), with no group, ACL or others' write; everything in a folder that counts is followed.
//
// Run by root, which may write every file, no folder that another user can change is trusted: a link
// there is followed, and an existing file there replaced, only when it is root's; a file there with
// more than one name (hard links) is not replaced; and a link in a folder of another user leads only
// to a place (the folder or file its target names) of that same user. A walk of root's that reaches a
// folder of the sudo user that counts starts again from the root with that user's rights
// (UserFileRights, in the calling thread, for each step that reaches the folder: the walk, making,
// replacing, removing or reading the file), so that a link the user planted there reaches only what
// the user could write anyway, and the file made is the user's. In the running user's own folder (one
// that counts and is not sticky, reached by such a walk or by the user's own), a file of root's (left
// by a run of root's) is replaced unless root's own write bit is clear, as the user could replace it
// there anyway; so is root's lock file (see lockBeside()).
//
// A destination that is a link keeps its link: the file it leads to is replaced. An existing destination
// that the running user cannot write is not replaced. A replaced file keeps its mode and group only when
// it is the running user's and has one name; any other file is replaced by one with what a new file gets
// (the umask's mode, the user's group). A kind of file that holds secrets may fix the mode instead
// (setMode).
//
// The new file is always created (never opened through an existing name: a planted link, file or folder
// at a name it might take is passed over and left alone) in the folder of the file that is replaced,
// mode 0600, and locked for the whole life of the object. Before it is put in place it is proven
// (prove()): flushed to the disk and read back through its own descriptor, never by its name, its size
// and SHA-256 those of every byte given to write(), so that no caller holds the file in memory twice.
// After the rename the name must hold the file written, or the save fails.
//
// Staging names are "<name>.part" and "<name>.part1" to ".part9"; a name too long for them has its
// staging names made of its beginning and a short hash of the whole name ("<beginning>~<hash>.part").
// A file at one of them is a leftover of an interrupted save, removed by the next save, when it is a
// regular file of the running user, locked by no running save, and begins with the file's magic or is
// shorter than the magic and its beginning (whatever mode the save had given it). A staging file that a
// running save holds means another save of the same name: the save is refused as Busy. A kind of file
// without a fixed beginning has an empty magic: no leftover is taken for one of its own, so leftovers
// of its interrupted saves stay (each holds one of the ten staging names) and nothing another program
// left at those names is ever removed.
//
// A file is removed (remove()) on the same terms as it is replaced: the path walked and judged the same
// way, the file that would be replaced removed by its name in its folder. A file is read (openForReading())
// on those terms too, so that nothing that could not be replaced is taken for the file; and a folder is
// made (makeFolder()) name by name on the same walk, each missing folder made where the walk has reached,
// never through a link it would not follow.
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
        ForeignLink,    // a link of another user in a folder others can change (faultPath())
        ForeignFile,    // an existing file of another user in a folder others can change
        LinkedFile,     // root's: an existing file with other names, in a folder others can change
        ForeignPlace,   // root's: a link in another user's folder leads to a place of another owner
        NamesTaken,     // every staging name is held by something left there (heldNames())
        Busy,           // another save is writing the same file
        Moved,          // the new file was moved or replaced before it was put in place
        NotInPlace,     // once put in place, the destination was not the file written
        SharedFolder,   // openFolder(true): a folder on the way another user can change (faultFolder())
    };

    // `magic`: what every file of this kind begins with (tells a leftover of ours).
    StagedFile(const QString& destination, const QByteArray& magic);
    ~StagedFile(); // a file not put in place is removed
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // The mode the file put in place gets, whatever the replaced file had (before open()).
    void setMode(mode_t mode);
    // Checks the destination, removes leftovers and creates the staging file.
    bool open();
    // After open() (or lockBeside()): the file to be replaced, for reading from its start (the caller
    // closes it); -1 when there is none (a new file) or its name no longer holds the file that was
    // checked.
    int targetHandle() const;
    // After such a walk that found no file: there is still none at its name.
    bool targetAbsent() const;
    // Appended to the staging file (its digest kept for the proof).
    bool write(const char* data, qint64 size);
    // Flushed to the disk.
    bool finishWriting();
    // The proof of the file written: flushed to the disk (unless finishWriting() did since the last
    // write()), then read back whole through the staging file's own descriptor, its size and SHA-256
    // those of every byte given to write() since open(). False otherwise, with WriteFailed (reason():
    // the system's error, or that the file did not read back as written; a file that did not is
    // removed). True again without a read while nothing more is written.
    bool prove();
    // A new descriptor of the staging file for reading from its start (the caller closes it); -1 when
    // there is none.
    int readHandle() const;
    // Proven (prove(), when it was not since the last write()), then put in place of the destination's
    // target, with the permissions it may keep; the name checked, the folder flushed.
    bool commit();
    // The staging file removed (nothing else is touched).
    void discard();
    // In place of open(): the destination checked as for a save, and the file that would be replaced
    // removed. True when it was removed; false with fault() None when there was none.
    bool remove();
    // In place of open(): the destination checked as for a save (whether the running user could write
    // it aside), and a new descriptor of the file that would be replaced, for reading from its start
    // (the caller closes it). -1 with fault() None when there is no file (nor a folder on its way);
    // else -1 with the fault (FolderRefuses with the system's reason also when the file itself could
    // not be opened; NotInPlace: the name no longer held the file checked).
    int openForReading();
    // In place of open(): the destination is a folder, made with every missing folder on its way
    // (mode 0777 less the umask, as mkdir makes one), each name judged as for a save before the walk
    // goes through it. True when the destination is a folder afterwards (folder() names it).
    bool makeFolder();
    // In place of open(): the destination is a folder, reached on the walk of a save (nothing made);
    // with `everyFolderCounts`, every folder from the root down to it, and it, one that counts (else
    // SharedFolder, faultFolder() and faultSharing() saying which and why). A new O_PATH descriptor of
    // it (the caller closes it), or -1 with the fault.
    int openFolder(bool everyFolderCounts);
    // After a walk: the rights it reached the destination with, for what the caller does there itself,
    // held while the object returned lives (null when they are the thread's own): the sudo user's,
    // where root's walk went through a folder of that user.
    std::unique_ptr<UserFileRights> rights() const;
    // After a walk: the user it reached the destination as (the running user, or the sudo user where
    // root's walk went through a folder of that user).
    uid_t user() const { return m_user; }
    // In place of open(): the destination checked as for reading (openForReading), then the lock file
    // beside the file it reaches ("<name><suffix>" in the folder a save writes in) opened without
    // following a link (made 0600 when missing; never written, never removed, but for root's own that
    // a run of root's left in the running user's own folder: as the user could remove it there anyway,
    // it is removed and the user's own made in its place), and locked (flock,
    // exclusive), waiting up to `waitMs` while another process holds it. A descriptor the caller
    // closes to release the lock; -1 with the fault: Busy when another held it all that time; with
    // `lockFileAtFault` set when the lock file is to blame (targetPath() names it then): NotAFile when it
    // is no plain file of the walk's user (user()) with one name, FolderRefuses when it could not be
    // opened.
    // On a file system without locks, the descriptor is returned unlocked.
    int lockBeside(const QByteArray& suffix, int waitMs, bool* lockFileAtFault);

    Fault fault() const { return m_fault; }
    // The system's reason of the fault (empty for faults the system did not give), or for a proof that
    // failed on what was read back, that the file did not read back as written.
    QString reason() const { return m_reason; }
    // The file that is replaced: the destination, or the file its link leads to.
    QString targetPath() const;
    // After open(): a file is there to be replaced (else the file is new).
    bool replaces() const { return m_exists; }
    QString folder() const { return m_folder; }
    QString stagingPath() const;
    // The link's target as the link names it (for a BrokenLink).
    QString linkTarget() const { return m_linkTarget; }
    // The link or file refused (ForeignLink, ForeignFile, LinkedFile, ForeignPlace), the folder that
    // holds it, and who else can change that folder.
    QString faultPath() const { return m_faultPath; }
    QString faultFolder() const { return m_faultFolder; }
    FolderSharing faultSharing() const { return m_faultSharing; }
    // The owner of the link or file refused (ForeignPlace: of its folder).
    uid_t faultOwner() const { return m_faultOwner; }
    // The names of a LinkedFile.
    nlink_t linkCount() const { return m_linkCount; }
    // Where the link of a ForeignPlace leads, and its owner.
    QString placePath() const { return m_placePath; }
    uid_t placeOwner() const { return m_placeOwner; }
    // The staging names held, for NamesTaken.
    QStringList heldNames() const { return m_heldNames; }
    // The folder of the file when every user can write it and it is not sticky (anyone there may have
    // moved or replaced what the save made); empty otherwise.
    QString unprotectedFolder() const;

    // Every folder from the root down to `folder`, reached by this walk (each link judged where it
    // is), is one that counts (FolderSharing::judged): no user who does not count can put or move
    // anything on that path.
    static bool everyFolderCounts(const QString& folder);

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
    enum class Walk
    {
        Save,    // the destination is a file to replace, or a new one
        Read,    // the same, whether it could be written aside
        Folders, // the destination is a folder, made with the folders missing on its way
        Reach,   // the destination is a folder, reached
    };
    bool resolve();
    bool walk();
    void chooseStagingNames();
    // Leftovers removed; false when a running save holds one of the names.
    bool removeLeftovers();
    Probe probe(const QByteArray& name, bool remove) const;
    bool lock();
    // Left in the running user's own folder (one that counts, not sticky) by a run of root's: what the
    // user could remove or replace there anyway.
    bool leftByRoot(const struct stat& folder, const FolderSharing& sharing) const;
    // Root's lock file `name` of such a folder removed, for the user's own to take its place.
    bool removeRootsLockFile(const QByteArray& name);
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
    FolderSharing m_faultSharing;
    uid_t m_faultOwner = 0;
    nlink_t m_linkCount = 0;
    QString m_placePath;
    uid_t m_placeOwner = 0;
    QStringList m_heldNames;
    QByteArray m_stagingBase; // the staging names without their number
    uid_t m_user = 0;         // the running user
    uid_t m_invoker = 0;      // the sudo user whose folders count (0: none)
    UserFileRights::User m_invokerUser;
    bool m_asInvoker = false;    // the walk, and each step after it, with the sudo user's rights
    bool m_needsInvoker = false; // root's walk reached a folder of the sudo user
    bool m_everyFolderCounts = false;
    int m_dirFd = -1; // the folder, O_PATH: it need not be readable
    uid_t m_folderUid = 0;
    mode_t m_folderMode = 0;
    int m_fd = -1;   // the staging file, read and write, locked
    dev_t m_dev = 0; // the staging file, to know it is still ours
    ino_t m_ino = 0;
    bool m_keep = false; // the replaced file's mode and group kept
    mode_t m_mode = 0;
    mode_t m_fixedMode = 0; // 0: none
    bool m_exists = false;  // the destination's target, when it exists
    dev_t m_targetDev = 0;
    ino_t m_targetIno = 0;
    gid_t m_gid = 0;
    bool m_committed = false;
    QCryptographicHash m_digest{QCryptographicHash::Sha256}; // of every byte given to write()
    qint64 m_written = 0;
    bool m_proven = false;  // since the last write()
    bool m_flushed = false; // since the last write()
    Walk m_walk = Walk::Save;
    Fault m_fault = Fault::None;
    int m_error = 0; // the system's error of the fault
    QString m_reason;
};
