#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

// Whether a user other than root can change a folder's entries (add, rename or remove names in it),
// and the first reason found: others may write it, its owner is not root, an ACL lets another user
// or group write it, or its group may write it. Root, which follows every link and may write every
// file, trusts such a folder with nothing it holds.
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

    // Every folder from the root down to `folder` (its links resolved) is root's and shared with
    // nobody: no other user can put or move anything on that path.
    static bool onlyRootChanges(const QString& folder);
};
