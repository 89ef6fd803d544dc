/*
 * Checks which cache ArpCache::current() hands out: the override, a fake named by LUMAQ_ARP_CACHE,
 * or the system's own when neither is set. Override and variable are shared by the whole process,
 * so cleanup() resets both after each test. The last two tests compare static helpers of
 * SystemArpCache with the machine itself.
 */
#include "platform/arpcache.h"
#include "platform/systemarpcache.h"

#include <QFile>
#include <QtTest>

// Unit tier: never flushes the machine's own cache (see tst_arpcache_site for the real flush).
class tst_arpcache : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void overrideGoesFirst();
    void environmentFakes();
    void systemIsTheDefault();
    void capabilitiesFromProc();
    void ipProgramIsAbsolute();
};

namespace {
class CountingCache : public ArpCache
{
public:
    int flushes = 0;
    bool flush(QString* errorText) override
    {
        ++flushes;
        if (errorText)
            errorText->clear();
        return true;
    }
    bool hasAdministratorRights(QString*) override { return true; }
};
} // namespace

void tst_arpcache::cleanup()
{
    // The override points at a local of the finished test, so it must not stay set; this also runs
    // after a failed QVERIFY.
    ArpCache::setOverride(nullptr);
    qunsetenv("LUMAQ_ARP_CACHE");
}

void tst_arpcache::overrideGoesFirst()
{
    CountingCache fake;
    // The variable asks for a refusing fake, so a flush counted in the local one shows that the
    // override wins.
    qputenv("LUMAQ_ARP_CACHE", "fake-denied");
    ArpCache::setOverride(&fake);
    QString err;
    QVERIFY(ArpCache::current().flush(&err));
    QCOMPARE(fake.flushes, 1);
}

void tst_arpcache::environmentFakes()
{
    qputenv("LUMAQ_ARP_CACHE", "fake-ok");
    QString text = QStringLiteral("x");
    QVERIFY(ArpCache::current().flush(&text));
    QVERIFY(ArpCache::current().hasAdministratorRights(&text));
    // Changed between calls: current() has to follow the variable each time, not keep its first
    // choice.
    qputenv("LUMAQ_ARP_CACHE", "fake-denied");
    QVERIFY(!ArpCache::current().flush(&text));
    QVERIFY(!text.isEmpty());
    QVERIFY(!ArpCache::current().hasAdministratorRights(&text));
}

void tst_arpcache::systemIsTheDefault()
{
    QVERIFY(dynamic_cast<SystemArpCache*>(&ArpCache::current()) != nullptr);
}

void tst_arpcache::capabilitiesFromProc()
{
    QFile f(QStringLiteral("/proc/self/status"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    quint64 expected = 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        // "CapEff:" is 7 characters; from "CapEff:\t0000000000001400" the hex digits remain,
        // giving 0x1400.
        if (line.startsWith("CapEff:"))
            expected = line.mid(7).trimmed().toULongLong(nullptr, 16);
    }
    QCOMPARE(SystemArpCache::effectiveCapabilities(), expected);
}

void tst_arpcache::ipProgramIsAbsolute()
{
    const QString ip = SystemArpCache::ipProgram();
    QVERIFY2(!ip.isEmpty(), "iproute2 is installed on the build machines");
    QVERIFY(ip.startsWith(QLatin1Char('/')));
}

QTEST_GUILESS_MAIN(tst_arpcache)
#include "tst_arpcache.moc"
