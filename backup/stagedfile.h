#pragma once

#include <QString>

#include <sys/types.h>

// A new file written whole beside the file it is to replace, and put in its place in one step.
//
// The new file is always created (never opened through an existing name: a planted link, file or
// folder at a name it might take is passed over and left alone) in the folder of the file that is
// replaced. A destination that is a link keeps its link: the file it leads to is replaced. An existing
// destination that the running user cannot write is not replaced, and a replaced file keeps its
// permissions (and, for root, its owner). Staging files that an interrupted run of this user left
// beside the destination (its name followed by ".part" and an optional number, regular files of the
// running user) are removed by the next one, so at most one is ever left.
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
    };

    explicit StagedFile(const QString& destination);
    ~StagedFile(); // a file not put in place is removed
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Checks the destination, removes leftovers and creates the staging file.
    bool open();
    bool write(const char* data, qint64 size);
    // Flushed to the disk; the file can be read back by stagingPath().
    bool finishWriting();
    // In place of the destination's target, with its permissions; the folder flushed.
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

    static constexpr int MaxStagingNames = 10;

private:
    bool fail(Fault fault, int error);
    void removeLeftovers();
    bool stillOurs() const;

    QString m_destination;
    QString m_folder;
    QString m_name;
    QString m_stagingName;
    QString m_linkTarget;
    int m_dirFd = -1;
    int m_fd = -1;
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
