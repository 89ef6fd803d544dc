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

#include <memory>

#include <sys/stat.h>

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

bool othersMayPass(const QString& folder)
{
    QDir dir(QFileInfo(folder).canonicalFilePath());
    if (dir.path().isEmpty())
        return false;
    for (;;) {
        struct stat st
        {
        };
        if (::stat(QFile::encodeName(dir.path()).constData(), &st) != 0 || !(st.st_mode & S_IXOTH))
            return false;
        if (dir.isRoot())
            return true;
        dir.cdUp();
    }
}

} // namespace TestEnv
