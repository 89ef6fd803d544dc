#include "plantedfiles.h"

#include "childprocess.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    return ids ? ChildProcess::run(answer, ids, false, 10000) : answer();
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
        for (const QString& word : qAsConst(words)) {
            bool octal = false;
            const int m = word.toInt(&octal, 8);
            if (octal)
                mode = m;
            else if (word.startsWith(QLatin1Char('@')))
                ids = idsOf(word.mid(1)), by = &ids;
            else if (word.contains(QLatin1Char(':')))
                chownTo = word;
        }
        const QString relative = name.section(QRegularExpression(QStringLiteral("->|=>")), 0, 0);
        const QByteArray made = QFile::encodeName(base + QLatin1Char('/') + relative);
        QByteArray done;
        if (name.contains(QLatin1String("->"))) {
            const QByteArray target = QFile::encodeName(name.section(QStringLiteral("->"), 1));
            done = doAs(by, [&] { return ::symlink(target.constData(), made.constData()) == 0; });
        } else if (name.contains(QLatin1String("=>"))) {
            const QByteArray existing =
                QFile::encodeName(base + QLatin1Char('/') + name.section(QStringLiteral("=>"), 1));
            done = doAs(by, [&] { return ::link(existing.constData(), made.constData()) == 0; });
        } else if (name.endsWith(QLatin1Char('/'))) {
            done = ::mkdir(made.constData(), 0700) == 0 ? "done" : std::strerror(errno);
        } else if (name.endsWith(QLatin1Char('|'))) {
            const QByteArray fifo = made.chopped(1);
            done = doAs(by, [&] { return ::mkfifo(fifo.constData(), 0600) == 0; });
        } else {
            const QByteArray content = "earlier " + relative.toUtf8();
            done = doAs(by, [&] {
                const int fd = ::open(made.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
                const bool written =
                    fd >= 0 && ::write(fd, content.constData(), size_t(content.size())) == content.size();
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
    }
    return true;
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
