#include "singleinstanceguard.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

SingleInstanceGuard::SingleInstanceGuard(const QString& key, const QString& lockFolder)
{
    const QString folder = lockFolder.isEmpty() ? defaultLockFolder() : lockFolder;
    m_path = QDir(folder).filePath(key + QStringLiteral(".lock"));
    m_lock = std::make_unique<QLockFile>(m_path);
    // A lock left by a dead process is taken over at once, however young it is.
    m_lock->setStaleLockTime(0);
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    if (m_held)
        m_lock->unlock();
}

QString SingleInstanceGuard::defaultLockFolder()
{
    // One instance per user: the user's own runtime folder (XDG_RUNTIME_DIR), which Qt creates
    // private to the user when the session has none.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && QDir().mkpath(runtime))
        return runtime;
    return QDir::tempPath();
}

bool SingleInstanceGuard::tryAcquire()
{
    if (m_held)
        return true;
    m_held = m_lock->tryLock(0);
    return m_held;
}

bool SingleInstanceGuard::isHeld() const
{
    return m_held;
}
