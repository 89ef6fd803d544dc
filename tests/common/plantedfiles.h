#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Folders, files and links that other users put where the program writes, made by root under a test
// folder `base` (names relative to it), in order:
//   "name/ mode [uid:gid]"            a folder of root's, given to uid:gid
//   "name [mode] [uid:gid]"           a file of root's holding "earlier <name>", given to uid:gid
//   "name [mode] @uid:gid[:groups]"   such a file made by a child process of those ids
//   "name->target [@ids]"             a link, made by root or by such a child
//   "name=>existing [@ids]"           a hard link to the file `existing`, made by root or such a child
//   "name| [mode] [@ids]"             a FIFO, made by root or such a child
namespace PlantedFiles {
// False with `error` naming the entry that could not be made.
bool plant(const QString& base, const QStringList& entries, QString* error);
// What the folders hold, sorted: "folder/name=<label of its bytes>", "folder/name->target",
// "folder/name/" for a folder, "folder/name|" for a FIFO.
QStringList contents(const QString& base, const QStringList& folders,
                     const std::function<QString(const QByteArray&)>& label);
// "uid:gid mode" (octal) of an entry, its link not followed; "none" when there is none.
QString owner(const QString& path);
} // namespace PlantedFiles
