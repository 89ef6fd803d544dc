/*
 * Reaches two network namespaces that were set up before the test began: their names come from
 * environment variables, and programs are run in the site one through "ip netns exec". The start
 * functions hand back a live process, while runInSite() and addSiteAddresses() block until theirs
 * ends or its time is up. Call available() first, since the other functions use the variables
 * unchecked.
 */
#include "sitenetns.h"

#include <QElapsedTimer>
#include <QFileInfo>

bool SiteNetns::available(QString* why)
{
    if (pcNamespace().isEmpty() || siteNamespace().isEmpty()) {
        if (why)
            *why = QStringLiteral("not started by tools/sitens-run.sh (site tier needs root and namespaces)");
        return false;
    }
    return true;
}

QString SiteNetns::pcNamespace()
{
    return qEnvironmentVariable("LUMAQ_SITE_PC_NS");
}

QString SiteNetns::siteNamespace()
{
    return qEnvironmentVariable("LUMAQ_SITE_SITE_NS");
}

QString SiteNetns::pcDevice()
{
    return qEnvironmentVariable("LUMAQ_SITE_PC_DEV");
}

QString SiteNetns::siteDevice()
{
    return qEnvironmentVariable("LUMAQ_SITE_SITE_DEV");
}

QString SiteNetns::ipProgram()
{
    // The usual places are tried in turn, as PATH may lack the sbin folders; the bare name leaves
    // the search to QProcess.
    for (const char* candidate : {"/usr/sbin/ip", "/sbin/ip", "/usr/bin/ip", "/bin/ip"}) {
        if (QFileInfo(QString::fromLatin1(candidate)).isExecutable())
            return QString::fromLatin1(candidate);
    }
    return QStringLiteral("ip");
}

QStringList SiteNetns::execArguments(const QString& ns, const QString& program, const QStringList& args)
{
    return QStringList{QStringLiteral("netns"), QStringLiteral("exec"), ns, program} + args;
}

bool SiteNetns::addSiteAddresses(const QStringList& addressesWithPrefix, QString* error)
{
    if (addressesWithPrefix.isEmpty())
        return true;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(qEnvironmentVariable("LUMAQ_SITENS_SCRIPT"),
            QStringList{QStringLiteral("addr"), siteNamespace()} + addressesWithPrefix);
    // Failing to start, running past 20 s, crashing and a non-zero exit code all count as failure.
    const bool ok = p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok && error)
        *error = QString::fromLocal8Bit(p.readAll());
    return ok;
}

QProcess* SiteNetns::startInSite(const QString& program, const QStringList& args)
{
    // QProcess has a virtual destructor, so deleting through the returned base pointer still runs
    // the ScopedProcess shutdown.
    auto* p = new ScopedProcess;
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(ipProgram(), execArguments(siteNamespace(), program, args));
    return p;
}

QProcess* SiteNetns::startInRootNamespace(const QString& program, const QStringList& args)
{
    auto* p = new ScopedProcess;
    p->setProcessChannelMode(QProcess::MergedChannels);
    // nsenter takes the namespace as a file after "--net="; "--" keeps it from reading the
    // program's options as its own.
    p->start(QStringLiteral("nsenter"),
             QStringList{QStringLiteral("--net=") + qEnvironmentVariable("LUMAQ_SITE_ROOT_NETNS"),
                         QStringLiteral("--"), program} +
                 args);
    return p;
}

int SiteNetns::runInSite(const QString& program, const QStringList& args, QByteArray* output, int timeoutMs)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(ipProgram(), execArguments(siteNamespace(), program, args));
    if (!p.waitForFinished(timeoutMs)) {
        // The second wait reaps the killed child. On this path `output` is left untouched.
        p.kill();
        p.waitForFinished(2000);
        return -1;
    }
    if (output)
        *output = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

ScopedProcess::~ScopedProcess()
{
    // SIGTERM gives the program 3 s to end by itself before SIGKILL, so this destructor can block
    // for about 6 s.
    if (state() != QProcess::NotRunning) {
        terminate();
        if (!waitForFinished(3000)) {
            kill();
            waitForFinished(3000);
        }
    }
}

// Lines that do not match are dropped, so wait for several lines in the order they are printed.
QByteArray ScopedProcess::waitForLine(const QByteArray& prefix, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        while (canReadLine()) {
            const QByteArray line = readLine().trimmed();
            if (line.startsWith(prefix))
                return line;
        }
        if (state() == QProcess::NotRunning && !canReadLine())
            return QByteArray();
        // Waits in slices of 1 to 200 ms: with 50 ms left it waits at most 50. The lower bound
        // matters because -1 would mean no time limit.
        waitForReadyRead(qMax<qint64>(1, qMin<qint64>(200, timeoutMs - timer.elapsed())));
    }
    return QByteArray();
}
