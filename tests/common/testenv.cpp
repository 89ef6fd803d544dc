#include "testenv.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QUdpSocket>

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

QString uniqueLoopbackAddress()
{
    static QAtomicInt counter(0);
    const int n = counter.fetchAndAddRelaxed(1);
    const qint64 pid = QCoreApplication::applicationPid();
    // 127.<pid bits>.<pid bits>.<counter>: distinct per process, 250 addresses each.
    return QStringLiteral("127.%1.%2.%3")
        .arg((pid >> 8) % 250 + 2)
        .arg(pid % 256)
        .arg(n % 250 + 2);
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

} // namespace TestEnv
