#include "systemarpcache.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace {
constexpr int kCapNetBindService = 10;
constexpr int kCapNetAdmin = 12;

bool anyoneMayBindServicePort()
{
    QFile f(QStringLiteral("/proc/sys/net/ipv4/ip_unprivileged_port_start"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const int start = f.readAll().trimmed().toInt(&ok);
    return ok && start <= 1002;
}
} // namespace

QString SystemArpCache::ipProgram()
{
    for (const char* path : {"/usr/sbin/ip", "/sbin/ip", "/usr/bin/ip", "/bin/ip"}) {
        const QFileInfo info(QString::fromLatin1(path));
        if (info.isFile() && info.isExecutable())
            return info.absoluteFilePath();
    }
    return QString();
}

quint64 SystemArpCache::effectiveCapabilities()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // /proc files report size 0: read them whole, not line by line until atEnd().
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("CapEff:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16);
    }
    return 0;
}

bool SystemArpCache::flush(QString* errorText)
{
    const QString ip = ipProgram();
    if (ip.isEmpty()) {
        if (errorText)
            *errorText = QStringLiteral("iproute2 (ip) is not installed");
        return false;
    }
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(ip, {QStringLiteral("neigh"), QStringLiteral("flush"), QStringLiteral("all")});
    if (!p.waitForStarted(FlushTimeoutMs)) {
        if (errorText)
            *errorText = p.errorString();
        return false;
    }
    if (!p.waitForFinished(FlushTimeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
        if (errorText)
            *errorText = QStringLiteral("ip neigh flush did not finish");
        return false;
    }
    const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !err.isEmpty()) {
        if (errorText)
            *errorText = err.isEmpty()
                             ? QStringLiteral("ip neigh flush failed (exit code %1)").arg(p.exitCode())
                             : err;
        return false;
    }
    if (errorText)
        errorText->clear();
    return true;
}

bool SystemArpCache::hasAdministratorRights(QString* reason)
{
    const quint64 caps = effectiveCapabilities();
    const bool netAdmin = caps & (quint64(1) << kCapNetAdmin);
    const bool bindService = (caps & (quint64(1) << kCapNetBindService)) || anyoneMayBindServicePort();
    if (!netAdmin || !bindService) {
        if (reason)
            *reason = geteuid() == 0 ? QStringLiteral("missing CAP_NET_ADMIN or CAP_NET_BIND_SERVICE")
                                     : QStringLiteral("not running as root (needs CAP_NET_ADMIN and "
                                                      "CAP_NET_BIND_SERVICE)");
        return false;
    }
    return flush(reason);
}
