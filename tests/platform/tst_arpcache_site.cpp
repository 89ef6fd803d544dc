/*
 * Flushes the neighbour cache of a real device and checks the administrator rights with and
 * without the capabilities they need. The executable has two roles: normally it runs the tests,
 * and with LUMAQ_ARPCACHE_CHILD set it only prints the answer of the rights check. The last test
 * starts that second role through setpriv and reads its output. When the namespace is not
 * available, initTestCase() fails and no test runs.
 */
#include "common/sitenetns.h"
#include "platform/systemarpcache.h"

#include <QCoreApplication>
#include <QProcess>
#include <QUdpSocket>
#include <QtTest>

#include <cstdio>

// The real flush and administrator check, inside the site tier's own "pc" namespace.
class tst_arpcache_site : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void flushEmptiesTheNeighbourCache();
    void rootHasTheRights();
    void withoutCapabilitiesTheCheckFails();
};

namespace {
// Trimmed, so that a device without entries compares equal to an empty QByteArray.
QByteArray neighbours()
{
    QProcess p;
    p.start(SystemArpCache::ipProgram(), {"neigh", "show", "dev", SiteNetns::pcDevice()});
    p.waitForFinished(10000);
    return p.readAllStandardOutput().trimmed();
}

int ip(const QStringList& args)
{
    QProcess p;
    p.start(SystemArpCache::ipProgram(), args);
    // -1 covers an ip that did not start or took over 10 seconds, so comparing with 0 fails there
    // too.
    if (!p.waitForFinished(10000))
        return -1;
    return p.exitCode();
}
} // namespace

void tst_arpcache_site::initTestCase()
{
    QString why;
    if (!SiteNetns::available(&why))
        QFAIL(qPrintable(why));
}

void tst_arpcache_site::flushEmptiesTheNeighbourCache()
{
    QCOMPARE(ip({"neigh", "replace", "172.20.9.9", "lladdr", "02:00:00:00:00:99", "dev",
                 SiteNetns::pcDevice(), "nud", "stale"}),
             0);
    QCOMPARE(ip({"neigh", "replace", "172.20.9.10", "lladdr", "02:00:00:00:00:98", "dev",
                 SiteNetns::pcDevice(), "nud", "reachable"}),
             0);
    // The empty listing after the flush means something only if an entry was listed before it.
    QVERIFY(neighbours().contains("172.20.9.9"));
    SystemArpCache cache;
    // Preset, so that the check for an empty text shows that a successful flush clears it.
    QString error = QStringLiteral("stale");
    QVERIFY2(cache.flush(&error), qPrintable(error));
    QVERIFY(error.isEmpty());
    QCOMPARE(neighbours(), QByteArray());
    // Flushing an empty cache is no error either.
    QVERIFY2(cache.flush(&error), qPrintable(error));
}

void tst_arpcache_site::rootHasTheRights()
{
    SystemArpCache cache;
    QString reason;
    QVERIFY2(cache.hasAdministratorRights(&reason), qPrintable(reason));
    // What the check stands for: the device port can be bound.
    QUdpSocket s;
    // By default Linux keeps ports below 1024 for holders of CAP_NET_BIND_SERVICE, and 1002 is
    // one.
    QVERIFY(s.bind(QHostAddress(SiteNetns::pcAddress()), 1002));
}

void tst_arpcache_site::withoutCapabilitiesTheCheckFails()
{
    // The same binary, run without the two capabilities, answers the check and exits.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LUMAQ_ARPCACHE_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    // When root executes a program it regains what the bounding set allows, so the two
    // capabilities must leave that set.
    child.start(QStringLiteral("/usr/bin/setpriv"),
                {"--bounding-set=-net_admin,-net_bind_service", "--inh-caps=-all",
                 QCoreApplication::applicationFilePath()});
    QVERIFY(child.waitForFinished(20000));
    const QByteArray out = child.readAllStandardOutput();
    QVERIFY2(out.startsWith("DENIED "), out.constData());
    QVERIFY(out.contains("CAP_NET_ADMIN"));
}

int main(int argc, char** argv)
{
    // Decided before QTest starts: a child that ran the tests would start a child of its own.
    if (qEnvironmentVariableIsSet("LUMAQ_ARPCACHE_CHILD")) {
        SystemArpCache cache;
        QString reason;
        const bool ok = cache.hasAdministratorRights(&reason);
        std::printf("%s %s\n", ok ? "ALLOWED" : "DENIED", qPrintable(reason));
        // A denial exits with 0 as well; the answer is the first word printed.
        return 0;
    }
    QCoreApplication app(argc, argv);
    tst_arpcache_site test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_arpcache_site.moc"
