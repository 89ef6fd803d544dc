#include "singleinstanceguard.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* const RunFolder = "/run";
const char* const MachineFolderName = "lumaq-revura";

QString translated(const char* text)
{
    return QCoreApplication::translate("SingleInstanceGuard", text);
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString linkOrOpenProblem(int error, const QString& path)
{
    if (error == ELOOP)
        return translated(QT_TRANSLATE_NOOP("SingleInstanceGuard", "%1 is a link, which is not followed"))
            .arg(native(path));
    return translated(QT_TRANSLATE_NOOP("SingleInstanceGuard", "cannot open %1: %2"))
        .arg(native(path), qt_error_string(error));
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A folder in which no one but root, or the running user, can make, rename or remove a name: theirs,
// with no group or others' write (the group bits are also the mask of an ACL's named entries).
bool judgeFolder(int fd, const QString& path, QString* problem)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) {
        *problem =
            translated(QT_TRANSLATE_NOOP("SingleInstanceGuard", "%1 is not a folder")).arg(native(path));
        return false;
    }
    if ((st.st_uid != 0 && st.st_uid != ::geteuid()) || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        *problem =
            translated(QT_TRANSLATE_NOOP("SingleInstanceGuard", "%1 is a folder that other users can change"))
                .arg(native(path));
        return false;
    }
    return true;
}

// The folder `name` in the folder `at` (AT_FDCWD: `name` is a path), its last name not followed,
// made first when `make` and it is missing.
int openFolder(int at, const char* name, const QString& path, bool make, QString* problem)
{
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(at, name, flags);
    if (fd < 0 && errno == ENOENT && make) {
        if (::mkdirat(at, name, 0755) != 0 && errno != EEXIST) {
            *problem = translated(QT_TRANSLATE_NOOP("SingleInstanceGuard", "cannot make %1: %2"))
                           .arg(native(path), qt_error_string(errno));
            return -1;
        }
        fd = ::openat(at, name, flags);
    }
    if (fd < 0) {
        int error = errno;
        struct stat st;
        // O_DIRECTORY may win over O_NOFOLLOW: a link is said as such.
        if (error == ENOTDIR && ::fstatat(at, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
            error = ELOOP;
        *problem =
            error == ENOTDIR
                ? translated(QT_TRANSLATE_NOOP("SingleInstanceGuard", "%1 is not a folder")).arg(native(path))
                : linkOrOpenProblem(error, path);
        return -1;
    }
    if (!judgeFolder(fd, path, problem)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString& key, const QString& lockFolder)
    : m_folder(lockFolder.isEmpty() ? machineLockFolder() : QDir::cleanPath(lockFolder)),
      m_fileName(key + QStringLiteral(".lock")), m_machine(lockFolder.isEmpty())
{
    m_path = QDir(m_folder).filePath(m_fileName);
}

SingleInstanceGuard::~SingleInstanceGuard()
{
    closeAll(); // frees the lock
}

QString SingleInstanceGuard::machineLockFolder()
{
    return QString::fromLatin1(RunFolder) + QLatin1Char('/') + QString::fromLatin1(MachineFolderName);
}

void SingleInstanceGuard::closeAll()
{
    for (int* fd : {&m_fd, &m_folderFd, &m_runFd}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    m_held = false;
}

bool SingleInstanceGuard::open()
{
    if (m_machine) {
        m_runFd = openFolder(AT_FDCWD, RunFolder, QString::fromLatin1(RunFolder), false, &m_problem);
        if (m_runFd < 0)
            return false;
        m_folderFd = openFolder(m_runFd, MachineFolderName, m_folder, true, &m_problem);
    } else {
        m_folderFd =
            openFolder(AT_FDCWD, QFile::encodeName(m_folder).constData(), m_folder, false, &m_problem);
    }
    if (m_folderFd < 0)
        return false;

    const QByteArray name = QFile::encodeName(m_fileName);
    // Read only: the file is never written. No link is followed, and a FIFO at the name does not
    // block the open; the descriptor stays out of the programs this one starts.
    const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = -1;
    for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
        fd = ::openat(m_folderFd, name.constData(), flags);
        if (fd < 0 && errno == ENOENT) {
            // 0600 from its first moment: no other user ever holds a descriptor of it.
            fd = ::openat(m_folderFd, name.constData(), flags | O_CREAT | O_EXCL, 0600);
            if (fd < 0 && errno == EEXIST)
                continue; // made meanwhile by another run: open that one
        }
        if (fd < 0) {
            m_problem = linkOrOpenProblem(errno, m_path);
            return false;
        }
    }
    if (fd < 0) {
        m_problem = translated(QT_TRANSLATE_NOOP("SingleInstanceGuard", "%1 keeps being replaced"))
                        .arg(native(m_path));
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        m_problem =
            translated(QT_TRANSLATE_NOOP("SingleInstanceGuard", "%1 is not a file")).arg(native(m_path));
        return false;
    }
    // Only the running user (root, for the machine's lock) may open it: anyone else could hold it.
    if (st.st_uid != ::geteuid() || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        ::close(fd);
        m_problem = translated(QT_TRANSLATE_NOOP("SingleInstanceGuard", "%1 can be opened by other users"))
                        .arg(native(m_path));
        return false;
    }
    m_fd = fd;
    return true;
}

bool SingleInstanceGuard::stillNamed() const
{
    struct stat locked;
    struct stat named;
    struct stat folder;
    struct stat folderNamed;
    if (::fstat(m_fd, &locked) != 0 || ::fstat(m_folderFd, &folder) != 0 ||
        ::fstatat(m_folderFd, QFile::encodeName(m_fileName).constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !sameFile(locked, named))
        return false;
    const int found = m_machine ? ::fstatat(m_runFd, MachineFolderName, &folderNamed, AT_SYMLINK_NOFOLLOW)
                                : ::lstat(QFile::encodeName(m_folder).constData(), &folderNamed);
    return found == 0 && sameFile(folder, folderNamed);
}

bool SingleInstanceGuard::tryAcquire()
{
    if (m_held)
        return true;
    m_problem.clear();
    m_needsRoot = false;
    if (m_machine && ::geteuid() != 0) {
        m_needsRoot = true;
        m_problem =
            translated(QT_TRANSLATE_NOOP("SingleInstanceGuard", "only a program started as root can hold %1"))
                .arg(native(m_path));
        return false;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!open()) {
            closeAll();
            return false;
        }
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            closeAll();
            if (error == EWOULDBLOCK || error == EINTR)
                return false; // another program holds it
            m_problem = translated(QT_TRANSLATE_NOOP("SingleInstanceGuard", "cannot lock %1: %2"))
                            .arg(native(m_path), qt_error_string(error));
            return false;
        }
        // The lock counts only on the file that the names still give: one removed or replaced
        // meanwhile (by root: nobody else can) is not the one the next program would lock.
        if (stillNamed()) {
            for (int* fd : {&m_folderFd, &m_runFd}) {
                if (*fd >= 0)
                    ::close(*fd);
                *fd = -1;
            }
            m_held = true;
            return true;
        }
        closeAll();
    }
    m_problem =
        translated(QT_TRANSLATE_NOOP("SingleInstanceGuard", "%1 keeps being replaced")).arg(native(m_path));
    return false;
}

bool SingleInstanceGuard::acquire(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!tryAcquire()) {
        if (!m_problem.isEmpty() || clock.elapsed() >= timeoutMs)
            return false;
        QThread::msleep(50);
    }
    return true;
}

bool SingleInstanceGuard::isHeld() const
{
    return m_held;
}
