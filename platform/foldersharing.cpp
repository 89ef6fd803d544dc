/*
 * Decides whether somebody other than root, the program's file user or the invoker can write in a
 * folder, and reports the first such reason with the id concerned. The descriptor form of judged()
 * fetches the access ACL and hands it to the form that takes bytes, which passes the decision to
 * sharingOf() with counts() bound to the invoker. Mode bits, owner and ACL entries are looked at
 * in that order, and the first hit ends the search.
 */
#include "foldersharing.h"

#include "platform/userfilerights.h"

#include <QFile>
#include <QVector>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The layout the kernel gives the attribute (linux/posix_acl_xattr.h): a 32-bit version, then
// entries of a 16-bit tag, 16-bit permissions and a 32-bit id, all little-endian.
constexpr quint32 kAclVersion = 2;
constexpr int kAclHeader = 4;
constexpr int kAclEntry = 8;
constexpr quint16 kUserObj = 0x01;
constexpr quint16 kUser = 0x02;
constexpr quint16 kGroupObj = 0x04;
constexpr quint16 kGroup = 0x08;
constexpr quint16 kMask = 0x10;
constexpr quint16 kOther = 0x20;
constexpr quint16 kWrite = 0x02;

quint32 littleEndian(const QByteArray& bytes, int at, int size)
{
    quint32 value = 0;
    // Starts at the highest byte, so each shift makes room for the next lower one: 34 12 gives
    // 0x12, then 0x1234.
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

struct AclEntry
{
    quint16 tag;
    quint16 perm;
    quint32 id;
};

// False for bytes that are no ACL of this layout.
bool parseAcl(const QByteArray& acl, QVector<AclEntry>* entries)
{
    // The size is checked before the version is read, so at() stays in range. Five entries make 4
    // + 5 * 8 = 44 bytes; 45 would be refused.
    if (acl.size() < kAclHeader || (acl.size() - kAclHeader) % kAclEntry != 0 ||
        littleEndian(acl, 0, 4) != kAclVersion)
        return false;
    for (int at = kAclHeader; at < acl.size(); at += kAclEntry) {
        const AclEntry e{quint16(littleEndian(acl, at, 2)), quint16(littleEndian(acl, at + 2, 2)),
                         littleEndian(acl, at + 4, 4)};
        if (e.tag != kUserObj && e.tag != kUser && e.tag != kGroupObj && e.tag != kGroup && e.tag != kMask &&
            e.tag != kOther)
            return false;
        entries->append(e);
    }
    return true;
}

} // namespace

namespace {

FolderSharing sharingOf(const struct stat& folder, const QByteArray& acl,
                        const std::function<bool(uid_t)>& counts)
{
    using Why = FolderSharing::Why;
    FolderSharing result;
    if (folder.st_mode & S_IWOTH) {
        result.why = Why::OthersWrite;
        return result;
    }
    if (!counts(folder.st_uid)) {
        result.why = Why::Owner;
        result.id = folder.st_uid;
        return result;
    }
    QVector<AclEntry> entries;
    if (!acl.isEmpty() && parseAcl(acl, &entries)) {
        // Named entries and the owning group get no more than the mask.
        quint16 mask = 0x07;
        for (const AclEntry& e : qAsConst(entries)) {
            if (e.tag == kMask)
                mask = e.perm;
        }
        // A named entry is reported before the owning group. Permission 7 under mask 5 leaves no
        // write bit (7 & 5 & 2 = 0), so that entry is passed over. Only named users can be excused
        // by counts(); a group with write access is reported whoever its members are.
        for (const quint16 tag : {kUser, kGroup, kGroupObj}) {
            for (const AclEntry& e : qAsConst(entries)) {
                if (e.tag != tag || !(e.perm & mask & kWrite) || (tag == kUser && counts(uid_t(e.id))))
                    continue;
                result.why = tag == kUser ? Why::AclUser : tag == kGroup ? Why::AclGroup : Why::GroupWrite;
                result.id = tag == kGroupObj ? quint32(folder.st_gid) : e.id;
                return result;
            }
        }
        // Must not fall through to the mode test: with an extended ACL, the mode's group bits show
        // the mask, not the owning group's permission.
        return result;
    }
    // Reached when the ACL is absent, unreadable or not parsed.
    if (folder.st_mode & S_IWGRP) {
        result.why = Why::GroupWrite;
        result.id = folder.st_gid;
    }
    return result;
}

} // namespace

uid_t FolderSharing::countingInvoker()
{
    UserFileRights::User invoker;
    // 0 adds nobody, since counts() accepts root anyway.
    return UserFileRights::invoker(&invoker) == UserFileRights::Invoker::Known ? invoker.uid : 0;
}

bool FolderSharing::counts(uid_t uid, uid_t invoker)
{
    return uid == 0 || uid == UserFileRights::fileUid() || uid == invoker;
}

FolderSharing FolderSharing::judged(int folderFd, const struct stat& folder, uid_t invoker)
{
    return judged(folder, accessAcl(folderFd), invoker);
}

FolderSharing FolderSharing::judged(const struct stat& folder, const QByteArray& acl, uid_t invoker)
{
    return sharingOf(folder, acl, [invoker](uid_t uid) { return counts(uid, invoker); });
}

QByteArray FolderSharing::accessAcl(int folderFd)
{
    // An O_PATH descriptor carries no attributes: the folder is opened through it.
    const int fd = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    QByteArray acl(1024, '\0');
    ssize_t n = ::fgetxattr(fd, "system.posix_acl_access", acl.data(), size_t(acl.size()));
    if (n < 0 && errno == ERANGE) {
        const ssize_t needed = ::fgetxattr(fd, "system.posix_acl_access", nullptr, 0);
        // The limit keeps the size within int. If the ACL grows again before the second read, that
        // read fails and the result is empty.
        if (needed > 0 && needed < 1024 * 1024) {
            acl.resize(int(needed));
            n = ::fgetxattr(fd, "system.posix_acl_access", acl.data(), size_t(acl.size()));
        }
    }
    ::close(fd);
    if (n <= 0)
        return QByteArray();
    acl.resize(int(n));
    return acl;
}
