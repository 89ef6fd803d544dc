#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

// Whether a user other than root can change a folder's entries (add, rename or remove names in it),
// and the first reason found: others may write it, its owner is not root, an ACL lets another user
// or group write it, or its group may write it. Root, which follows every link and may write every
// file, trusts such a folder with nothing it holds.
//
// The program's one rule for whose folders count (judged()): those of root, of the running user (the
// thread's file-system user) and of the user who started the program through sudo or pkexec (a user
// the system knows, see UserFileRights), each with no group, ACL or others' write. StagedFile walks
// every path the program writes or reads by it, and so does the run-state record of the firmware
// library; what such a folder of the sudo user holds is reached with that user's rights.
class FolderSharing
{
public:
    enum class Why
    {
        None,        // root alone can change it
        OthersWrite, // every user may write it
        Owner,       // it belongs to `id`
        AclUser,     // an ACL lets the user `id` write it
        AclGroup,    // an ACL lets the group `id` write it
        GroupWrite,  // its group `id` may write it
    };

    Why why = Why::None;
    quint32 id = 0;

    bool shared() const { return why != Why::None; }

    // From a folder's status and its access ACL as the system stores it (the bytes of the attribute
    // "system.posix_acl_access"; empty when it has none). An ACL that cannot be read leaves the
    // group bits of the mode, which then hold the ACL's mask: no less than any entry grants.
    static FolderSharing of(const struct stat& folder, const QByteArray& acl);
    // The folder of a descriptor (O_PATH will do), its ACL read from the folder itself.
    static FolderSharing of(int folderFd, const struct stat& folder);
    // The access ACL of the folder of a descriptor; empty when it has none or it cannot be read.
    static QByteArray accessAcl(int folderFd);

    // The users whose folders count: root, this thread's file-system user, and the user who started
    // the program through sudo or pkexec when the system knows that user.
    static bool counts(uid_t uid) { return counts(uid, countingInvoker()); }
    // Who else can change the folder, by the one rule: as of(), its owner taken for root when it
    // counts, and an ACL entry of a user who counts no one else's.
    static FolderSharing judged(int folderFd, const struct stat& folder)
    {
        return judged(folderFd, folder, countingInvoker());
    }
    // The same with the sudo user looked up once (countingInvoker(): 0 when there is none), for a walk.
    static uid_t countingInvoker();
    static bool counts(uid_t uid, uid_t invoker);
    static FolderSharing judged(int folderFd, const struct stat& folder, uid_t invoker);
    static FolderSharing judged(const struct stat& folder, const QByteArray& acl, uid_t invoker);

    // Every folder from the root down to `folder`, reached by StagedFile's walk (each link judged
    // where it is), is one that counts (judged()): no other user can put or move anything on that
    // path. (Its name is older than the rule: root's folders are no longer the only ones.)
    static bool onlyRootChanges(const QString& folder);
};
