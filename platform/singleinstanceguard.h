#pragma once

#include <QString>

// One running program a machine, whoever starts it and from whatever environment (plain sudo, sudo -E,
// pkexec, a root session): an flock on NorvaLumaqWizard.lock in /run/lumaq-revura, which the kernel
// frees when the holding process dies, so a crashed run never blocks the next start. Nothing of the
// environment chooses the file: the shipped program has no way to give a run another lock.
//
// Why no other user can make two programs run, nor keep root's from starting:
// - /run is root's and nobody else may write it (checked on its descriptor: a folder of root's with no
//   group or others' write, not reached through a link). The guard makes lumaq-revura in it from that
//   descriptor and judges it the same way on its own descriptor. So only root can put, rename or
//   remove a name in either: the file a run locks is the one every later run finds at the name, and no
//   other user can take the name first.
// - The lock file is made from the folder's descriptor with O_CREAT|O_EXCL|O_NOFOLLOW and mode 0600
//   from its first moment, and an existing one counts only when it is a regular file of root's that
//   nobody else may open (its group bits are also the mask of any ACL). No other user can open it, so
//   none can hold an flock on it; whatever else he can open and lock (the folder, /run itself, a file
//   of his own anywhere) is not this lock. The guard never writes, renames or removes the file.
// - After locking, the names are read again from the descriptors: the lock counts only on the file
//   that /run/lumaq-revura/NorvaLumaqWizard.lock gives now.
//
// A run that is not root's (a user given CAP_NET_ADMIN and CAP_NET_BIND_SERVICE passes the
// administrator check) gets no machine lock: it cannot open root's file, and any lock it could take
// is one that every other user could take as well, and hold for ever, to keep root's program from
// starting. Such a run is refused (needsRoot()) instead of running beside root's.
//
// Tests give a folder of their own: to the constructor (test executables, through ProgramEntry's
// options), or, for the real executable, as /run in a mount namespace of its own
// (tools/lockfolder-run.sh). A folder given counts on the same terms, for a run that is not root's
// also when it is the running user's own.
class SingleInstanceGuard
{
public:
    // An empty folder: the machine's, /run/lumaq-revura (made when missing).
    explicit SingleInstanceGuard(const QString& key, const QString& lockFolder = QString());
    static QString machineLockFolder();
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // True when this process now holds the lock (or already held it). False when another process
    // holds it, or when the lock cannot be used (problem() says why).
    bool tryAcquire();
    // The same, trying again until `timeoutMs` has passed while another process holds the lock; a
    // lock that cannot be used ends the wait at once.
    bool acquire(int timeoutMs);
    bool isHeld() const;
    QString lockFilePath() const { return m_path; }
    // Why the last try failed other than by another holder; empty when it did not.
    QString problem() const { return m_problem; }
    // The last try failed because only root's programs hold the machine's lock.
    bool needsRoot() const { return m_needsRoot; }

private:
    bool open();
    bool stillNamed() const;
    void closeAll();

    QString m_folder;
    QString m_fileName;
    QString m_path;
    bool m_machine = false;
    int m_runFd = -1;    // /run, while the machine's lock is being taken
    int m_folderFd = -1; // the lock's folder, while the lock is being taken
    int m_fd = -1;
    bool m_held = false;
    bool m_needsRoot = false;
    QString m_problem;
};
