/*
 * Checks the adapter list against a network namespace whose cards are known: first as it is found,
 * then after the ip tool has added a veth pair with a leased address and a default gateway. Qt
 * Test runs the slots in declaration order and the card counts depend on it: one card in the first
 * test, three in the second, which removes its pair at the end.
 */
#include "common/genlib.h"
#include "common/sitenetns.h"
#include "platform/systemnetworkcardsource.h"

#include <QProcess>
#include <QtTest>

// The real card list inside the site tier's "pc" namespace, whose cards the test may change.
class tst_networkcards_site : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void serviceCardOnly();
    void gatewayAndDynamicAddress();
};

namespace {
int ip(const QStringList& args)
{
    QProcess p;
    p.start(SiteNetns::ipProgram(), args);
    // A program that does not start and one still running after 10 s both give -1, so a caller
    // comparing with 0 fails either way.
    if (!p.waitForFinished(10000))
        return -1;
    if (p.exitCode() != 0)
        qWarning() << args << p.readAllStandardError();
    return p.exitCode();
}
} // namespace

// A failure here makes Qt Test skip the remaining test functions.
void tst_networkcards_site::initTestCase()
{
    QString why;
    if (!SiteNetns::available(&why))
        QFAIL(qPrintable(why));
}

void tst_networkcards_site::serviceCardOnly()
{
    const QList<NetworkCardRecord> list = GENLIB__GetNetworkAdaptersList();
    QCOMPARE(list.size(), 1);
    QCOMPARE(GENLIB__GetNumberOfNetworkAdapters(), 1);
    const NetworkCardRecord& r = list.first();
    QCOMPARE(r.ipAddress, SiteNetns::pcAddress());
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(r.ipAddressBytes), 4), QByteArray(4, '\0'));
    QCOMPARE(r.subnetMask, QStringLiteral("255.255.0.0"));
    QCOMPARE(r.humanReadableName, SiteNetns::pcDevice());
    QCOMPARE(r.gateway, QStringLiteral("0.0.0.0")); // the default route has no gateway
    QVERIFY(!r.dhcpEnabled);
    QVERIFY(!r.wireless);
    QCOMPARE(r.kind, QStringLiteral("Cable"));
    QVERIFY(r.adapterDescription.contains(SiteNetns::pcDevice()));
}

void tst_networkcards_site::gatewayAndDynamicAddress()
{
    // A further card whose address carries a lease lifetime, as a DHCP client sets it.
    QCOMPARE(ip({"link", "add", "lqdummy0", "address", "02:00:00:00:00:42", "type", "veth", "peer", "name",
                 "lqdummy1", "address", "02:00:00:00:00:43"}),
             0);
    QCOMPARE(ip({"link", "set", "lqdummy0", "up"}), 0);
    QCOMPARE(ip({"link", "set", "lqdummy1", "up"}), 0);
    QCOMPARE(
        ip({"addr", "add", "10.77.0.5/24", "dev", "lqdummy0", "valid_lft", "3600", "preferred_lft", "3600"}),
        0);
    QCOMPARE(ip({"route", "add", "default", "via", "10.77.0.1", "dev", "lqdummy0", "metric", "50"}), 0);
    const QList<NetworkCardRecord> list = GENLIB__GetNetworkAdaptersList();
    // Both ends of the veth pair count as cards: 1 + 2 = 3.
    QCOMPARE(list.size(), 3);
    NetworkCardRecord d;
    for (const NetworkCardRecord& r : list) {
        if (r.macAddress == QLatin1String("02:00:00:00:00:42"))
            d = r;
    }
    QCOMPARE(d.ipAddress, QStringLiteral("10.77.0.5"));
    QCOMPARE(d.gateway, QStringLiteral("10.77.0.1"));
    // The explicit length 4 is needed because the third byte is zero and would otherwise end the
    // string.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(d.gatewayBytes), 4), QByteArray("\x0A\x4D\x00\x01", 4));
    QVERIFY(d.dhcpEnabled);
    QVERIFY(!list.at(0).dhcpEnabled);
    QCOMPARE(GENLIB__GetNetworkInterfaceNameFromMac(QStringLiteral("02:00:00:00:00:42")),
             QStringLiteral("lqdummy0"));
    // Deleting one end of a veth pair removes its peer too.
    QCOMPARE(ip({"link", "del", "lqdummy0"}), 0);
}

QTEST_GUILESS_MAIN(tst_networkcards_site)
#include "tst_networkcards_site.moc"
