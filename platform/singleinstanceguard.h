#pragma once

#include <QString>

#include <memory>

class QLockFile;

// One running program per user session. A lock file that the system frees when the holding
// process dies, so a crashed instance never blocks the next start.
class SingleInstanceGuard
{
public:
    explicit SingleInstanceGuard(const QString& key, const QString& lockFolder = QString());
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
