#include "filesave.h"

#include "platform/foldersharing.h"
#include "platform/stagedfile.h"
#include "platform/userfilerights.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <memory>

#include <unistd.h>

namespace {

constexpr qint64 kPiece = 1024 * 1024;

QString say(const char* text)
{
    return QCoreApplication::translate("FileSave", text);
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Who besides the running user can change a folder, as a refusal says it.
QString sharedFolder(const FolderSharing& sharing)
{
    switch (sharing.why) {
    case FolderSharing::Why::Owner:
        return say(QT_TRANSLATE_NOOP("FileSave", "a folder of the user %1"))
            .arg(UserFileRights::userName(uid_t(sharing.id)));
    case FolderSharing::Why::AclUser:
        return say(QT_TRANSLATE_NOOP("FileSave", "a folder that an ACL lets the user %1 write"))
            .arg(UserFileRights::userName(uid_t(sharing.id)));
    case FolderSharing::Why::AclGroup:
        return say(QT_TRANSLATE_NOOP("FileSave", "a folder that an ACL lets the group %1 write"))
            .arg(UserFileRights::groupName(gid_t(sharing.id)));
    case FolderSharing::Why::GroupWrite:
        return say(QT_TRANSLATE_NOOP("FileSave", "a folder that the group %1 can write"))
            .arg(UserFileRights::groupName(gid_t(sharing.id)));
    case FolderSharing::Why::OthersWrite:
    case FolderSharing::Why::None:
        break;
    }
    return say(QT_TRANSLATE_NOOP("FileSave", "a folder that other users can write"));
}

// Why a file was not written at `path`: the file or folder at fault is named.
QString notSaved(const QString& path, const StagedFile& staged)
{
    const QString file = shown(path);
    const QString target = shown(staged.targetPath());
    switch (staged.fault()) {
    case StagedFile::Fault::NotAFile:
        return say(QT_TRANSLATE_NOOP("FileSave", "cannot write %1: it is not a file")).arg(target);
    case StagedFile::Fault::BrokenLink:
        return say(QT_TRANSLATE_NOOP("FileSave", "cannot write %1: it is a link to %2, which is no file"))
            .arg(file, shown(staged.linkTarget()));
    case StagedFile::Fault::WriteProtected:
        return say(QT_TRANSLATE_NOOP("FileSave", "cannot write %1: the file is write-protected (%2)"))
            .arg(target, staged.reason());
    case StagedFile::Fault::FolderRefuses:
        return say(QT_TRANSLATE_NOOP("FileSave",
                                     "cannot write %1: no new file can be made in the folder %2 (%3)"))
            .arg(target, shown(staged.folder()), staged.reason());
    case StagedFile::Fault::WriteFailed:
        return say(QT_TRANSLATE_NOOP("FileSave", "cannot write %1: %2")).arg(target, staged.reason());
    case StagedFile::Fault::ForeignLink:
        return say(QT_TRANSLATE_NOOP("FileSave", "cannot write %1: %2 is a link of the user %3 in %4, %5"))
            .arg(file, shown(staged.faultPath()), UserFileRights::userName(staged.faultOwner()),
                 shown(staged.faultFolder()), sharedFolder(staged.faultSharing()));
    case StagedFile::Fault::ForeignFile:
        return say(QT_TRANSLATE_NOOP("FileSave", "cannot write %1: it is a file of the user %2 in %3, %4"))
            .arg(shown(staged.faultPath()), UserFileRights::userName(staged.faultOwner()),
                 shown(staged.faultFolder()), sharedFolder(staged.faultSharing()));
    case StagedFile::Fault::LinkedFile:
        return say(QT_TRANSLATE_NOOP(
                       "FileSave", "cannot write %1: it is a file of the user %2 with %3 names (hard links) "
                                   "in %4, %5"))
            .arg(shown(staged.faultPath()), UserFileRights::userName(staged.faultOwner()),
                 QString::number(staged.linkCount()), shown(staged.faultFolder()),
                 sharedFolder(staged.faultSharing()));
    case StagedFile::Fault::ForeignPlace:
        return say(QT_TRANSLATE_NOOP(
                       "FileSave", "cannot write %1: %2 is a link in %3, a folder of the user %4, and leads "
                                   "to %5 of the user %6"))
            .arg(file, shown(staged.faultPath()), shown(staged.faultFolder()),
                 UserFileRights::userName(staged.faultOwner()), shown(staged.placePath()),
                 UserFileRights::userName(staged.placeOwner()));
    case StagedFile::Fault::NamesTaken:
        return say(QT_TRANSLATE_NOOP("FileSave",
                                     "cannot write %1: every name a new file could take in the folder %2 is "
                                     "held by a file left there by an earlier save or another program: %3"))
            .arg(target, shown(staged.folder()), staged.heldNames().join(QStringLiteral(", ")));
    case StagedFile::Fault::Busy:
        return say(QT_TRANSLATE_NOOP("FileSave", "cannot write %1: another save is writing it")).arg(target);
    case StagedFile::Fault::Moved:
        return say(QT_TRANSLATE_NOOP("FileSave",
                                     "cannot write %1: the new file %2 was moved or replaced by another "
                                     "program before it was put in place"))
            .arg(target, shown(staged.stagingPath()));
    case StagedFile::Fault::NotInPlace:
        return say(QT_TRANSLATE_NOOP("FileSave",
                                     "cannot write %1: once put in place, the new file was not found at that "
                                     "name (another program moved or replaced it)"))
            .arg(target);
    case StagedFile::Fault::None:
        break;
    }
    return say(QT_TRANSLATE_NOOP("FileSave", "cannot write %1")).arg(file);
}

// The rights `rights` asks for at `path`, held in `held` (null: the program's own); false (and
// `problem`) when nothing may be written.
bool takeRights(const QString& path, FileSave::Rights rights, std::unique_ptr<UserFileRights>* held,
                QString* problem)
{
    if (rights == FileSave::Rights::Program)
        return true;
    if (rights == FileSave::Rights::UserOutsideRootFolders) {
        UserFileRights::User user;
        if (UserFileRights::invoker(&user) == UserFileRights::Invoker::None ||
            FolderSharing::onlyRootChanges(QFileInfo(path).absolutePath()))
            return true;
    }
    *held = std::make_unique<UserFileRights>();
    if (!(*held)->failed())
        return true;
    *problem = FileSave::rightsRefusal(path, **held);
    return false;
}

// The whole content of a descriptor (closed here).
bool readAll(int fd, QByteArray* content, QString* why)
{
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        *why = QString::fromLocal8Bit(std::strerror(EBADF));
        return false;
    }
    content->clear();
    while (!file.atEnd()) {
        const QByteArray piece = file.read(kPiece);
        if (piece.isEmpty())
            break;
        content->append(piece);
    }
    if (file.error() != QFileDevice::NoError) {
        *why = file.errorString();
        return false;
    }
    return true;
}

// The file written holds `bytes`, read through its own descriptor (closed here).
bool readsBack(int fd, const QByteArray& bytes)
{
    QFile file;
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    if (file.size() != bytes.size())
        return false;
    qint64 at = 0;
    while (at < bytes.size()) {
        const QByteArray piece = file.read(kPiece);
        if (piece.isEmpty() ||
            std::memcmp(piece.constData(), bytes.constData() + at, size_t(piece.size())) != 0)
            return false;
        at += piece.size();
    }
    return file.atEnd() && file.error() == QFileDevice::NoError;
}

bool save(const QString& path, const QByteArray& bytes, const FileSave::Kind& kind, bool append,
          QString* problem)
{
    std::unique_ptr<UserFileRights> rights;
    if (!takeRights(path, kind.rights, &rights, problem))
        return false;
    StagedFile staged(path, kind.magic);
    if (kind.mode != 0)
        staged.setMode(kind.mode);
    if (!staged.open()) {
        *problem = FileSave::refusal(path, staged);
        return false;
    }
    QByteArray content;
    if (append && staged.replaces()) {
        QString why;
        if (!readAll(staged.targetHandle(), &content, &why)) {
            *problem = FileSave::withFolder(
                say(QT_TRANSLATE_NOOP("FileSave",
                                      "cannot write %1: what it holds cannot be read (%2), and it is left as "
                                      "it was"))
                    .arg(shown(staged.targetPath()), why),
                staged);
            return false;
        }
    }
    content += bytes;
    if (!staged.write(content.constData(), content.size()) || !staged.finishWriting()) {
        *problem = FileSave::refusal(path, staged);
        return false;
    }
    // Through the file written: whatever has its name by now is not read.
    if (!readsBack(staged.readHandle(), content)) {
        staged.discard();
        *problem = FileSave::withFolder(
            say(QT_TRANSLATE_NOOP("FileSave",
                                  "cannot write %1: the new file did not read back as it was written, and an "
                                  "earlier file of that name is left as it was"))
                .arg(shown(path)),
            staged);
        return false;
    }
    if (!staged.commit()) {
        *problem = FileSave::refusal(path, staged);
        return false;
    }
    return true;
}

} // namespace

bool FileSave::write(const QString& path, const QByteArray& bytes, const Kind& kind, QString* problem)
{
    return save(path, bytes, kind, false, problem);
}

bool FileSave::append(const QString& path, const QByteArray& bytes, const Kind& kind, QString* problem)
{
    return save(path, bytes, kind, true, problem);
}

bool FileSave::remove(const QString& path, const Kind& kind, QString* problem)
{
    problem->clear();
    std::unique_ptr<UserFileRights> rights;
    if (!takeRights(path, kind.rights, &rights, problem))
        return false;
    StagedFile staged(path, kind.magic);
    if (staged.remove())
        return true;
    switch (staged.fault()) {
    case StagedFile::Fault::None:
        break;
    case StagedFile::Fault::NotInPlace:
        *problem = withFolder(say(QT_TRANSLATE_NOOP("FileSave", "cannot remove %1: another program moved or "
                                                                "replaced it meanwhile"))
                                  .arg(shown(staged.targetPath())),
                              staged);
        break;
    case StagedFile::Fault::WriteFailed:
        *problem = withFolder(say(QT_TRANSLATE_NOOP("FileSave", "cannot remove %1: %2"))
                                  .arg(shown(staged.targetPath()), staged.reason()),
                              staged);
        break;
    default:
        *problem = refusal(path, staged);
        break;
    }
    return false;
}

QString FileSave::refusal(const QString& path, const StagedFile& staged)
{
    return withFolder(notSaved(path, staged), staged);
}

QString FileSave::withFolder(const QString& problem, const StagedFile& staged)
{
    const QString folder = staged.unprotectedFolder();
    const StagedFile::Fault fault = staged.fault();
    if (folder.isEmpty() || fault == StagedFile::Fault::ForeignLink ||
        fault == StagedFile::Fault::ForeignFile || fault == StagedFile::Fault::LinkedFile ||
        fault == StagedFile::Fault::ForeignPlace)
        return problem;
    return problem + QLatin1Char('\n') +
           say(QT_TRANSLATE_NOOP("FileSave",
                                 "The folder %1 can be written by other users: any of them can move "
                                 "or replace the files in it."))
               .arg(shown(folder));
}

QString FileSave::rightsRefusal(const QString& path, const UserFileRights& rights)
{
    if (rights.unknownUser())
        return say(QT_TRANSLATE_NOOP(
                       "FileSave", "cannot write %1: the user who started the program (%2 %3) is unknown to "
                                   "this system"))
            .arg(shown(path), rights.user().variable, QString::number(rights.user().uid));
    return say(QT_TRANSLATE_NOOP(
                   "FileSave",
                   "cannot write %1 with the rights of the user %2, who started the program (%3)"))
        .arg(shown(path), rights.user().name, rights.error());
}
