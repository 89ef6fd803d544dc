#include "fwrunstate.h"

#include <QFile>
#include <QList>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const char kHeader[] = "lumaq bootloader sends 1";
constexpr int kMaxBytes = 256; // the record is under 150 bytes
constexpr qint64 kSlackUs = 1000000;

qint64 clockUs(clockid_t clock)
{
    timespec t{};
    ::clock_gettime(clock, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

QByteArray bootIdOfThisBoot()
{
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray id = file.read(64).trimmed();
    if (id.size() != 36)
        return QByteArray();
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-'))
            return QByteArray();
    }
    return id;
}

QByteArray timeNamespace()
{
    char link[64];
    const ssize_t n = ::readlink("/proc/self/ns/time", link, sizeof link - 1);
    return n > 0 ? QByteArray(link, int(n)) : QByteArray();
}

// Digits only, no sign, at most 18 of them (no overflow).
bool parseUs(const QByteArray& text, qint64* us)
{
    if (text.isEmpty() || text.size() > 18)
        return false;
    qint64 v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    *us = v;
    return true;
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void closeFd(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

int openFolder(const QString& folder, int* error)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    *error = fd < 0 ? errno : 0;
    return fd;
}
} // namespace

QString FwRunState::fileName()
{
    return QStringLiteral("bootloader-sends.txt");
}

FwRunState::Machine FwRunState::thisMachine(qint64 clockStartUs)
{
    Machine m;
    m.bootId = bootIdOfThisBoot();
    m.clockId = QByteArrayLiteral("monotonic");
    const QByteArray ns = timeNamespace();
    if (!ns.isEmpty())
        m.clockId += ' ' + ns;
    // The boot's start is "monotonic now - boot time now": read in this order, the instant between
    // the two readings moves it later, never earlier.
    m.bootTimeUs = clockUs(CLOCK_BOOTTIME);
    m.monotonicUs = clockUs(CLOCK_MONOTONIC);
    m.clockStartUs = clockStartUs;
    return m;
}

qint64 FwRunState::lastSendUs(File file, const QByteArray& bytes, const Machine& here, QString* why)
{
    auto unknown = [&](const char* reason) {
        if (why)
            *why = QString::fromLatin1(reason);
        return here.clockStartUs;
    };
    if (here.bootId.isEmpty())
        return unknown("this boot's identity not known");
    if (file == File::Absent) {
        if (why)
            *why = QStringLiteral("no earlier run");
        return kNone;
    }
    if (file == File::Unsafe)
        return unknown("record refused");
    const QList<QByteArray> lines = bytes.split('\n');
    // Four lines, each ended by its newline: the last piece is empty.
    if (lines.size() != 5 || !lines.at(4).isEmpty() || lines.at(0) != kHeader ||
        !lines.at(1).startsWith("boot ") || !lines.at(2).startsWith("clock ") ||
        !lines.at(3).startsWith("until "))
        return unknown("record not readable");
    qint64 until = 0;
    if (!parseUs(lines.at(3).mid(6), &until))
        return unknown("record's time not readable");
    if (lines.at(1).mid(5) != here.bootId) {
        if (why)
            *why = QStringLiteral("earlier run of another boot");
        return here.monotonicUs - here.bootTimeUs;
    }
    if (lines.at(2).mid(6) != here.clockId)
        return unknown("record of another clock");
    // A lease is at most kLeaseUs ahead of the time it was written, before now.
    if (until > here.monotonicUs + kLeaseUs + kSlackUs)
        return unknown("record's time ahead of any lease");
    if (why)
        *why = QStringLiteral("earlier run of this boot");
    return until;
}

QByteArray FwRunState::record(const Machine& here, qint64 untilUs)
{
    return QByteArray(kHeader) + "\nboot " + here.bootId + "\nclock " + here.clockId + "\nuntil " +
           QByteArray::number(untilUs) + '\n';
}

FwRunState::File FwRunState::read(const QString& folder, QByteArray* bytes, QString* why)
{
    bytes->clear();
    int error = 0;
    const int dir = openFolder(folder, &error);
    if (dir < 0) {
        if (error == ENOENT)
            return File::Absent;
        *why = QStringLiteral("folder: ") + errorText(error);
        return File::Unsafe;
    }
    const QByteArray name = QFile::encodeName(fileName());
    // O_NONBLOCK: a FIFO at the name must not hold the open up.
    const int fd = ::openat(dir, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    error = errno;
    closeFd(dir);
    if (fd < 0) {
        if (error == ENOENT)
            return File::Absent;
        *why = error == ELOOP ? QStringLiteral("a link at its name") : errorText(error);
        return File::Unsafe;
    }
    struct stat st
    {
    };
    File result = File::Unsafe;
    if (::fstat(fd, &st) != 0) {
        *why = errorText(errno);
    } else if (!S_ISREG(st.st_mode)) {
        *why = QStringLiteral("not a plain file");
    } else if (st.st_uid != ::geteuid()) {
        *why = QStringLiteral("another user's file");
    } else if (st.st_size > kMaxBytes) {
        *why = QStringLiteral("too long");
    } else {
        QByteArray buffer(kMaxBytes + 1, '\0');
        ssize_t n;
        do {
            n = ::read(fd, buffer.data(), size_t(buffer.size()));
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            *why = errorText(errno);
        } else if (n > kMaxBytes) {
            *why = QStringLiteral("too long");
        } else {
            buffer.resize(int(n));
            *bytes = buffer;
            result = File::Read;
        }
    }
    closeFd(fd);
    return result;
}

bool FwRunState::write(const QString& folder, const QByteArray& bytes, QString* why)
{
    int error = 0;
    const int dir = openFolder(folder, &error);
    if (dir < 0) {
        *why = QStringLiteral("folder: ") + errorText(error);
        return false;
    }
    const QByteArray name = QFile::encodeName(fileName());
    // Another user's entry at the name (a link, a file) stays as it is: the next run then refuses it
    // and waits as it would without a record.
    struct stat st
    {
    };
    if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_uid != ::geteuid()) {
        *why = QStringLiteral("another user's entry at its name");
        closeFd(dir);
        return false;
    }
    static std::atomic<unsigned> counter{0};
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temporary = '.' + name + '.' + QByteArray::number(qint64(::getpid())) + '.' +
                    QByteArray::number(counter.fetch_add(1));
        fd = ::openat(dir, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        error = errno;
        if (fd < 0 && error != EEXIST)
            break;
    }
    if (fd < 0) {
        *why = errorText(error);
        closeFd(dir);
        return false;
    }
    bool ok = true;
    qint64 done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            *why = errorText(n < 0 ? errno : ENOSPC);
        } else {
            done += n;
        }
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        *why = errorText(errno);
    }
    // The rename replaces the name itself, a link at it included, and never what a link leads to.
    if (ok && ::renameat(dir, temporary.constData(), dir, name.constData()) != 0) {
        ok = false;
        *why = errorText(errno);
    }
    if (!ok)
        ::unlinkat(dir, temporary.constData(), 0);
    closeFd(dir);
    if (!ok)
        return false;
    // Read back as the next run will read it.
    QByteArray back;
    QString refused;
    if (read(folder, &back, &refused) != File::Read || back != bytes) {
        *why = QStringLiteral("not read back as written") +
               (refused.isEmpty() ? QString() : QStringLiteral(": ") + refused);
        return false;
    }
    return true;
}
