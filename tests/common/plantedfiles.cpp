#include "plantedfiles.h"

#include "childprocess.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace PlantedFiles {

namespace {

ChildProcess::Ids idsOf(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    ChildProcess::Ids ids{uid_t(parts.value(0).toUInt()), gid_t(parts.value(1).toUInt()), {}};
    for (const QString& g : parts.value(2).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids.groups.push_back(gid_t(g.toUInt()));
    return ids;
}

// Done by root, or by a child process of the ids given: "done" or the system's reason.
QByteArray doAs(const ChildProcess::Ids* ids, const std::function<bool()>& work)
{
    auto answer = [&] { return QByteArray(work() ? "done" : std::strerror(errno)); };
    return ids ? ChildProcess::run(answer, ids, false, 30000) : answer();
}

// An access ACL as the kernel stores it: version 2, then (tag, permissions, id) in the order of the
// tags; owner rwx, the named user or group rwx, the owning group r-x, mask rwx, others r-x.
QByteArray aclLettingWrite(const QString& entry)
{
    const bool user = entry.startsWith(QLatin1String("u:"));
    const quint32 id = entry.mid(2).toUInt();
    QByteArray acl("\x02\x00\x00\x00", 4);
    auto add = [&acl](quint32 tag, quint32 perm, quint32 entryId) {
        for (const auto& [value, size] : {std::pair<quint32, int>{tag, 2}, {perm, 2}, {entryId, 4}}) {
            for (int i = 0; i < size; ++i)
                acl += char((value >> (8 * i)) & 0xFF);
        }
    };
    add(0x01, 7, 0xFFFFFFFF);
    if (user)
        add(0x02, 7, id);
    add(0x04, 5, 0xFFFFFFFF);
    if (!user)
        add(0x08, 7, id);
    add(0x10, 7, 0xFFFFFFFF);
    add(0x20, 5, 0xFFFFFFFF);
    return acl;
}

} // namespace

bool plant(const QString& base, const QStringList& entries, QString* error)
{
    for (const QString& entry : entries) {
        QStringList words = entry.split(QLatin1Char(' '));
        const QString name = words.takeFirst();
        ChildProcess::Ids ids{0, 0, {}};
        const ChildProcess::Ids* by = nullptr;
        int mode = -1;
        QString chownTo;
        QString aclEntry;
        for (const QString& word : qAsConst(words)) {
            bool octal = false;
            const int m = word.toInt(&octal, 8);
            if (octal)
                mode = m;
            else if (word.startsWith(QLatin1Char('@')))
                ids = idsOf(word.mid(1)), by = &ids;
            else if (word.startsWith(QLatin1String("acl=")))
                aclEntry = word.mid(4);
            else if (word.contains(QLatin1Char(':')))
                chownTo = word;
        }
        const QString relative = name.section(QRegularExpression(QStringLiteral("->|=>|~>")), 0, 0);
        const QByteArray made = QFile::encodeName(base + QLatin1Char('/') + relative);
        QByteArray done;
        if (name.contains(QLatin1String("->"))) {
            const QByteArray target = QFile::encodeName(name.section(QStringLiteral("->"), 1));
            done = doAs(by, [&] { return ::symlink(target.constData(), made.constData()) == 0; });
        } else if (name.contains(QLatin1String("=>"))) {
            const QByteArray existing =
                QFile::encodeName(base + QLatin1Char('/') + name.section(QStringLiteral("=>"), 1));
            done = doAs(by, [&] { return ::link(existing.constData(), made.constData()) == 0; });
        } else if (name.contains(QLatin1String("~>"))) {
            const QByteArray to =
                QFile::encodeName(base + QLatin1Char('/') + name.section(QStringLiteral("~>"), 1));
            done = doAs(by, [&] { return ::rename(made.constData(), to.constData()) == 0; });
        } else if (name.endsWith(QLatin1Char('/'))) {
            done = ::mkdir(made.constData(), 0700) == 0 ? "done" : std::strerror(errno);
        } else if (name.endsWith(QLatin1Char('|'))) {
            const QByteArray fifo = made.chopped(1);
            done = doAs(by, [&] { return ::mkfifo(fifo.constData(), 0600) == 0; });
        } else {
            const QByteArray content =
                words.contains(QStringLiteral("empty"))
                    ? QByteArray()
                    : (words.contains(QStringLiteral("staged")) ? "TZBP earlier " : "earlier ") +
                          relative.toUtf8();
            done = doAs(by, [&] {
                const int fd = ::open(made.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                const bool written =
                    fd >= 0 && (content.isEmpty() ||
                                ::write(fd, content.constData(), size_t(content.size())) == content.size());
                if (fd >= 0)
                    ::close(fd);
                return written;
            });
        }
        auto failed = [&](const QString& why) {
            *error = entry + QStringLiteral(": ") + why;
            return false;
        };
        if (done != "done")
            return failed(QString::fromLocal8Bit(done));
        if (!chownTo.isEmpty()) {
            const ChildProcess::Ids to = idsOf(chownTo);
            if (::lchown((name.endsWith(QLatin1Char('|')) ? made.chopped(1) : made).constData(), to.uid,
                         to.gid) != 0)
                return failed(QString::fromLocal8Bit(std::strerror(errno)));
        }
        const QByteArray entryPath = name.endsWith(QLatin1Char('|')) ? made.chopped(1) : made;
        if (mode >= 0 && !name.contains(QLatin1String("->")) &&
            ::chmod(entryPath.constData(), mode_t(mode)) != 0)
            return failed(QString::fromLocal8Bit(std::strerror(errno)));
        if (!aclEntry.isEmpty()) {
            const QByteArray acl = aclLettingWrite(aclEntry);
            if (::setxattr(made.constData(), "system.posix_acl_access", acl.constData(), size_t(acl.size()),
                           0) != 0)
                return failed(QLatin1String(kNoAcl) + QStringLiteral(": ") +
                              QString::fromLocal8Bit(std::strerror(errno)));
        }
    }
    return true;
}

QStringList folders(const QStringList& entries)
{
    QStringList out;
    for (const QString& entry : entries) {
        const QString name = entry.section(QLatin1Char(' '), 0, 0);
        if (name.endsWith(QLatin1Char('/')))
            out << name.chopped(1);
    }
    return out;
}

Folder::Folder(const QStringList& entries) : m_entries(entries)
{
    if (!m_dir.isValid())
        m_error = QStringLiteral("no test folder: ") + m_dir.errorString();
    else if (::chmod(QFile::encodeName(m_dir.path()).constData(), 0755) != 0)
        m_error =
            QStringLiteral("test folder not made passable: ") + QString::fromLocal8Bit(std::strerror(errno));
    else
        plant(m_dir.path(), entries, &m_error);
}

QStringList contents(const QString& base, const QStringList& folders,
                     const std::function<QString(const QByteArray&)>& label)
{
    QStringList out;
    for (const QString& folder : folders) {
        const QDir dir(base + QLatin1Char('/') + folder);
        for (const QString& name :
             dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
            const QString relative = folder + QLatin1Char('/') + name;
            const QByteArray native = QFile::encodeName(base + QLatin1Char('/') + relative);
            struct stat st
            {
            };
            if (::lstat(native.constData(), &st) != 0) {
                out << relative + QStringLiteral("?");
            } else if (S_ISLNK(st.st_mode)) {
                char target[4096];
                const ssize_t n = ::readlink(native.constData(), target, sizeof target);
                out << relative + QStringLiteral("->") +
                           QString::fromLocal8Bit(target, int(qMax<ssize_t>(n, 0)));
            } else if (S_ISDIR(st.st_mode)) {
                out << relative + QLatin1Char('/');
            } else if (S_ISFIFO(st.st_mode)) {
                out << relative + QStringLiteral("|");
            } else {
                QFile f(QFile::decodeName(native));
                const QByteArray bytes =
                    f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
                out << relative + QLatin1Char('=') + label(bytes);
            }
        }
    }
    out.sort();
    return out;
}

QString owner(const QString& path)
{
    struct stat st
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("none");
    return QStringLiteral("%1:%2 %3").arg(st.st_uid).arg(st.st_gid).arg(st.st_mode & 07777, 0, 8);
}

} // namespace PlantedFiles
