#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

// Whether a user who does not count can change a folder's entries (add, rename or remove names in
// it), and the first reason found: others may write it, its owner does not count, an ACL lets another
// user or a group write it, or its group may write it. Root, which follows every link and may write
// every file, trusts such a folder with nothing it holds but its own.
//
// The program's one rule for whose folders count (judged()): those of root, of the running user (the
// thread's file-system user) and of the user who started the program through sudo or pkexec (a user
// the system knows, see UserFileRights), each with no group, ACL or others' write. The rule knows no
// walk: StagedFile walks every path the program writes or reads, judging each folder by it, and so
// does the run-state record of the firmware library through StagedFile; what such a folder of the sudo
// user holds is reached with that user's rights.
class FolderSharing
{
public:
    enum class Why
    {
        None,        // only the users who count can change it
        OthersWrite, // every user may write it
        Owner,       // it belongs to `id`
        AclUser,     // an ACL lets the user `id` write it
        AclGroup,    // an ACL lets the group `id` write it
        GroupWrite,  // its group `id` may write it
    };

    Why why = Why::None;
    quint32 id = 0;

    bool shared() const { return why != Why::None; }

    // The access ACL of the folder of a descriptor (O_PATH will do), as the system stores it (the bytes
    // of the attribute "system.posix_acl_access"); empty when it has none or it cannot be read.
    static QByteArray accessAcl(int folderFd);

    // The users whose folders count: root, this thread's file-system user, and the user who started
    // the program through sudo or pkexec when the system knows that user.
    static bool counts(uid_t uid) { return counts(uid, countingInvoker()); }
    // Who else can change the folder, by the one rule: others' write, an owner who does not count, an
    // ACL entry that lets a user who does not count or a group write it, or its group's write bit. An
    // ACL that cannot be read leaves the group bits of the mode, which then hold the ACL's mask: no
    // less than any entry grants.
    // `invoker`: the sudo user whose folders count, looked up once for a walk (countingInvoker(): 0
    // when there is none). The folder's ACL read from the folder of a descriptor, or as given.
    static FolderSharing judged(int folderFd, const struct stat& folder, uid_t invoker);
    static FolderSharing judged(const struct stat& folder, const QByteArray& acl, uid_t invoker);
    static uid_t countingInvoker();
    static bool counts(uid_t uid, uid_t invoker);
};
