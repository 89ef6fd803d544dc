#pragma once

#include <QString>

// One running program a machine, whoever starts it and from whatever environment (plain sudo, sudo -E,
// pkexec, a root session, a user session): an flock on one fixed file of a system folder, which the
// kernel frees when the holding process dies, so a crashed instance never blocks the next start.
// Nothing of the environment (XDG_RUNTIME_DIR, HOME, TMPDIR) chooses the file.
//
// The lock file is shared by every user, so it is made with mode 0644 (any user can open it to
// lock) and only ever opened for reading: never written, never removed, never made through a link.
// What another user can plant at its name: a link is refused (the program does not start, and
// says why); a file of theirs is only locked, never written or changed, so the worst it can do is
// hold the lock, as that user running the program would.
class SingleInstanceGuard
{
public:
    // An empty folder: defaultLockFolder().
    explicit SingleInstanceGuard(const QString& key, const QString& lockFolder = QString());
    // The machine's lock folder: /run/lock, else /var/lock, else /tmp (the first that is a folder
    // only root can change, or a sticky one of root's).
    static QString defaultLockFolder();
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // True when this process now holds the lock (or already held it). False when another process
    // holds it, or when the lock file cannot be used (problem() says why).
    bool tryAcquire();
    // The same, trying again until `timeoutMs` has passed while another process holds the lock; a
    // lock file that cannot be used ends the wait at once.
    bool acquire(int timeoutMs);
    bool isHeld() const;
    QString lockFilePath() const { return m_path; }
    // Why the last try failed other than by another holder; empty when it did not.
    QString problem() const { return m_problem; }

private:
    bool open();
    void closeFile();

    QString m_path;
    int m_fd = -1;
    bool m_held = false;
    QString m_problem;
};
