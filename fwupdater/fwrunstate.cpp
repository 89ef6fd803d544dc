#include "fwrunstate.h"

#include "platform/foldersharing.h"
#include "platform/stagedfile.h"
#include "platform/userfilerights.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {
const char kHeader[] = "lumaq bootloader sends 1";
constexpr int kMaxBytes = 1024; // the record is under 150 bytes, and 70 more for each device named
constexpr qint64 kSlackUs = 1000000;

qint64 clockUs(clockid_t clock)
{
    timespec t{};
    ::clock_gettime(clock, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

QByteArray bootIdOfThisBoot()
{
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray id = file.read(64).trimmed();
    if (id.size() != 36)
        return QByteArray();
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-'))
            return QByteArray();
    }
    return id;
}

QByteArray timeNamespace()
{
    char link[64];
    const ssize_t n = ::readlink("/proc/self/ns/time", link, sizeof link - 1);
    return n > 0 ? QByteArray(link, int(n)) : QByteArray();
}

// Digits only, no sign, at most 18 of them (no overflow).
bool parseUs(const QByteArray& text, qint64* us)
{
    if (text.isEmpty() || text.size() > 18)
        return false;
    qint64 v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    *us = v;
    return true;
}

// The time line's word: "until", "lease" or "spoil", each followed by a space (all three five letters
// long, so that a record is spoilt in place without growing).
bool timeKind(const QByteArray& line, FwRunState::Kind* kind)
{
    if (line.startsWith("until "))
        *kind = FwRunState::Kind::Ended;
    else if (line.startsWith("lease "))
        *kind = FwRunState::Kind::Lease;
    else if (line.startsWith("spoil "))
        *kind = FwRunState::Kind::Spoilt;
    else
        return false;
    return true;
}

const char* timeWord(FwRunState::Kind kind)
{
    switch (kind) {
    case FwRunState::Kind::Ended:
        return "until ";
    case FwRunState::Kind::Lease:
        return "lease ";
    case FwRunState::Kind::Spoilt:
        break;
    }
    return "spoil ";
}

// A field of a name: printable ASCII without a space, 1 to 32 of them.
bool validField(const QByteArray& field)
{
    if (field.isEmpty() || field.size() > 32)
        return false;
    for (char c : field) {
        if (c <= ' ' || c > '~')
            return false;
    }
    return true;
}

// The lines after the time: "card <ip>" once, then the devices. False for anything else.
bool parseNames(const QList<QByteArray>& lines, FwRunState::Named* named)
{
    // lines: the pieces after the time's line, the last one empty (the newline that ended it).
    FwRunState::Named found;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> words = lines.at(i).split(' ');
        if (i == 0) {
            if (words.size() != 2 || words.at(0) != "card" || !validField(words.at(1)))
                return false;
            found.card = words.at(1);
            continue;
        }
        if (words.size() != 5 || words.at(0) != "device" || found.devices.size() >= FwRunState::kMaxDevices)
            return false;
        qint64 id = 0;
        if (!parseUs(words.at(1), &id) || id > 0xFFFF)
            return false;
        FwRunState::Device d;
        d.id = quint16(id);
        d.mac = words.at(2);
        d.model = words.at(3);
        d.ip = words.at(4);
        if (!FwRunState::validDevice(d))
            return false;
        found.devices << d;
    }
    // A card alone names nothing; neither does a device without its card.
    if (lines.size() > 1 && found.devices.isEmpty())
        return false;
    if (named)
        *named = found;
    return true;
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

QString sharingText(const FolderSharing& sharing)
{
    switch (sharing.why) {
    case FolderSharing::Why::None:
        break;
    case FolderSharing::Why::OthersWrite:
        return QStringLiteral("every user may write it");
    case FolderSharing::Why::Owner:
        return QStringLiteral("it belongs to user %1").arg(sharing.id);
    case FolderSharing::Why::AclUser:
        return QStringLiteral("an ACL lets user %1 write it").arg(sharing.id);
    case FolderSharing::Why::AclGroup:
        return QStringLiteral("an ACL lets group %1 write it").arg(sharing.id);
    case FolderSharing::Why::GroupWrite:
        return QStringLiteral("its group %1 may write it").arg(sharing.id);
    }
    return QString();
}

QString faultText(const StagedFile& staged);

// The folder reached by the program's one walk (StagedFile, every file the program writes is reached
// by it), every folder from the root down to it one that counts (FolderSharing::judged: root's, the
// running user's or the sudo user's, with no group, ACL or others' write); -1, with the reason,
// otherwise. The descriptor is O_PATH. `rights`: those the walk reached it with (the sudo user's,
// through that user's folder), for what is done there.
int trustedFolder(const QString& folder, QString* why, std::unique_ptr<UserFileRights>* rights)
{
    StagedFile walk(folder, QByteArray());
    const int dir = walk.openFolder(true);
    if (dir < 0) {
        *why = walk.fault() == StagedFile::Fault::SharedFolder
                   ? QStringLiteral("the folder %1 can be changed by another user (%2)")
                         .arg(walk.faultFolder(), sharingText(walk.faultSharing()))
                   : walk.folder() + QStringLiteral(": ") + faultText(walk);
        return -1;
    }
    *rights = walk.rights();
    if (*rights && !(*rights)->switched()) {
        *why = QStringLiteral("the rights of the user who started the program: ") + (*rights)->error();
        ::close(dir);
        return -1;
    }
    return dir;
}

// A file that no run could replace or empty.
bool unreplaceable(int fd)
{
    int flags = 0;
    return ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
}

QString faultText(const StagedFile& staged)
{
    QString text;
    switch (staged.fault()) {
    case StagedFile::Fault::None:
        text = QStringLiteral("not read back as written");
        break;
    case StagedFile::Fault::NotAFile:
        text = QStringLiteral("not a plain file at its name");
        break;
    case StagedFile::Fault::BrokenLink:
        text = QStringLiteral("a broken link at its name");
        break;
    case StagedFile::Fault::WriteProtected:
        text = QStringLiteral("write-protected");
        break;
    case StagedFile::Fault::FolderRefuses:
        text = QStringLiteral("the folder refuses a new file");
        break;
    case StagedFile::Fault::WriteFailed:
        text = QStringLiteral("writing or putting in place failed");
        break;
    case StagedFile::Fault::ForeignLink:
        text = QStringLiteral("another user's link in a shared folder: ") + staged.faultPath();
        break;
    case StagedFile::Fault::ForeignFile:
        text = QStringLiteral("another user's file in a shared folder");
        break;
    case StagedFile::Fault::LinkedFile:
        text = QStringLiteral("a file with %1 names in a shared folder").arg(staged.linkCount());
        break;
    case StagedFile::Fault::ForeignPlace:
        text = QStringLiteral("a link to a place of another owner: ") + staged.faultPath();
        break;
    case StagedFile::Fault::NamesTaken:
        text = QStringLiteral("every staging name taken");
        break;
    case StagedFile::Fault::Busy:
        text = QStringLiteral("another write of it under way");
        break;
    case StagedFile::Fault::Moved:
        text = QStringLiteral("the new file moved before it was put in place");
        break;
    case StagedFile::Fault::NotInPlace:
        text = QStringLiteral("its name not the file written");
        break;
    case StagedFile::Fault::SharedFolder:
        text = QStringLiteral("a folder on its way another user can change: ") + staged.faultFolder();
        break;
    }
    if (!staged.reason().isEmpty())
        text += QStringLiteral(": ") + staged.reason();
    return text;
}

QByteArray readAll(int fd)
{
    QByteArray all;
    char buffer[kMaxBytes + 1];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || all.size() > kMaxBytes)
            return all;
        all.append(buffer, int(n));
    }
}

// Whether an empty file can be made in the folder (an inode, the right to): one is made beside the
// record's name and removed.
bool canCreate(int dir, const QByteArray& name, QString* why)
{
    const QByteArray probe = '.' + name + ".probe." + QByteArray::number(qint64(::getpid()));
    int fd = ::openat(dir, probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        // Left by a killed run of this process ID: ours to remove.
        ::unlinkat(dir, probe.constData(), 0);
        fd = ::openat(dir, probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    }
    if (fd < 0) {
        *why = QStringLiteral("no record can be made in the folder: ") + errorText(errno);
        return false;
    }
    closeFd(fd);
    ::unlinkat(dir, probe.constData(), 0);
    return true;
}

// Our own link (or other entry that is no plain file) at the name: replaced by an empty file, so that
// the writer, which follows a destination's link, finds a plain file there.
bool replaceByEmptyFile(int dir, const QByteArray& name, QString* why)
{
    const QByteArray temporary = '.' + name + ".empty." + QByteArray::number(qint64(::getpid()));
    int fd = ::openat(dir, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        *why = errorText(errno);
        return false;
    }
    closeFd(fd);
    if (::renameat(dir, temporary.constData(), dir, name.constData()) != 0) {
        *why = errorText(errno);
        ::unlinkat(dir, temporary.constData(), 0);
        return false;
    }
    return true;
}

// The kind of trouble a system error names. The writer gives its reason as the system's text;
// where the disk refused a new file, its own figures tell blocks from inodes.
FwRunState::Trouble systemTrouble(const QString& reason, int dir)
{
    using T = FwRunState::Trouble;
    struct statvfs disk
    {
    };
    const bool known = dir >= 0 && ::fstatvfs(dir, &disk) == 0;
    if (reason == qt_error_string(ENOSPC))
        return known && disk.f_files > 0 && disk.f_ffree == 0 ? T::NoInode : T::NoSpace;
    if (reason == qt_error_string(EDQUOT))
        return T::Quota;
    if (reason == qt_error_string(EROFS) || (known && (disk.f_flag & ST_RDONLY) != 0))
        return T::ReadOnly;
    if (reason == qt_error_string(EACCES) || reason == qt_error_string(EPERM))
        return T::NoRight;
    if (reason == qt_error_string(ENOENT) || reason == qt_error_string(ENOTDIR))
        return T::NoFolder;
    return T::Other;
}

// What stands at the record's name that a write must leave alone; None for nothing the write may not
// take: a plain file of a user whose folders count, or our own link where every folder on the way
// counts (replaced, never followed).
FwRunState::Trouble entryTrouble(const struct stat& st, bool wayCounts)
{
    using T = FwRunState::Trouble;
    if (S_ISLNK(st.st_mode))
        return wayCounts && FolderSharing::counts(st.st_uid) ? T::None : T::Link;
    if (S_ISDIR(st.st_mode))
        return T::Folder;
    if (S_ISFIFO(st.st_mode))
        return T::Fifo;
    if (!S_ISREG(st.st_mode))
        return T::OtherKind;
    return FolderSharing::counts(st.st_uid) ? T::None : T::ForeignFile;
}

QString entryText(FwRunState::Trouble trouble, const struct stat& st)
{
    switch (trouble) {
    case FwRunState::Trouble::Link:
        return QStringLiteral("a link of user %1 at its name, never followed").arg(st.st_uid);
    case FwRunState::Trouble::Folder:
        return QStringLiteral("a folder at its name");
    case FwRunState::Trouble::Fifo:
        return QStringLiteral("a FIFO at its name");
    case FwRunState::Trouble::ForeignFile:
        return QStringLiteral("a file of user %1 at its name").arg(st.st_uid);
    default:
        break;
    }
    return QStringLiteral("neither a file nor a folder at its name");
}

bool immutableAt(int dir, const QByteArray& name)
{
    int fd = ::openat(dir, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const bool fixed = fd >= 0 && unreplaceable(fd);
    closeFd(fd);
    return fixed;
}

// Why the writer refused, as a kind of trouble.
FwRunState::Trouble stagedTrouble(const StagedFile& staged, int dir, const QByteArray& name)
{
    using T = FwRunState::Trouble;
    switch (staged.fault()) {
    case StagedFile::Fault::NotAFile: {
        struct stat st
        {
        };
        const T at = ::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? entryTrouble(st, false)
                                                                                     : T::Other;
        return at == T::None ? T::OtherKind : at;
    }
    case StagedFile::Fault::BrokenLink:
    case StagedFile::Fault::ForeignLink:
        return T::Link;
    case StagedFile::Fault::ForeignFile:
    case StagedFile::Fault::ForeignPlace:
        return T::ForeignFile;
    case StagedFile::Fault::LinkedFile:
        return T::LinkedFile;
    case StagedFile::Fault::WriteProtected:
        return immutableAt(dir, name) ? T::Immutable : T::NoRight;
    case StagedFile::Fault::FolderRefuses:
    case StagedFile::Fault::WriteFailed:
        // Putting the new file in place of an immutable one is refused as any denied step is.
        if (staged.reason() == qt_error_string(EPERM) && immutableAt(dir, name))
            return T::Immutable;
        return systemTrouble(staged.reason(), dir);
    default:
        break;
    }
    return T::Other;
}

// The record's folder reached by the program's one walk, nothing at its name looked at yet; -1, with
// the reason, when the walk refuses it. `wayCounts`: every folder from the root down to it counts.
// `rights`: those the walk reached it with (the sudo user's, through that user's folder).
int reachedFolder(const QString& folder, bool* wayCounts, std::unique_ptr<UserFileRights>* rights,
                  QString* why, FwRunState::Trouble* trouble)
{
    StagedFile whole(folder, QByteArray());
    int dir = whole.openFolder(true);
    *wayCounts = dir >= 0;
    const StagedFile* reached = &whole;
    StagedFile walk(folder, QByteArray());
    if (dir < 0 && whole.fault() == StagedFile::Fault::SharedFolder) {
        dir = walk.openFolder(false);
        reached = &walk;
    }
    if (dir < 0) {
        *why = reached->folder() + QStringLiteral(": ") + faultText(*reached);
        *trouble = reached->fault() == StagedFile::Fault::FolderRefuses ? systemTrouble(reached->reason(), -1)
                                                                        : FwRunState::Trouble::NoFolder;
        if (*trouble == FwRunState::Trouble::Other)
            *trouble = FwRunState::Trouble::NoFolder;
        return -1;
    }
    *rights = reached->rights();
    if (*rights && !(*rights)->switched()) {
        *why = QStringLiteral("the rights of the user who started the program: ") + (*rights)->error();
        *trouble = FwRunState::Trouble::NoRight;
        ::close(dir);
        return -1;
    }
    return dir;
}

// A record of ours as namesIn() reads it: where its time line's word begins, and its kind; -1 for
// anything else.
int timeWordOffset(const QByteArray& bytes, FwRunState::Kind* kind)
{
    FwRunState::Named named;
    if (!FwRunState::namesIn(bytes, kind, &named))
        return -1;
    int at = 0;
    for (int line = 0; line < 3; ++line)
        at = bytes.indexOf('\n', at) + 1;
    return at;
}
} // namespace

QString FwRunState::fileName()
{
    return QStringLiteral("bootloader-sends.txt");
}

FwRunState::Machine FwRunState::thisMachine()
{
    Machine m;
    m.bootId = bootIdOfThisBoot();
    m.clockId = QByteArrayLiteral("monotonic");
    const QByteArray ns = timeNamespace();
    if (!ns.isEmpty())
        m.clockId += ' ' + ns;
    // The boot's start is "monotonic now - boot time now": read in this order, the instant between
    // the two readings moves it later, never earlier.
    m.bootTimeUs = clockUs(CLOCK_BOOTTIME);
    m.monotonicUs = clockUs(CLOCK_MONOTONIC);
    return m;
}

qint64 FwRunState::lastSendUs(File file, const QByteArray& bytes, const Machine& here, QString* why)
{
    auto unknown = [&](const char* reason) {
        if (why)
            *why = QString::fromLatin1(reason);
        return here.monotonicUs;
    };
    if (here.bootId.isEmpty())
        return unknown("this boot's identity not known");
    if (file == File::Absent) {
        if (why)
            *why = QStringLiteral("no earlier run");
        return kNone;
    }
    if (file == File::Unsafe)
        return unknown("record refused");
    const QList<QByteArray> lines = bytes.split('\n');
    // Four lines and the names, each ended by its newline: the last piece is empty.
    if (lines.size() < 5 || !lines.last().isEmpty() || lines.at(0) != kHeader ||
        !lines.at(1).startsWith("boot ") || !lines.at(2).startsWith("clock ") ||
        !parseNames(lines.mid(4), nullptr))
        return unknown("record not readable");
    FwRunState::Kind kind = FwRunState::Kind::Ended;
    if (!timeKind(lines.at(3), &kind))
        return unknown("record not readable");
    qint64 at = 0;
    if (!parseUs(lines.at(3).mid(6), &at))
        return unknown("record's time not readable");
    // Its run sent after the record stopped saying when, in this boot or the one it names.
    if (kind == Kind::Spoilt)
        return unknown("record spoilt: its run's record could not be written");
    const bool ended = kind == Kind::Ended;
    if (lines.at(1).mid(5) != here.bootId) {
        if (why)
            *why = QStringLiteral("earlier run of another boot");
        return here.monotonicUs - here.bootTimeUs;
    }
    if (lines.at(2).mid(6) != here.clockId)
        return unknown("record of another clock");
    // A lease is at most kLeaseUs ahead of the time it was written, before now.
    if (at > here.monotonicUs + kLeaseUs + kSlackUs)
        return unknown("record's time ahead of any lease");
    if (ended && at <= here.monotonicUs) {
        if (why)
            *why = QStringLiteral("earlier run of this boot, ended");
        return at;
    }
    // The run that wrote it has died by now: its sends left before.
    if (why)
        *why = QStringLiteral("earlier run of this boot, its lease");
    return qMax(at, here.monotonicUs);
}

QByteArray FwRunState::record(const Machine& here, Kind kind, qint64 us, const Named& named)
{
    QByteArray text = QByteArray(kHeader) + "\nboot " + here.bootId + "\nclock " + here.clockId + '\n' +
                      timeWord(kind) + QByteArray::number(us) + '\n';
    if (named.devices.isEmpty() || !validField(named.card))
        return text;
    text += "card " + named.card + '\n';
    // The latest devices, when more were named than a record holds.
    const int first = qMax(0, named.devices.size() - kMaxDevices);
    for (int i = first; i < named.devices.size(); ++i) {
        const Device& d = named.devices.at(i);
        if (validDevice(d))
            text += "device " + QByteArray::number(d.id) + ' ' + d.mac + ' ' + d.model + ' ' + d.ip + '\n';
    }
    return text;
}

bool FwRunState::validDevice(const Device& device)
{
    return validField(device.mac) && validField(device.model) && validField(device.ip);
}

bool FwRunState::namesIn(const QByteArray& bytes, Kind* kind, Named* named)
{
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.size() < 5 || !lines.last().isEmpty() || lines.at(0) != kHeader ||
        !lines.at(1).startsWith("boot ") || !lines.at(2).startsWith("clock "))
        return false;
    qint64 at = 0;
    Kind found = Kind::Ended;
    if (!timeKind(lines.at(3), &found) || !parseUs(lines.at(3).mid(6), &at))
        return false;
    if (!parseNames(lines.mid(4), named))
        return false;
    *kind = found;
    return true;
}

FwRunState::File FwRunState::read(const QString& folder, QByteArray* bytes, QString* why)
{
    bytes->clear();
    std::unique_ptr<UserFileRights> rights;
    int dir = trustedFolder(folder, why, &rights);
    if (dir < 0)
        return File::Unsafe;
    if (::faccessat(dir, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        *why = QStringLiteral("the folder cannot be written: ") + errorText(errno);
        closeFd(dir);
        return File::Unsafe;
    }
    const QByteArray name = QFile::encodeName(fileName());
    struct stat seen
    {
    };
    if (::fstatat(dir, name.constData(), &seen, AT_SYMLINK_NOFOLLOW) != 0) {
        const int error = errno;
        if (error == ENOENT) {
            // Where not even an empty file can be made, a run could have sent and left no record.
            const bool could = canCreate(dir, name, why);
            closeFd(dir);
            return could ? File::Absent : File::Unsafe;
        }
        closeFd(dir);
        *why = errorText(error);
        return File::Unsafe;
    }
    // Only a plain file is opened (a device at the name is never touched).
    if (!S_ISREG(seen.st_mode)) {
        closeFd(dir);
        *why =
            S_ISLNK(seen.st_mode) ? QStringLiteral("a link at its name") : QStringLiteral("not a plain file");
        return File::Unsafe;
    }
    int fd = ::openat(dir, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    const int error = errno;
    closeFd(dir);
    if (fd < 0) {
        if (error == ENOENT)
            return File::Absent;
        *why = error == ELOOP ? QStringLiteral("a link at its name") : errorText(error);
        return File::Unsafe;
    }
    struct stat st
    {
    };
    File result = File::Unsafe;
    if (::fstat(fd, &st) != 0) {
        *why = errorText(errno);
    } else if (!S_ISREG(st.st_mode)) {
        *why = QStringLiteral("not a plain file");
    } else if (!FolderSharing::counts(st.st_uid)) {
        *why = QStringLiteral("another user's file");
    } else if (st.st_nlink != 1) {
        *why = QStringLiteral("a file with %1 names").arg(qulonglong(st.st_nlink));
    } else if (st.st_size > kMaxBytes) {
        *why = QStringLiteral("too long");
    } else if (unreplaceable(fd)) {
        *why = QStringLiteral("immutable or append-only");
    } else {
        const QByteArray all = readAll(fd);
        if (all.size() > kMaxBytes) {
            *why = QStringLiteral("too long");
        } else {
            *bytes = all;
            result = File::Read;
        }
    }
    closeFd(fd);
    return result;
}

FwRunState::SharedWay FwRunState::sharedWay(const QString& folder)
{
    SharedWay way;
    StagedFile walk(folder, QByteArray());
    const int dir = walk.openFolder(true);
    if (dir >= 0)
        ::close(dir);
    else if (walk.fault() == StagedFile::Fault::SharedFolder) {
        way.folder = walk.faultFolder();
        way.why = int(walk.faultSharing().why);
        way.id = walk.faultSharing().id;
    }
    return way;
}

bool FwRunState::write(const QString& folder, const QByteArray& bytes, QString* why, Trouble* trouble)
{
    Trouble found = Trouble::Other;
    auto refused = [&](Trouble kind, const QString& text) {
        *why = text;
        if (trouble)
            *trouble = kind;
        return false;
    };
    // The walk judges the way first: nothing at the name is looked at, let alone replaced, before.
    bool wayCounts = false;
    std::unique_ptr<UserFileRights> rights;
    QString reason;
    int dir = reachedFolder(folder, &wayCounts, &rights, &reason, &found);
    if (dir < 0)
        return refused(found, reason);
    const QByteArray name = QFile::encodeName(fileName());
    struct stat st
    {
    };
    if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        // What the write must not take stays as it is: the next run refuses it and waits as it would
        // without a record.
        found = entryTrouble(st, wayCounts);
        if (found != Trouble::None) {
            closeFd(dir);
            return refused(found, entryText(found, st));
        }
        // Our own link, in a folder whose whole way counts: replaced, so that nothing it leads to is
        // written.
        if (S_ISLNK(st.st_mode) && !replaceByEmptyFile(dir, name, &reason)) {
            found = systemTrouble(reason, dir);
            closeFd(dir);
            return refused(found, QStringLiteral("our link at its name not replaced: ") + reason);
        }
    } else if (errno != ENOENT) {
        reason = errorText(errno);
        found = systemTrouble(reason, dir);
        closeFd(dir);
        return refused(found, reason);
    }

    StagedFile staged(QDir(folder).filePath(fileName()), QByteArray(kHeader) + '\n');
    if (!staged.open() || !staged.write(bytes.constData(), bytes.size())) {
        found = stagedTrouble(staged, dir, name);
        closeFd(dir);
        return refused(found, faultText(staged));
    }
    // The writer's one proof: the new file read back through its own descriptor before it takes the
    // record's place.
    if (!staged.commit()) {
        found = stagedTrouble(staged, dir, name);
        closeFd(dir);
        return refused(found, faultText(staged));
    }
    closeFd(dir);
    if (trouble)
        *trouble = Trouble::None;
    return true;
}

bool FwRunState::spoil(const QString& folder, QString* why)
{
    // In a folder that is not trusted nothing counts anyway.
    std::unique_ptr<UserFileRights> rights;
    int dir = trustedFolder(folder, why, &rights);
    if (dir < 0)
        return true;
    const QByteArray name = QFile::encodeName(fileName());
    bool done = false;
    struct stat st
    {
    };
    if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) {
            *why = errorText(errno);
        } else {
            int fd =
                ::openat(dir, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            done = fd >= 0;
            if (!done)
                *why = errorText(errno);
            closeFd(fd);
        }
    } else if (!FolderSharing::counts(st.st_uid) || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        // Refused by any reader as it is (a link, ours or not, included): left alone.
        done = true;
    } else {
        int fd = ::openat(dir, name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat opened
        {
        };
        if (fd < 0) {
            *why = errorText(errno);
            // An immutable or append-only record cannot be opened for writing: refused as it is.
            done = immutableAt(dir, name);
        } else if (::fstat(fd, &opened) != 0 || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev ||
                   opened.st_nlink != 1) {
            *why = QStringLiteral("the record changed while it was spoilt");
        } else {
            // A record keeps its names: only its time's word is overwritten, in the bytes it holds.
            Kind kind = Kind::Ended;
            const QByteArray held = opened.st_size <= kMaxBytes ? readAll(fd) : QByteArray();
            const int at = timeWordOffset(held, &kind);
            if (at >= 0 && kind == Kind::Spoilt)
                done = true;
            else if (at >= 0 && ::pwrite(fd, timeWord(Kind::Spoilt), 5, at) == 5)
                done = true;
            else if (::ftruncate(fd, 0) == 0)
                done = true;
            else {
                *why = errorText(errno);
                // An immutable or append-only record is refused as it is.
                done = unreplaceable(fd);
            }
        }
        closeFd(fd);
    }
    closeFd(dir);
    return done;
}

void FwRunState::setCommitHook(std::function<void(const QString& stagingPath)> hook)
{
    StagedFile::setCommitHook(std::move(hook));
}
