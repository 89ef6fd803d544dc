#pragma once

#include <QString>

#include <memory>

class QLockFile;

// One running program per user. A lock file that the system frees when the holding
// process dies, so a crashed instance never blocks the next start.
class SingleInstanceGuard
{
public:
    // An empty folder: defaultLockFolder().
    explicit SingleInstanceGuard(const QString& key, const QString& lockFolder = QString());
    // The user's runtime folder; the temporary folder only when there is none.
    static QString defaultLockFolder();
    ~SingleInstanceGuard();

    // True when this process now holds the lock (or already held it).
    bool tryAcquire();
    bool isHeld() const;
    QString lockFilePath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};
