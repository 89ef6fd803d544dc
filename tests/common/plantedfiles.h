#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// Folders, files and links that other users put where the program writes, made by root under a test
// folder `base` (names relative to it), in order:
//   "name/ mode [uid:gid] [acl=u:<uid>|acl=g:<gid>]"
//                                     a folder of root's, given to uid:gid, with an ACL entry that
//                                     lets that user or group write it
//   "name [mode] [uid:gid] [staged|empty]"
//                                     a file of root's holding "earlier <name>" ("TZBP earlier
//                                     <name>" when staged, as a backup's staging file begins; nothing
//                                     when empty, as a lock file)
//   "name [mode] @uid:gid[:groups]"   such a file made by a child process of those ids
//   "name->target [@ids]"             a link, made by root or by such a child
//   "name=>existing [@ids]"           a hard link to the file `existing`, made by root or such a child
//   "name~>new name [@ids]"           a rename, by root or such a child
//   "name| [mode] [@ids]"             a FIFO, made by root or such a child
namespace PlantedFiles {
// In `error` when the entry's ACL could not be set because the file system keeps none.
inline constexpr char kNoAcl[] = "the test folder's file system keeps no ACL";

// False with `error` naming the entry that could not be made.
bool plant(const QString& base, const QStringList& entries, QString* error);
// The folders among the entries, as `contents` takes them.
QStringList folders(const QStringList& entries);

// A new test folder that other users can pass (0755) holding `entries`.
class Folder
{
public:
    explicit Folder(const QStringList& entries);
    // Empty when every entry was made, else the entry that was not and why.
    const QString& error() const { return m_error; }
    QString base() const { return m_dir.path(); }
    QStringList folders() const { return PlantedFiles::folders(m_entries); }

private:
    QTemporaryDir m_dir;
    QStringList m_entries;
    QString m_error;
};

// What the folders hold, sorted: "folder/name=<label of its bytes>", "folder/name->target",
// "folder/name/" for a folder, "folder/name|" for a FIFO.
QStringList contents(const QString& base, const QStringList& folders,
                     const std::function<QString(const QByteArray&)>& label);
// "uid:gid mode" (octal) of an entry, its link not followed; "none" when there is none.
QString owner(const QString& path);
} // namespace PlantedFiles
