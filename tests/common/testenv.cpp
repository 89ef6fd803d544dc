#include "testenv.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLockFile>
#include <QLoggingCategory>
#include <QTcpServer>
#include <QUdpSocket>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TestEnv {

QString sourceDir()
{
    const QString fromEnv = qEnvironmentVariable("LUMAQ_SOURCE_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(LUMAQ_SOURCE_DIR_DEFAULT) : fromEnv;
}

QString buildDir()
{
    const QString fromEnv = qEnvironmentVariable("LUMAQ_BUILD_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(LUMAQ_BUILD_DIR_DEFAULT) : fromEnv;
}

QString toolPath(const QString& name)
{
    const QString built = QDir(buildDir()).filePath(QStringLiteral("bin/") + name);
    if (QFileInfo(built).isExecutable())
        return built;
    return QDir(sourceDir()).filePath(QStringLiteral("tools/") + name);
}

QString systemPython()
{
    return QStringLiteral("/usr/bin/python3");
}

namespace {
// One 127.a.b.0/24 per test process, reserved with a lock file so that no other process of the
// run takes it while this one lives (a lock of a dead process is taken over). Every byte stays in
// 1..254, so the program's own address checks accept the addresses.
std::unique_ptr<QLockFile>& reservedSlotLock()
{
    static std::unique_ptr<QLockFile> held; // released when the process ends
    return held;
}

int reservedSlot()
{
    static const int slot = []() {
        const QString folder = QDir::temp().filePath(QStringLiteral("lumaq-loopback-slots"));
        QDir().mkpath(folder);
        const int slotCount = 254 * 254;
        const int first = int(QCoreApplication::applicationPid() % slotCount);
        for (int i = 0; i < slotCount; ++i) {
            const int candidate = (first + i) % slotCount;
            auto lock = std::make_unique<QLockFile>(
                QDir(folder).filePath(QString::number(candidate) + QStringLiteral(".lock")));
            lock->setStaleLockTime(0);
            if (lock->tryLock(0)) {
                reservedSlotLock() = std::move(lock);
                return candidate;
            }
        }
        return first;
    }();
    return slot;
}
} // namespace

QString uniqueLoopbackAddress()
{
    static QAtomicInt counter(0);
    const int n = counter.fetchAndAddRelaxed(1);
    const int slot = reservedSlot();
    return QStringLiteral("127.%1.%2.%3").arg(slot / 254 + 1).arg(slot % 254 + 1).arg(n % 254 + 1);
}

quint16 freeUdpPort(const QString& address)
{
    QUdpSocket s;
    if (!s.bind(QHostAddress(address), 0))
        return 0;
    return s.localPort();
}

quint16 freeTcpPort(const QString& address)
{
    QTcpServer s;
    if (!s.listen(QHostAddress(address), 0))
        return 0;
    return s.serverPort();
}

void showDebugLines()
{
    QLoggingCategory::setFilterRules(QStringLiteral("lumaq.debug.debug=true"));
}

namespace {
// Whether `holds` holds for every folder from the root down to `folder`.
bool everyFolderUp(const QString& folder, const std::function<bool(const struct stat&)>& holds)
{
    QDir dir(QFileInfo(folder).canonicalFilePath());
    if (dir.path().isEmpty())
        return false;
    for (;;) {
        struct stat st
        {
        };
        if (::stat(QFile::encodeName(dir.path()).constData(), &st) != 0 || !holds(st))
            return false;
        if (dir.isRoot())
            return true;
        dir.cdUp();
    }
}
} // namespace

bool othersMayPass(const QString& folder)
{
    return everyFolderUp(folder, [](const struct stat& st) { return (st.st_mode & S_IXOTH) != 0; });
}

bool onlyOwnersChange(const QString& folder)
{
    return everyFolderUp(folder, [](const struct stat& st) {
        return (st.st_uid == 0 || st.st_uid == ::geteuid()) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    });
}

QString reachableParent()
{
    if (::geteuid() != 0)
        return QString();
    for (const QString& parent :
         {qEnvironmentVariable("LUMAQ_PROGRAM_DIR"), buildDir(), QStringLiteral("/run")}) {
        if (!parent.isEmpty() && onlyOwnersChange(parent) && othersMayPass(parent))
            return parent;
    }
    return QString();
}

std::unique_ptr<QTemporaryDir> reachableFolder(const QString& prefix)
{
    const QString parent = reachableParent();
    if (parent.isEmpty())
        return nullptr;
    auto dir =
        std::make_unique<QTemporaryDir>(parent + QLatin1Char('/') + prefix + QStringLiteral("-XXXXXX"));
    if (!dir->isValid() || ::chmod(QFile::encodeName(dir->path()).constData(), 0755) != 0)
        return nullptr;
    return dir;
}

namespace {

// A new folder of root's, 0755 whatever the umask, under `parent`; empty when it cannot be made.
QString newOpenFolder(const QString& parent, const QString& prefix)
{
    QByteArray path = QFile::encodeName(parent + QLatin1Char('/') + prefix + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(path.data()) || ::chmod(path.constData(), 0755) != 0)
        return QString();
    return QFile::decodeName(path);
}

bool copyOpen(const QString& from, const QString& to)
{
    const QFileInfo info(from);
    if (info.isDir() && !info.isSymLink()) {
        if (::mkdir(QFile::encodeName(to).constData(), 0755) != 0 ||
            ::chmod(QFile::encodeName(to).constData(), 0755) != 0)
            return false;
        const QStringList names =
            QDir(from).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& name : names) {
            if (!copyOpen(QDir(from).filePath(name), QDir(to).filePath(name)))
                return false;
        }
        return true;
    }
    const mode_t mode = info.isExecutable() ? 0755 : 0644;
    return QFile::copy(from, to) && ::chmod(QFile::encodeName(to).constData(), mode) == 0;
}

// Not under /run: tests bind a folder of their own over it (tools/lockfolder-run.sh).
constexpr const char* kPlacedBase = "/var/lib/lumaq-revura-tests";

// Made on first use: placeProgramFolder() runs while the program's statics are being made.
struct Placed
{
    pid_t by = 0;
    QByteArray folder;
};
Placed& placed()
{
    static Placed p;
    return p;
}

void removePlaced()
{
    // A child forked by the test that ends through exit() leaves the folder to the test.
    if (::getpid() != placed().by || placed().folder.isEmpty())
        return;
    QDir(QFile::decodeName(placed().folder)).removeRecursively();
    // The base too, once no other test's folder is in it (rmdir refuses it otherwise).
    ::rmdir(kPlacedBase);
}

} // namespace

QString executableOthersMayRun(const QString& executable)
{
    const QFileInfo given(executable);
    if (othersMayPass(given.absolutePath()))
        return given.absoluteFilePath();
    // One copy per process of bin/'s libraries and data, which the program and the tests find beside
    // themselves ($ORIGIN); not the other tools.
    static QString copied;
    const QString bin = buildDir() + QStringLiteral("/bin");
    if (copied.isEmpty()) {
        const QString parent = reachableParent();
        const QString folder = parent.isEmpty() ? QString() : newOpenFolder(parent, QStringLiteral("bin-"));
        if (folder.isEmpty())
            return QString();
        const QFileInfoList entries = QDir(bin).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            const bool wanted =
                entry.fileName().endsWith(QLatin1String(".so")) || entry.isDir() || !entry.isExecutable();
            if (wanted && !copyOpen(entry.filePath(), QDir(folder).filePath(entry.fileName())))
                return QString();
        }
        copied = folder;
    }
    const QString path = QDir(copied).filePath(given.fileName());
    if (!QFileInfo::exists(path) && !copyOpen(given.absoluteFilePath(), path))
        return QString();
    return QFileInfo(path).isExecutable() ? path : QString();
}

bool placeProgramFolder()
{
    // Only the folder CTest gives a test: a child the test starts with a folder of its own keeps it.
    const QString folder = QDir::cleanPath(qEnvironmentVariable("LUMAQ_PROGRAM_DIR"));
    const QString given = QDir::cleanPath(buildDir() + QStringLiteral("/tests/programdir"));
    if (folder.isEmpty() || QFileInfo(folder).path() != given || ::geteuid() != 0 ||
        (onlyOwnersChange(folder) && othersMayPass(folder)))
        return false;
    const QString base = QString::fromLatin1(kPlacedBase);
    const QByteArray baseName = QFile::encodeName(base);
    QString made;
    // Another test's end may remove the base between its making and ours: a few tries.
    for (int attempt = 0; attempt < 5 && made.isEmpty(); ++attempt) {
        if (::mkdir(baseName.constData(), 0755) != 0 && errno != EEXIST)
            return false;
        struct stat st
        {
        };
        if (::lstat(baseName.constData(), &st) != 0)
            continue;
        if (!S_ISDIR(st.st_mode) || st.st_uid != 0 || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 ||
            !onlyOwnersChange(base) || !othersMayPass(base)) {
            std::fprintf(stderr, "%s is not a folder of root's alone that others may pass\n", kPlacedBase);
            return false;
        }
        // Folders of tests whose process is gone (killed past its time limit): "<test>.<pid>.<random>".
        const QFileInfoList left = QDir(base).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QFileInfo& entry : left) {
            const QStringList parts = entry.fileName().split(QLatin1Char('.'));
            bool ok = false;
            const pid_t pid = parts.size() >= 3 ? pid_t(parts.at(parts.size() - 2).toInt(&ok)) : 0;
            if (ok && pid > 0 && !entry.isSymLink() && ::kill(pid, 0) != 0 && errno == ESRCH)
                QDir(entry.filePath()).removeRecursively();
        }
        made = newOpenFolder(base, QFileInfo(folder).fileName() + QStringLiteral(".%1.").arg(::getpid()));
    }
    if (made.isEmpty()) {
        std::fprintf(stderr,
                     "%s: no folder made in %s: the test's program folder stays where it does not count\n",
                     qPrintable(folder), kPlacedBase);
        return false;
    }
    placed().by = ::getpid();
    placed().folder = QFile::encodeName(made);
    std::atexit(removePlaced);
    qputenv("LUMAQ_PROGRAM_DIR", placed().folder);
    return true;
}

} // namespace TestEnv
