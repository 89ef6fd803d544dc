/*
 * Saves, appends, reads, removes and locks files and makes folders, with each failure turned into
 * a translated sentence for the user. An entry point first takes the rights its Kind asks for,
 * then lets a StagedFile do the work while they are held. A save goes through open, copy,
 * finishWriting, prove and commit in that order, so the earlier file stays until the new one has
 * been read back. Stream spreads the same steps over start(), the writes and finish(). Refusals
 * are worded from the StagedFile's fault, with a warning added when its folder is open to others.
 */
#include "filesave.h"

#include "platform/foldersharing.h"
#include "platform/stagedfile.h"
#include "platform/userfilerights.h"

#include <QBuffer>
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

// The size of one copying step, and the least that readAll() grows its buffer to.
constexpr qint64 kPiece = 64 * 1024;
// The most a file read whole may hold (what one text in memory can), and so one written with what it
// held first (append).
constexpr qint64 kTextLimit = 1024 * 1024 * 1024;

// The text arrives here as a variable, which the translation tools cannot collect; that is why
// each caller wraps its literal in QT_TRANSLATE_NOOP with this same context.
QString say(const char* text)
{
    return QCoreApplication::translate("FileSave", text);
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString tooLong(qint64 limit)
{
    return say(QT_TRANSLATE_NOOP("FileSave", "it is longer than such a file can be (%1 bytes at most)"))
        .arg(limit);
}

// Who besides the running user can change a folder, as a refusal says it.
QString sharedFolder(const FolderSharing& sharing)
{
    // The reason decides how the id is read: a user ID for Owner and AclUser, a group ID for
    // AclGroup and GroupWrite. The last two cases have nobody to name and take the general text.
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
    // The path as asked for is named where a link is at fault, the target or the fault's own path
    // where a file is. Each text gets its values in one arg() call: chained calls would take a
    // "%2" inside a file name for a placeholder. Numbers are turned into strings first, because
    // that form of arg() takes strings only.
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
    case StagedFile::Fault::SharedFolder: // not asked of a save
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
    // `held` stays null here, and the caller goes on with the rights the process already has.
    if (rights == FileSave::Rights::Program)
        return true;
    // The user's rights are not needed when nobody else started the program, or when
    // StagedFile::everyFolderCounts() holds for the folder the path lies in. Otherwise this case
    // goes on like the plain user one.
    if (rights == FileSave::Rights::UserOutsideRootFolders) {
        UserFileRights::User user;
        if (UserFileRights::invoker(&user) == UserFileRights::Invoker::None ||
            StagedFile::everyFolderCounts(QFileInfo(path).absolutePath()))
            return true;
    }
    *held = std::make_unique<UserFileRights>();
    // A failed object is still left in `held`, since the refusal is worded from it; the caller
    // drops it on returning.
    if (!(*held)->failed())
        return true;
    *problem = FileSave::rightsRefusal(path, **held);
    return false;
}

enum class Content
{
    Read,
    TooLong, // more than the limit: not read
    Failed,
};

// The whole content of a descriptor (closed here), when it holds no more than `limit` bytes: the size
// looked at before anything that size is read or held (and what it holds read no further than that, if
// it grows meanwhile). `status`: the descriptor's, when given.
Content readAll(int fd, qint64 limit, QByteArray* content, QString* why, struct stat* status = nullptr)
{
    // Emptied first and filled only at the very end, so the caller gets either the whole content
    // or nothing, not a part of it.
    content->clear();
    // A negative limit becomes 0, which lets only an empty file through. The upper bound keeps
    // every size below, up to limit + 1, within the int that QByteArray takes.
    limit = qBound<qint64>(0, limit, kTextLimit);
    struct stat st
    {
    };
    // A negative descriptor is not passed to fstat(), so errno would say nothing about it and
    // EBADF stands in. The reason is taken before close(), which may change errno.
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        *why = QString::fromLocal8Bit(std::strerror(fd < 0 ? EBADF : errno));
        if (fd >= 0)
            ::close(fd);
        return Content::Failed;
    }
    // Handed over before the size is judged, so the caller has it for a file that is too long as
    // well.
    if (status)
        *status = st;
    if (st.st_size > limit) {
        ::close(fd);
        return Content::TooLong;
    }
    // One byte more than the file holds, so that its end is seen without growing the buffer: for
    // 100 bytes the first read can fill 100 of 101, and the next returns 0.
    QByteArray all(int(st.st_size) + 1, Qt::Uninitialized);
    qint64 at = 0;
    for (;;) {
        // A full buffer means the file grew after fstat(). With a limit of 100000 and a file first
        // seen with 10 bytes, the buffer goes from 11 to 65536 and then to 100001 bytes. If that
        // fills up too, the content is over the limit and reading stops.
        if (at == all.size()) {
            if (at > limit) {
                ::close(fd);
                return Content::TooLong;
            }
            all.resize(int(qMin<qint64>(limit + 1, qMax<qint64>(at * 2, kPiece))));
        }
        const ssize_t n = ::read(fd, all.data() + at, size_t(all.size() - at));
        // A signal interrupted the call before anything was read, so the same read is simply
        // repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *why = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return Content::Failed;
        }
        if (n == 0)
            break;
        at += n;
    }
    ::close(fd);
    if (at > limit)
        return Content::TooLong;
    // Cuts off the unused rest of the buffer, which was never initialised.
    all.resize(int(at));
    *content = all;
    return Content::Read;
}

// What `source` holds from its start, into the staging file; false with the reason in `problem`.
bool copyFrom(QIODevice& source, StagedFile& staged, const QString& path, QString* problem)
{
    // The copy starts at the beginning wherever the caller left the device. A device that cannot
    // seek is refused here, before anything is written.
    if (!source.seek(0)) {
        *problem =
            say(QT_TRANSLATE_NOOP("FileSave", "cannot write %1: %2")).arg(shown(path), source.errorString());
        return false;
    }
    while (!source.atEnd()) {
        const QByteArray piece = source.read(kPiece);
        // Nothing read although the device is not at its end is a read error. Without this check
        // the loop would never finish.
        if (piece.isEmpty()) {
            *problem = say(QT_TRANSLATE_NOOP("FileSave", "cannot write %1: %2"))
                           .arg(shown(path), source.errorString());
            return false;
        }
        if (!staged.write(piece.constData(), piece.size())) {
            *problem = FileSave::refusal(path, staged);
            return false;
        }
    }
    if (!staged.finishWriting()) {
        *problem = FileSave::refusal(path, staged);
        return false;
    }
    return true;
}

// The file written, flushed (finishWriting() before), read back as written (StagedFile::prove); false
// with the reason in `problem`, the new file removed and an earlier one left as it was.
bool proven(StagedFile& staged, const QString& path, QString* problem)
{
    if (staged.prove())
        return true;
    *problem = FileSave::withFolder(
        say(QT_TRANSLATE_NOOP("FileSave",
                              "cannot write %1: the new file did not read back as it was written, "
                              "and an earlier file of that name is left as it was"))
            .arg(shown(path)),
        staged);
    return false;
}

// `source` (or, with `append`, the file's content followed by `source`) written whole at `path`.
bool save(const QString& path, QIODevice& source, const FileSave::Kind& kind, bool append, QString* problem)
{
    // Declared before the StagedFile and so destroyed after it: on an early return the unfinished
    // file is still removed with the rights it was made with. The other functions here keep the
    // same order.
    std::unique_ptr<UserFileRights> rights;
    if (!takeRights(path, kind.rights, &rights, problem))
        return false;
    StagedFile staged(path, kind.magic);
    // 0 stands for no wish: setMode() is not called and the StagedFile decides.
    if (kind.mode != 0)
        staged.setMode(kind.mode);
    if (!staged.open()) {
        *problem = FileSave::refusal(path, staged);
        return false;
    }
    QBuffer appended;
    QIODevice* whole = &source;
    // Nothing is added to the existing file itself. Its content and the new bytes are joined in
    // memory and written as a new file, so a file holding "ab" with "cd" appended is replaced by
    // one holding "abcd". A failed append thus leaves the earlier file whole, like a failed write.
    if (append) {
        QByteArray content;
        QString why;
        Content read = Content::Read;
        // With no file to replace, `read` keeps its first value and `content` stays empty, so
        // appending to a missing file creates it. readAll() closes the descriptor it is given.
        if (staged.replaces() &&
            (read = readAll(staged.targetHandle(), kTextLimit, &content, &why)) != Content::Read) {
            // A failed read has already put its reason in `why`; only the length needs one made
            // here.
            if (read == Content::TooLong)
                why = tooLong(kTextLimit);
            *problem = FileSave::withFolder(
                say(QT_TRANSLATE_NOOP("FileSave",
                                      "cannot write %1: what it holds cannot be read (%2), and it is left as "
                                      "it was"))
                    .arg(shown(staged.targetPath()), why),
                staged);
            return false;
        }
        if (!source.seek(0)) {
            *problem = say(QT_TRANSLATE_NOOP("FileSave", "cannot write %1: %2"))
                           .arg(shown(path), source.errorString());
            return false;
        }
        appended.setData(content + source.readAll());
        appended.open(QIODevice::ReadOnly);
        whole = &appended;
    }
    // The order is fixed: copyFrom() ends with finishWriting(), the proof reads back what that
    // finished, and only then may commit() put the file in place. Each failure returns before the
    // commit.
    if (!copyFrom(*whole, staged, path, problem) || !proven(staged, path, problem))
        return false;
    if (!staged.commit()) {
        *problem = FileSave::refusal(path, staged);
        return false;
    }
    return true;
}

bool saveBytes(const QString& path, const QByteArray& bytes, const FileSave::Kind& kind, bool append,
               QString* problem)
{
    // Wraps the bytes in a device, so that there is one save path for both forms of write() and
    // for append().
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    return save(path, source, kind, append, problem);
}

} // namespace

// On success `problem` is left as it was, here and in append(), while the functions further down
// clear it first. The return value is what tells.
bool FileSave::write(const QString& path, const QByteArray& bytes, const Kind& kind, QString* problem)
{
    return saveBytes(path, bytes, kind, false, problem);
}

bool FileSave::write(const QString& path, QIODevice& source, const Kind& kind, QString* problem)
{
    return save(path, source, kind, false, problem);
}

bool FileSave::append(const QString& path, const QByteArray& bytes, const Kind& kind, QString* problem)
{
    return saveBytes(path, bytes, kind, true, problem);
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
    // With no fault named, the result is false and `problem` stays empty, which lets a caller tell
    // this from a failure. The next two faults get their own wording, because the general one
    // speaks of writing.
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

FileSave::Found FileSave::read(const QString& path, const Kind& kind, qint64 maxBytes, QByteArray* bytes,
                               QString* problem, struct stat* status)
{
    bytes->clear();
    problem->clear();
    std::unique_ptr<UserFileRights> rights;
    if (!takeRights(path, kind.rights, &rights, problem))
        return Found::Unreadable;
    StagedFile staged(path, kind.magic);
    const int fd = staged.openForReading();
    if (fd < 0) {
        // Without a descriptor the fault decides the answer. No fault means there is no file,
        // which is not an error and leaves `problem` empty. Refused is for what stands at the path
        // being of the wrong kind or in the wrong hands; Unreadable is for a read that could not
        // be carried out.
        switch (staged.fault()) {
        case StagedFile::Fault::None:
            return Found::None;
        case StagedFile::Fault::NotAFile:
        case StagedFile::Fault::BrokenLink:
        case StagedFile::Fault::ForeignLink:
        case StagedFile::Fault::ForeignFile:
        case StagedFile::Fault::LinkedFile:
        case StagedFile::Fault::ForeignPlace:
            *problem = refusal(path, staged);
            return Found::Refused;
        case StagedFile::Fault::NotInPlace:
            *problem =
                withFolder(say(QT_TRANSLATE_NOOP("FileSave", "cannot read %1: another program moved or "
                                                             "replaced it meanwhile"))
                               .arg(shown(staged.targetPath())),
                           staged);
            return Found::Unreadable;
        case StagedFile::Fault::FolderRefuses:
            *problem =
                say(QT_TRANSLATE_NOOP("FileSave", "cannot read %1: %2")).arg(shown(path), staged.reason());
            return Found::Unreadable;
        default:
            *problem = refusal(path, staged);
            return Found::Unreadable;
        }
    }
    QString why;
    // Takes over the descriptor and closes it in every case. `status` is filled for a file that
    // was read and for one that is too large, and is untouched when no file was opened.
    switch (readAll(fd, maxBytes, bytes, &why, status)) {
    case Content::Read:
        return Found::File;
    case Content::TooLong:
        *problem = say(QT_TRANSLATE_NOOP("FileSave", "cannot read %1: %2"))
                       .arg(shown(staged.targetPath()), tooLong(maxBytes));
        return Found::TooLarge;
    case Content::Failed:
        break;
    }
    *problem = say(QT_TRANSLATE_NOOP("FileSave", "cannot read %1: %2")).arg(shown(staged.targetPath()), why);
    return Found::Unreadable;
}

bool FileSave::makeFolder(const QString& folder, const Kind& kind, QString* problem)
{
    problem->clear();
    std::unique_ptr<UserFileRights> rights;
    // Takes the rights for the folder to be made, so the check on root folders looks at its
    // parent: for "/a/b" that is "/a".
    if (!takeRights(folder, kind.rights, &rights, problem))
        return false;
    StagedFile staged(folder, kind.magic);
    if (staged.makeFolder())
        return true;
    *problem = refusal(folder, staged);
    return false;
}

int FileSave::lock(const QString& path, const Kind& kind, int waitMs, QString* problem)
{
    // Without a Held there is nowhere to put content, so the file is locked but not read, and the
    // limit of 0 is not used.
    return lock(path, kind, waitMs, 0, nullptr, problem);
}

int FileSave::lock(const QString& path, const Kind& kind, int waitMs, qint64 maxBytes, Held* held,
                   QString* problem)
{
    problem->clear();
    std::unique_ptr<UserFileRights> rights;
    if (!takeRights(path, kind.rights, &rights, problem))
        return -1;
    StagedFile staged(path, kind.magic);
    bool lockFile = false;
    // `lockFile` tells afterwards whether a failure concerns the lock file or the path itself,
    // which decides the wording at the end.
    const int fd = staged.lockBeside(QByteArrayLiteral(".flock"), waitMs, &lockFile);
    if (fd >= 0) {
        // Read only once the lock is held, so what the caller gets cannot be changed by another
        // save that honours the same lock. If locking fails, `held` is not touched.
        if (held) {
            *held = Held();
            QString why;
            // `known` is set only for a definite answer: content read, too large, or no file. In
            // the remaining cases it keeps its default and the caller has to ask read().
            if (staged.replaces()) {
                switch (readAll(staged.targetHandle(), maxBytes, &held->bytes, &why, &held->status)) {
                case Content::Read:
                    held->known = true;
                    held->found = Found::File;
                    break;
                case Content::TooLong:
                    held->known = true;
                    held->found = Found::TooLarge;
                    held->problem = say(QT_TRANSLATE_NOOP("FileSave", "cannot read %1: %2"))
                                        .arg(shown(staged.targetPath()), tooLong(maxBytes));
                    break;
                case Content::Failed: // moved or replaced meanwhile, or unreadable: read() tells
                    held->bytes.clear();
                    break;
                }
            } else if (staged.targetAbsent()) {
                held->known = true;
                held->found = Found::None;
            }
        }
        // The descriptor outlives the StagedFile and the rights of this function and passes to the
        // caller.
        return fd;
    }
    // When the lock file is at fault, targetPath() names that file, so the two texts below can
    // show both it and the path that was to be saved.
    if (!lockFile)
        *problem = refusal(path, staged);
    else if (staged.fault() == StagedFile::Fault::NotAFile)
        *problem =
            say(QT_TRANSLATE_NOOP("FileSave", "cannot write %1: its lock file %2 is not a file of the user "
                                              "%3 alone"))
                .arg(shown(path), shown(staged.targetPath()), UserFileRights::userName(staged.user()));
    else
        *problem =
            say(QT_TRANSLATE_NOOP("FileSave", "cannot write %1: its lock file %2 cannot be opened (%3)"))
                .arg(shown(path), shown(staged.targetPath()), staged.reason());
    return -1;
}

FileSave::Stream::Stream(const QString& path, const Kind& kind) : m_path(path), m_kind(kind) {}

FileSave::Stream::~Stream()
{
    // Nothing to clean up if start() never succeeded, if finish() has already dropped the file, or
    // if the file is in place.
    if (!m_staged || m_finished)
        return;
    // The unfinished file removed with the rights it was made with, when they can still be taken.
    std::unique_ptr<UserFileRights> rights;
    QString problem;
    // The result is ignored: the file is dropped either way, and a destructor has nobody to report
    // to. The reset is explicit because members are destroyed after this body, when the rights are
    // already gone.
    takeRights(m_path, m_kind.rights, &rights, &problem);
    m_staged.reset();
}

bool FileSave::Stream::start(QString* problem)
{
    // Held for this call only, not for the life of the stream; finish() and the destructor take
    // them again for their own work.
    std::unique_ptr<UserFileRights> rights;
    if (!takeRights(m_path, m_kind.rights, &rights, problem))
        return false;
    m_staged = std::make_unique<StagedFile>(m_path, m_kind.magic);
    if (m_kind.mode != 0)
        m_staged->setMode(m_kind.mode);
    if (!m_staged->open()) {
        *problem = refusal(m_path, *m_staged);
        // Dropped while the rights are still held. A null m_staged then makes writeData() and
        // finish() fail as for a stream that was never started.
        m_staged.reset();
        return false;
    }
    // Opened last, so that the device accepts no write before there is a staging file to take it.
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 FileSave::Stream::readData(char*, qint64)
{
    // The stream is only written to, so a read is answered with an error.
    return -1;
}

qint64 FileSave::Stream::writeData(const char* data, qint64 size)
{
    // The first failure sticks: after it every write is refused, so no later piece can follow a
    // gap, and finish() reports that first reason.
    if (!m_staged || !m_problem.isEmpty())
        return -1;
    if (!m_staged->write(data, size)) {
        m_problem = refusal(m_path, *m_staged);
        return -1;
    }
    // Either the whole piece or -1, never a partial count.
    return size;
}

bool FileSave::Stream::finish(QString* problem)
{
    // Closed first, whatever follows, so that no further write reaches the file while it is being
    // finished.
    QIODevice::close();
    if (!m_staged) {
        *problem = say(QT_TRANSLATE_NOOP("FileSave", "cannot write %1")).arg(shown(m_path));
        return false;
    }
    std::unique_ptr<UserFileRights> rights;
    // m_staged is kept here, unlike in the failures below: without the rights the removal is left
    // to the destructor, which tries to take them once more.
    if (!takeRights(m_path, m_kind.rights, &rights, problem))
        return false;
    // A write that failed earlier ends the save before finishing, even if the caller ignored the
    // error of write(). As in the later steps, the reset drops the file while the rights are held.
    if (!m_problem.isEmpty()) {
        *problem = m_problem;
        m_staged.reset();
        return false;
    }
    if (!m_staged->finishWriting()) {
        *problem = refusal(m_path, *m_staged);
        m_staged.reset();
        return false;
    }
    if (!proven(*m_staged, m_path, problem)) {
        m_staged.reset();
        return false;
    }
    if (!m_staged->commit()) {
        *problem = refusal(m_path, *m_staged);
        m_staged.reset();
        return false;
    }
    // Set only after the commit. m_staged stays alive for readHandle(), and the destructor no
    // longer treats the file as unfinished.
    m_finished = true;
    return true;
}

int FileSave::Stream::readHandle() const
{
    // -1 until finish() has succeeded, so an unproven file is not handed out for reading.
    return m_finished && m_staged ? m_staged->readHandle() : -1;
}

QString FileSave::refusal(const QString& path, const StagedFile& staged)
{
    return withFolder(notSaved(path, staged), staged);
}

QString FileSave::withFolder(const QString& problem, const StagedFile& staged)
{
    const QString folder = staged.unprotectedFolder();
    const StagedFile::Fault fault = staged.fault();
    // These four faults already name the folder in their own text, so the warning would only
    // repeat it. An empty name means there is no such folder to warn about.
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
    // A user the system does not know has no name to show, so the message gives the variable and
    // the number it came with. In the other case the name is known and the error tells what
    // failed.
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
