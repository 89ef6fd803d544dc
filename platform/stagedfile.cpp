#include "stagedfile.h"

#include "platform/userfilerights.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QStringList>
#include <QThread>
#include <QVector>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kStagingSuffix[] = ".part";
// A shortened staging name: '~' and this many hexadecimal digits of the hash of the whole name.
constexpr int kNameHashDigits = 8;
constexpr int kMaxLinks = 40; // as many as the kernel follows
// Folders made on one walk (a folder removed as soon as it is made is made again, this many times in all).
constexpr int kMaxFoldersMade = 256;
// A new staging file taken for a leftover by another save's look before it was locked is made again.
constexpr int kCreateTries = 5;
// A new staging file is held only for a moment by another save that looks at it.
constexpr int kLockTries = 400;
constexpr int kLockPauseMs = 5;
// What the proof reads at a time.
constexpr int kProofPiece = 256 * 1024;

std::function<void(const QString&)> g_commitHook;

// The process's file-creation mask, read without changing it (umask() would change it for every
// thread for a moment). Where it cannot be read, the strictest that still lets the user read the
// file back.
mode_t currentUmask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(mask & 0777);
            }
        }
    }
    return 077;
}

QByteArray encoded(const QString& name)
{
    return QFile::encodeName(name);
}

// An absolute path from its names, "." and ".." taken as written: for messages only.
QString pathOf(const QStringList& names)
{
    QStringList out;
    for (const QString& name : names) {
        if (name == QLatin1String("..")) {
            if (!out.isEmpty())
                out.removeLast();
        } else if (name != QLatin1String(".")) {
            out << name;
        }
    }
    return QLatin1Char('/') + out.join(QLatin1Char('/'));
}

QString folderOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// Where every user may add, rename and remove names.
bool everyoneWrites(mode_t folderMode)
{
    return (folderMode & S_IWOTH) != 0;
}

// What a folder that does not count is trusted with: root's own entries for root; for a user, what
// the kernel's protected_symlinks and protected_regular rules trust, the user's own entries and those
// of the folder's owner.
bool trusted(uid_t user, uid_t owner, const struct stat& folder)
{
    return user == 0 ? owner == 0 : owner == user || owner == folder.st_uid;
}

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

StagedFile::StagedFile(const QString& destination, const QByteArray& magic)
    : m_destination(destination), m_magic(magic)
{
}

StagedFile::~StagedFile()
{
    discard();
    closeFd(m_dirFd);
}

void StagedFile::setCommitHook(std::function<void(const QString&)> hook)
{
    g_commitHook = std::move(hook);
}

QString StagedFile::targetPath() const
{
    if (m_folder.isEmpty())
        return m_destination;
    return m_folder.endsWith(QLatin1Char('/')) ? m_folder + m_name : m_folder + QLatin1Char('/') + m_name;
}

QString StagedFile::stagingPath() const
{
    if (m_stagingName.isEmpty())
        return QString();
    return m_folder.endsWith(QLatin1Char('/')) ? m_folder + m_stagingName
                                               : m_folder + QLatin1Char('/') + m_stagingName;
}

QString StagedFile::unprotectedFolder() const
{
    return m_dirFd >= 0 && everyoneWrites(m_folderMode) && !(m_folderMode & S_ISVTX) ? m_folder : QString();
}

bool StagedFile::fail(Fault fault, int error)
{
    m_fault = fault;
    m_error = error;
    m_reason = error ? qt_error_string(error) : QString();
    return false;
}

bool StagedFile::everyFolderCounts(const QString& folder)
{
    StagedFile walk(folder, QByteArray());
    const int fd = walk.openFolder(true);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

std::unique_ptr<UserFileRights> StagedFile::rights() const
{
    if (!m_asInvoker || UserFileRights::fileUid() == m_invokerUser.uid)
        return nullptr;
    return std::make_unique<UserFileRights>(m_invokerUser);
}

// Root's walk that reaches a folder of the sudo user is made again with that user's rights.
bool StagedFile::resolve()
{
    m_user = UserFileRights::fileUid();
    UserFileRights::User invoker;
    m_invoker = UserFileRights::invoker(&invoker) == UserFileRights::Invoker::Known ? invoker.uid : 0;
    m_asInvoker = false;
    m_needsInvoker = false;
    const bool reached = walk();
    if (reached || !m_needsInvoker)
        return reached;
    m_invokerUser = invoker;
    m_asInvoker = true;
    const std::unique_ptr<UserFileRights> held = rights();
    if (held && !held->switched()) {
        m_reason = held->error();
        m_fault = Fault::FolderRefuses;
        m_error = EPERM;
        return false;
    }
    m_user = UserFileRights::fileUid();
    return walk();
}

// The destination is reached name by name from the root, each entry opened without following it, so
// that every link on the way is judged in the folder that holds it before it is followed.
bool StagedFile::walk()
{
    QString absolute = m_destination;
    if (!QDir::isAbsolutePath(absolute))
        absolute = QDir::currentPath() + QLatin1Char('/') + absolute;
    QStringList names = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const bool toFolder = m_walk == Walk::Folders || m_walk == Walk::Reach;
    if (absolute.endsWith(QLatin1Char('/')) || toFolder)
        names << QStringLiteral("."); // a folder, whatever comes
    int dir = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return fail(Fault::FolderRefuses, errno);
    QStringList shown; // the folder reached, for messages
    int links = 0;
    int made = 0;         // folders made
    bool viaLink = false; // on the way to the target of the destination's own link
    // Root's links in folders of other users, until the place their target names is reached: when
    // as many names are left as `remaining`.
    struct FromForeignFolder
    {
        int remaining;
        uid_t folderOwner;
        QString link;
        QString folder;
    };
    QVector<FromForeignFolder> fromForeign;
    struct stat entered
    {
    };
    bool enteredKnown = false;
    // A failure at `name`: the path named is the one being reached (`name` and the names after it).
    auto failAt = [&](Fault fault, int error, const QString& name) {
        closeFd(dir);
        const QString full = pathOf(shown + QStringList(name) + names);
        if (viaLink && fault == Fault::FolderRefuses &&
            (error == ENOENT || error == ENOTDIR || error == ELOOP)) {
            m_linkTarget = full;
            return fail(Fault::BrokenLink, 0);
        }
        m_folder = folderOf(full);
        m_name = full.mid(full.lastIndexOf(QLatin1Char('/')) + 1);
        return fail(fault, error);
    };
    // The place a link from another user's folder led to is that user's, or the save goes no further.
    auto placeOfSameOwner = [&](uid_t owner, const QString& place) {
        while (!fromForeign.isEmpty() && fromForeign.last().remaining == names.size()) {
            const FromForeignFolder from = fromForeign.takeLast();
            if (owner == from.folderOwner)
                continue;
            m_faultPath = from.link;
            m_faultFolder = from.folder;
            m_faultOwner = from.folderOwner;
            m_placePath = place;
            m_placeOwner = owner;
            return false;
        }
        return true;
    };
    // Each folder a name is looked up in: root's walk goes no further in a folder that counts because
    // of the sudo user (its owner, or an ACL that lets that user write it): it is made again with that
    // user's rights. With m_everyFolderCounts every folder must count.
    auto judge = [&](const struct stat& folder) {
        if (m_user == 0 && m_invoker != 0) {
            const QByteArray acl = FolderSharing::accessAcl(dir);
            if (FolderSharing::judged(folder, acl, 0).shared() &&
                !FolderSharing::judged(folder, acl, m_invoker).shared()) {
                closeFd(dir);
                m_needsInvoker = true;
                return false;
            }
        }
        if (!m_everyFolderCounts)
            return true;
        const FolderSharing sharing = FolderSharing::judged(dir, folder, m_invoker);
        if (!sharing.shared())
            return true;
        closeFd(dir);
        m_faultFolder = pathOf(shown);
        m_faultSharing = sharing;
        m_faultOwner = folder.st_uid;
        return fail(Fault::SharedFolder, 0);
    };

    while (!names.isEmpty()) {
        if (!fromForeign.isEmpty() && fromForeign.last().remaining == names.size()) {
            struct stat reached
            {
            };
            if (::fstat(dir, &reached) != 0)
                return failAt(Fault::FolderRefuses, errno, QStringLiteral("."));
            if (!placeOfSameOwner(reached.st_uid, pathOf(shown))) {
                closeFd(dir);
                return fail(Fault::ForeignPlace, 0);
            }
        }
        const QString name = names.takeFirst();
        const bool last = names.isEmpty();
        if (name == QLatin1String(".") || name == QLatin1String("..")) {
            if (last && toFolder && name == QLatin1String(".")) {
                // The folder asked for, reached.
                struct stat reached
                {
                };
                if (::fstat(dir, &reached) != 0)
                    return failAt(Fault::FolderRefuses, errno, name);
                if (!judge(reached))
                    return false;
                m_folder = pathOf(shown);
                m_name.clear();
                m_dirFd = dir;
                m_folderUid = reached.st_uid;
                m_folderMode = reached.st_mode;
                return true;
            }
            if (last)
                return failAt(Fault::NotAFile, 0, name);
            if (name == QLatin1String("."))
                continue;
            const int up = ::openat(dir, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (up < 0)
                return failAt(Fault::FolderRefuses, errno, name);
            closeFd(dir);
            dir = up;
            enteredKnown = false;
            if (!shown.isEmpty())
                shown.removeLast();
            continue;
        }
        // The folder's status as it was looked at on the way in (the entry the walk went through).
        struct stat folder = entered;
        if (!enteredKnown && ::fstat(dir, &folder) != 0)
            return failAt(Fault::FolderRefuses, errno, name);
        enteredKnown = false;
        if (!judge(folder))
            return false;
        const QByteArray native = encoded(name);
        int entry = ::openat(dir, native.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (entry < 0) {
            const int error = errno;
            if (error == ENOENT && m_walk == Walk::Folders) {
                // Made here, then looked at as if it had been found: whatever holds the name by
                // then is judged before the walk goes through it.
                if (++made > kMaxFoldersMade)
                    return failAt(Fault::FolderRefuses, ELOOP, name);
                if (::mkdirat(dir, native.constData(), 0777) != 0 && errno != EEXIST)
                    return failAt(Fault::FolderRefuses, errno, name);
                names.prepend(name);
                continue;
            }
            if (error == ENOENT && last && !viaLink) {
                // A new file.
                m_folder = pathOf(shown);
                m_name = name;
                m_dirFd = dir;
                m_folderUid = folder.st_uid;
                m_folderMode = folder.st_mode;
                return true;
            }
            return failAt(Fault::FolderRefuses, error, name);
        }
        struct stat st
        {
        };
        if (::fstat(entry, &st) != 0) {
            const int error = errno;
            closeFd(entry);
            return failAt(Fault::FolderRefuses, error, name);
        }
        if (S_ISLNK(st.st_mode)) {
            const FolderSharing sharing = FolderSharing::judged(dir, folder, m_invoker);
            if (sharing.shared() && !trusted(m_user, st.st_uid, folder)) {
                closeFd(entry);
                closeFd(dir);
                m_faultFolder = pathOf(shown);
                m_faultPath = pathOf(shown + QStringList(name));
                m_faultSharing = sharing;
                m_faultOwner = st.st_uid;
                return fail(Fault::ForeignLink, 0);
            }
            // Root's own link in a folder of another user, who may have moved it there.
            if (m_user == 0 && folder.st_uid != 0)
                fromForeign.append(FromForeignFolder{int(names.size()), folder.st_uid,
                                                     pathOf(shown + QStringList(name)), pathOf(shown)});
            // The target of the link looked at, not of whatever has its name by now.
            char target[PATH_MAX];
            const ssize_t n = ::readlinkat(entry, "", target, sizeof target);
            const int error = n < 0 ? errno : ENAMETOOLONG;
            closeFd(entry);
            if (n <= 0 || size_t(n) >= sizeof target)
                return failAt(Fault::FolderRefuses, error, name);
            if (last)
                viaLink = true;
            if (++links > kMaxLinks)
                return failAt(Fault::FolderRefuses, ELOOP, name);
            const QString to = QFile::decodeName(QByteArray(target, int(n)));
            QStringList next = to.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            if (to.endsWith(QLatin1Char('/')))
                next << QStringLiteral(".");
            names = next + names;
            if (to.startsWith(QLatin1Char('/'))) {
                const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
                if (root < 0)
                    return failAt(Fault::FolderRefuses, errno, QStringLiteral("."));
                closeFd(dir);
                dir = root;
                enteredKnown = false;
                shown.clear();
            }
            continue;
        }
        if (!last) {
            if (!S_ISDIR(st.st_mode)) {
                closeFd(entry);
                return failAt(Fault::FolderRefuses, ENOTDIR, name);
            }
            closeFd(dir);
            dir = entry;
            entered = st;
            enteredKnown = true;
            shown << name;
            continue;
        }
        // The file to replace.
        closeFd(entry);
        m_folder = pathOf(shown);
        m_name = name;
        m_dirFd = dir;
        m_folderUid = folder.st_uid;
        m_folderMode = folder.st_mode;
        if (!S_ISREG(st.st_mode))
            return fail(Fault::NotAFile, 0);
        if (!placeOfSameOwner(st.st_uid, targetPath()))
            return fail(Fault::ForeignPlace, 0);
        // Judged where it decides something (the folder's ACL is read for it).
        bool judgedYet = false;
        FolderSharing judgedSharing;
        auto sharing = [&]() -> const FolderSharing& {
            if (!judgedYet)
                judgedSharing = FolderSharing::judged(m_dirFd, folder, m_invoker);
            judgedYet = true;
            return judgedSharing;
        };
        if (!trusted(m_user, st.st_uid, folder) && sharing().shared()) {
            m_faultFolder = m_folder;
            m_faultPath = targetPath();
            m_faultSharing = sharing();
            m_faultOwner = st.st_uid;
            return fail(Fault::ForeignFile, 0);
        }
        // Another name of the file may be anyone's: root does not write it through this one.
        if (m_user == 0 && st.st_nlink > 1 && sharing().shared()) {
            m_faultFolder = m_folder;
            m_faultPath = targetPath();
            m_faultSharing = sharing();
            m_faultOwner = st.st_uid;
            m_linkCount = st.st_nlink;
            return fail(Fault::LinkedFile, 0);
        }
        // As the running user (root passes unless the file system is read-only). Root's own file (left
        // by a run of root's) in the running user's own folder, which that user may replace anyway, is
        // write-protected only by its owner's write bit.
        if (m_walk != Walk::Read && ::faccessat(m_dirFd, native.constData(), W_OK, AT_EACCESS) != 0) {
            const int error = errno;
            const bool rootsOwn =
                error == EACCES && st.st_uid == 0 && (st.st_mode & S_IWUSR) && leftByRoot(folder, sharing());
            if (!rootsOwn)
                return fail(Fault::WriteProtected, error);
        }
        // Only the user's own file, with no other name, tells the new one its permissions.
        m_keep = st.st_uid == m_user && st.st_nlink == 1;
        m_mode = st.st_mode & 0777;
        m_gid = st.st_gid;
        m_exists = true;
        m_targetDev = st.st_dev;
        m_targetIno = st.st_ino;
        return true;
    }
    return failAt(Fault::NotAFile, 0, QStringLiteral("."));
}

// The staging names fit beside the destination's name in its folder: a name too long for them keeps
// its beginning (whole characters) and a hash of the whole name, so that they stay this name's.
void StagedFile::chooseStagingNames()
{
    const QByteArray name = encoded(m_name);
    long limit = ::fpathconf(m_dirFd, _PC_NAME_MAX);
    if (limit <= 0)
        limit = NAME_MAX;
    const int longestSuffix = int(sizeof kStagingSuffix) - 1 + 1; // ".part9"
    if (name.size() + longestSuffix <= limit) {
        m_stagingBase = name + kStagingSuffix;
        return;
    }
    const QByteArray hash =
        QCryptographicHash::hash(name, QCryptographicHash::Sha1).toHex().left(kNameHashDigits);
    int keep = qMax(0, int(limit) - longestSuffix - 1 - kNameHashDigits);
    while (keep > 0 && (quint8(name.at(keep)) & 0xC0) == 0x80)
        --keep; // not within a character
    m_stagingBase = name.left(keep) + '~' + hash + kStagingSuffix;
}

QByteArray StagedFile::stagingName(int i) const
{
    return i == 0 ? m_stagingBase : m_stagingBase + QByteArray::number(i);
}

void StagedFile::setMode(mode_t mode)
{
    m_fixedMode = mode & 07777;
}

int StagedFile::targetHandle() const
{
    if (m_dirFd < 0 || !m_exists)
        return -1;
    const std::unique_ptr<UserFileRights> held = rights();
    if (held && !held->switched())
        return -1;
    // Never blocks (a FIFO put there meanwhile), never follows a link put there meanwhile.
    const int fd = ::openat(m_dirFd, encoded(m_name).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != m_targetDev ||
        st.st_ino != m_targetIno || ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool StagedFile::targetAbsent() const
{
    if (m_dirFd < 0 || m_exists)
        return false;
    const std::unique_ptr<UserFileRights> held = rights();
    if (held && !held->switched())
        return false;
    struct stat st
    {
    };
    return ::fstatat(m_dirFd, encoded(m_name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

bool StagedFile::remove()
{
    if (!resolve())
        return false;
    if (!m_exists)
        return false;
    const std::unique_ptr<UserFileRights> held = rights();
    if (held && !held->switched())
        return fail(Fault::WriteFailed, EPERM);
    const QByteArray name = encoded(m_name);
    // Only the file that was checked: whatever took its name meanwhile stays.
    struct stat st
    {
    };
    if (::fstatat(m_dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_dev != m_targetDev || st.st_ino != m_targetIno)
        return fail(Fault::NotInPlace, 0);
    if (::unlinkat(m_dirFd, name.constData(), 0) != 0)
        return fail(Fault::WriteFailed, errno);
    return true;
}

int StagedFile::openForReading()
{
    m_walk = Walk::Read;
    if (!resolve()) {
        // A folder on the way that is not there holds no file.
        if (m_fault == Fault::FolderRefuses && m_error == ENOENT) {
            m_fault = Fault::None;
            m_error = 0;
            m_reason.clear();
        }
        return -1;
    }
    if (!m_exists)
        return -1;
    const std::unique_ptr<UserFileRights> held = rights();
    if (held && !held->switched()) {
        fail(Fault::FolderRefuses, EPERM);
        return -1;
    }
    // Never blocks (a FIFO put there meanwhile), never follows a link put there meanwhile.
    const int fd = ::openat(m_dirFd, encoded(m_name).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        fail(Fault::FolderRefuses, errno);
        return -1;
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != m_targetDev ||
        st.st_ino != m_targetIno) {
        ::close(fd);
        fail(Fault::NotInPlace, 0);
        return -1;
    }
    if (::fcntl(fd, F_SETFL, 0) != 0) {
        const int error = errno;
        ::close(fd);
        fail(Fault::FolderRefuses, error);
        return -1;
    }
    return fd;
}

bool StagedFile::makeFolder()
{
    m_walk = Walk::Folders;
    return resolve();
}

int StagedFile::openFolder(bool everyFolderCounts)
{
    m_walk = Walk::Reach;
    m_everyFolderCounts = everyFolderCounts;
    if (!resolve())
        return -1;
    return ::fcntl(m_dirFd, F_DUPFD_CLOEXEC, 0);
}

bool StagedFile::open()
{
    if (!resolve())
        return false;
    const std::unique_ptr<UserFileRights> held = rights();
    if (held && !held->switched())
        return fail(Fault::FolderRefuses, EPERM);
    chooseStagingNames();
    if (!removeLeftovers())
        return fail(Fault::Busy, 0);
    for (int attempt = 0; attempt < kCreateTries; ++attempt) {
        int error = 0;
        QStringList held;
        for (int i = 0; i < MaxStagingNames && m_fd < 0; ++i) {
            const QByteArray candidate = stagingName(i);
            // Created new or not at all: never through a link, file or folder someone put there.
            m_fd = ::openat(m_dirFd, candidate.constData(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, StagingMode);
            if (m_fd >= 0)
                m_stagingName = QFile::decodeName(candidate);
            else if ((error = errno) == EEXIST)
                held << QFile::decodeName(candidate);
            else
                break;
        }
        if (m_fd < 0) {
            if (error != EEXIST)
                return fail(Fault::FolderRefuses, error);
            m_heldNames = held;
            return fail(Fault::NamesTaken, 0);
        }
        // The same mode whatever the umask, as long as it is not put in place.
        ::fchmod(m_fd, StagingMode);
        struct stat st
        {
        };
        if (::fstat(m_fd, &st) != 0) {
            error = errno;
            discard();
            return fail(Fault::FolderRefuses, error);
        }
        m_dev = st.st_dev;
        m_ino = st.st_ino;
        if (!lock()) {
            discard();
            return fail(Fault::Busy, 0);
        }
        // Before it was locked, the empty new file was like a leftover to another save's look, which
        // may have removed it: it is made again.
        if (!stillOurs()) {
            closeFd(m_fd);
            m_stagingName.clear();
            continue;
        }
        // Two saves that both passed the look at the leftovers: whichever locked later sees the other.
        if (!removeLeftovers()) {
            discard();
            return fail(Fault::Busy, 0);
        }
        return true;
    }
    return fail(Fault::Busy, 0);
}

bool StagedFile::lock()
{
    for (int i = 0; i < kLockTries; ++i) {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // A file system without locks: the save goes on, unguarded against a second one.
            qDebug() << "StagedFile: no lock on" << stagingPath() << qt_error_string(errno);
            return true;
        }
        QThread::msleep(kLockPauseMs);
    }
    return false;
}

StagedFile::Probe StagedFile::probe(const QByteArray& name, bool remove) const
{
    struct stat st
    {
    };
    if (::fstatat(m_dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Probe::Absent : Probe::Another;
    if (!S_ISREG(st.st_mode) || st.st_uid != m_user || (st.st_dev == m_dev && st.st_ino == m_ino))
        return Probe::Another;
    const int fd =
        ::openat(m_dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Probe::Another;
    Probe result = Probe::Another;
    struct stat opened
    {
    };
    if (::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino) {
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK)
                result = Probe::Held;
        } else if (!m_magic.isEmpty()) {
            // The magic whole, or a file cut short within it (a save killed before or while it wrote
            // the first bytes).
            QByteArray head(m_magic.size(), '\0');
            const ssize_t n = ::pread(fd, head.data(), size_t(head.size()), 0);
            if ((n == head.size() && head == m_magic) ||
                (n >= 0 && n < head.size() && opened.st_size == n && m_magic.startsWith(head.left(int(n)))))
                result = Probe::Ours;
        }
    }
    if (result == Probe::Ours && remove) {
        // Locked by this look, so no save takes it meanwhile; the name still the file looked at.
        struct stat now
        {
        };
        if (::fstatat(m_dirFd, name.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
            now.st_dev != opened.st_dev || now.st_ino != opened.st_ino ||
            ::unlinkat(m_dirFd, name.constData(), 0) != 0)
            result = Probe::Another;
    }
    ::close(fd);
    return result;
}

bool StagedFile::removeLeftovers()
{
    bool held = false;
    for (int i = 0; i < MaxStagingNames; ++i)
        held = probe(stagingName(i), true) == Probe::Held || held;
    return !held;
}

bool StagedFile::write(const char* data, qint64 size)
{
    if (m_fd < 0)
        return fail(Fault::WriteFailed, EBADF);
    m_proven = false;
    m_flushed = false;
    for (qint64 done = 0; done < size;) {
        const int n = int(qMin<qint64>(size - done, 1 << 30));
        m_digest.addData(data + done, n);
        done += n;
    }
    m_written += size;
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(Fault::WriteFailed, n < 0 ? errno : ENOSPC);
        data += n;
        size -= n;
    }
    return true;
}

bool StagedFile::finishWriting()
{
    if (m_fd < 0)
        return fail(Fault::WriteFailed, EBADF);
    if (::fsync(m_fd) != 0)
        return fail(Fault::WriteFailed, errno);
    m_flushed = true;
    return true;
}

bool StagedFile::prove()
{
    if (m_fd < 0)
        return fail(Fault::WriteFailed, EBADF);
    if (m_proven)
        return true;
    if (!m_flushed && !finishWriting())
        return false;
    // Through the file's own descriptor, at its offsets (pread leaves the one writes go on from).
    QCryptographicHash read(QCryptographicHash::Sha256);
    QByteArray piece(kProofPiece, Qt::Uninitialized);
    qint64 at = 0;
    for (;;) {
        const ssize_t n = ::pread(m_fd, piece.data(), size_t(piece.size()), off_t(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            discard();
            return fail(Fault::WriteFailed, error);
        }
        if (n == 0)
            break;
        read.addData(piece.constData(), int(n));
        at += n;
    }
    if (at != m_written || read.result() != m_digest.result()) {
        discard();
        fail(Fault::WriteFailed, 0);
        m_reason = QStringLiteral("the new file did not read back as it was written");
        return false;
    }
    m_proven = true;
    return true;
}

int StagedFile::readHandle() const
{
    if (m_fd < 0)
        return -1;
    const int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (fd >= 0 && ::lseek(fd, 0, SEEK_SET) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool StagedFile::stillOurs() const
{
    struct stat st
    {
    };
    return !m_stagingName.isEmpty() &&
           ::fstatat(m_dirFd, encoded(m_stagingName).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           st.st_dev == m_dev && st.st_ino == m_ino;
}

bool StagedFile::inPlace() const
{
    struct stat st
    {
    };
    return ::fstatat(m_dirFd, encoded(m_name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(st.st_mode) && st.st_dev == m_dev && st.st_ino == m_ino;
}

bool StagedFile::commit()
{
    if (m_fd < 0)
        return fail(Fault::WriteFailed, EBADF);
    // Nothing is put in place that was not read back as written.
    if (!prove())
        return false;
    const std::unique_ptr<UserFileRights> held = rights();
    if (held && !held->switched())
        return fail(Fault::WriteFailed, EPERM);
    // The replaced file's mode and group when it may give them; else those of any new file of this
    // user (the owner is the running user's either way).
    if (m_keep) {
        struct stat st
        {
        };
        if (::fstat(m_fd, &st) == 0 && st.st_gid != m_gid && ::fchown(m_fd, uid_t(-1), m_gid) != 0)
            qDebug() << "StagedFile: the group of" << targetPath() << "not kept:" << qt_error_string(errno);
    }
    const mode_t mode = m_fixedMode != 0 ? m_fixedMode : m_keep ? m_mode : (0666 & ~currentUmask());
    if (::fchmod(m_fd, mode) != 0)
        return fail(Fault::WriteFailed, errno);
    // The name must still be the file written and read back.
    if (!stillOurs())
        return fail(Fault::Moved, 0);
    if (g_commitHook)
        g_commitHook(stagingPath());
    if (::renameat(m_dirFd, encoded(m_stagingName).constData(), m_dirFd, encoded(m_name).constData()) != 0)
        return fail(Fault::WriteFailed, errno);
    // Whatever the staging name holds now, it is not this file's to remove.
    m_committed = true;
    // In a folder others can write, the name may have been swapped between the look and the rename:
    // only the file written counts.
    if (!inPlace())
        return fail(probe(encoded(m_name), false) == Probe::Held ? Fault::Busy : Fault::NotInPlace, 0);
    // The new name itself survives a power cut (a folder that cannot be read cannot be flushed).
    const int folder = ::openat(m_dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void StagedFile::discard()
{
    // Removed while still locked, so that no other save takes the name for a leftover meanwhile.
    if (m_fd >= 0 && !m_committed && stillOurs()) {
        const std::unique_ptr<UserFileRights> held = rights();
        if (!held || held->switched())
            ::unlinkat(m_dirFd, encoded(m_stagingName).constData(), 0);
    }
    closeFd(m_fd);
    m_stagingName.clear();
}

bool StagedFile::leftByRoot(const struct stat& folder, const FolderSharing& sharing) const
{
    return m_user != 0 && folder.st_uid == m_user && !sharing.shared() && !(folder.st_mode & S_ISVTX);
}

bool StagedFile::removeRootsLockFile(const QByteArray& name)
{
    struct stat folder
    {
    };
    if (::fstat(m_dirFd, &folder) != 0 ||
        !leftByRoot(folder, FolderSharing::judged(m_dirFd, folder, m_invoker)))
        return false;
    // Never written: an empty plain file of root's with no other name. One removal at a time in this
    // process, each of the file looked at, so that no thread removes the lock file another has just
    // made in its place (a second process of the user at the same moment is what the program's
    // single-instance guard rules out).
    static QMutex removing;
    const QMutexLocker locker(&removing);
    struct stat st
    {
    };
    if (::fstatat(m_dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != 0 || st.st_nlink != 1 || st.st_size != 0)
        return false;
    if (::unlinkat(m_dirFd, name.constData(), 0) != 0)
        return false;
    qDebug() << "StagedFile: root's lock file" << QFile::decodeName(name) << "in" << m_folder
             << "removed: its user's own takes its place";
    return true;
}

int StagedFile::lockBeside(const QByteArray& suffix, int waitMs, bool* lockFileAtFault)
{
    *lockFileAtFault = false;
    m_walk = Walk::Read;
    if (!resolve())
        return -1;
    // Made and judged with the rights the walk reached the folder with (the sudo user's in that user's
    // folder), so that the lock file is the running user's there.
    const std::unique_ptr<UserFileRights> held = rights();
    if (held && !held->switched()) {
        m_reason = held->error();
        m_fault = Fault::FolderRefuses;
        m_error = EPERM;
        return -1;
    }
    const QByteArray name = encoded(m_name) + suffix;
    auto lockFault = [&](Fault fault, int error) {
        *lockFileAtFault = true;
        m_name = QFile::decodeName(name);
        m_exists = false;
        return fail(fault, error);
    };
    QElapsedTimer clock;
    clock.start();
    // A lock file moved away by another user who can change the folder is not the one every process
    // opens: opened again, a few times.
    constexpr int kOpenTries = 5;
    for (int attempt = 0; attempt < kOpenTries; ++attempt) {
        // Never through a link, never blocking on a FIFO; a missing one made new (never opened through
        // what took the name meanwhile), unreadable to other users, whom its lock would otherwise let
        // stall every save.
        const int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        int fd = ::openat(m_dirFd, name.constData(), flags);
        if (fd < 0 && errno == ENOENT) {
            fd = ::openat(m_dirFd, name.constData(), flags | O_CREAT | O_EXCL, 0600);
            if (fd < 0 && errno == EEXIST)
                continue;
        }
        if (fd < 0) {
            const int error = errno;
            if (error == EACCES && removeRootsLockFile(name))
                continue;
            // Another's file that this user may not open is no lock file of this user's.
            struct stat seen
            {
            };
            const bool notOurs =
                error == ELOOP ||
                (error == EACCES && ::fstatat(m_dirFd, name.constData(), &seen, AT_SYMLINK_NOFOLLOW) == 0 &&
                 (seen.st_uid != m_user || seen.st_nlink != 1));
            lockFault(notOurs ? Fault::NotAFile : Fault::FolderRefuses, notOurs ? 0 : error);
            return -1;
        }
        struct stat st
        {
        };
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != m_user || st.st_nlink != 1) {
            ::close(fd);
            if (removeRootsLockFile(name))
                continue;
            lockFault(Fault::NotAFile, 0);
            return -1;
        }
        int pauseMs = 1;
        for (;;) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                break;
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK) {
                // A file system without locks: the caller goes on, unguarded against a second process.
                qDebug() << "StagedFile: no lock on" << QFile::decodeName(name) << qt_error_string(errno);
                return fd;
            }
            if (clock.elapsed() >= waitMs) {
                ::close(fd);
                fail(Fault::Busy, 0);
                return -1;
            }
            QThread::msleep(ulong(pauseMs));
            pauseMs = qMin(pauseMs * 2, 20);
        }
        struct stat now
        {
        };
        if (::fstatat(m_dirFd, name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
            now.st_ino == st.st_ino)
            return fd;
        ::close(fd);
    }
    fail(Fault::Busy, 0);
    return -1;
}
