/*
 * Checks the isolation the network tests rely on by sending real UDP datagrams between namespaces.
 * The test process sends from the PC's address, while Python probe processes listen elsewhere and
 * report on lines such as READY, GOT and NONE. Setup adds the device addresses first, because a
 * later unicast case is sent to one of them.
 */
#include "common/sitenetns.h"
#include "common/testenv.h"

#include <QCoreApplication>
#include <QNetworkInterface>
#include <QUdpSocket>
#include <QtTest>

// The namespace pair that every site-tier test stands on: a limited broadcast sent from the
// "pc" namespace reaches the site, and nothing reaches the machine's own network.
class tst_sitenetns : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pcNamespaceHoldsOnlyTheCard();
    void limitedBroadcastReachesSiteOnly();
    void unicastToDeviceAddress_data();
    void unicastToDeviceAddress();
};

namespace {
QString probe()
{
    return TestEnv::toolPath(QStringLiteral("udpprobe.py"));
}

quint16 probePort()
{
    // The process id spreads concurrent runs over ports 20000 to 39999; id 41234 gives 21234.
    return quint16(20000 + QCoreApplication::applicationPid() % 20000);
}
} // namespace

void tst_sitenetns::initTestCase()
{
    QString why;
    // A failure in initTestCase makes Qt Test skip the remaining test functions, so none runs
    // without the namespaces.
    if (!SiteNetns::available(&why))
        QFAIL(qPrintable(why));
    QString error;
    QVERIFY2(SiteNetns::addSiteAddresses({QStringLiteral("172.20.1.10/16"), QStringLiteral("172.20.1.11/16")},
                                         &error),
             qPrintable(error));
}

void tst_sitenetns::pcNamespaceHoldsOnlyTheCard()
{
    QStringList names;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
        names << i.name();
    // QCOMPARE on lists is order-sensitive, so both sides are sorted; a missing or additional
    // interface fails the test.
    names.sort();
    QStringList expected{QStringLiteral("lo"), SiteNetns::pcDevice()};
    expected.sort();
    QCOMPARE(names, expected);
    const QNetworkInterface card = QNetworkInterface::interfaceFromName(SiteNetns::pcDevice());
    QList<QNetworkAddressEntry> v4;
    for (const QNetworkAddressEntry& e : card.addressEntries()) {
        if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
            v4 << e;
    }
    // QCOMPARE returns from the test on a mismatch, so first() is reached only with exactly one
    // entry.
    QCOMPARE(v4.size(), 1);
    QCOMPARE(v4.first().ip().toString(), SiteNetns::pcAddress());
    QCOMPARE(v4.first().prefixLength(), 16);
}

void tst_sitenetns::limitedBroadcastReachesSiteOnly()
{
    const QString port = QString::number(probePort());
    QScopedPointer<QProcess> site(
        SiteNetns::startInSite(TestEnv::systemPython(), {probe(), QStringLiteral("listen"), port, QStringLiteral("5000")}));
    QScopedPointer<QProcess> root(SiteNetns::startInRootNamespace(
        TestEnv::systemPython(), {probe(), QStringLiteral("listen"), port, QStringLiteral("3000")}));
    auto* siteProc = static_cast<ScopedProcess*>(site.data());
    auto* rootProc = static_cast<ScopedProcess*>(root.data());
    // Both listeners must be ready before the send: UDP does not keep a datagram for a socket that
    // is bound later.
    QVERIFY2(!siteProc->waitForLine("READY", 10000).isEmpty(), "site listener did not start");
    QVERIFY2(!rootProc->waitForLine("READY", 10000).isEmpty(), "root-namespace listener did not start");

    QUdpSocket sender;
    QVERIFY(sender.bind(QHostAddress(SiteNetns::pcAddress()), 0));
    // The expected 10 is the byte length of "hello-site".
    QCOMPARE(sender.writeDatagram(QByteArray("hello-site"), QHostAddress::Broadcast, probePort()), qint64(10));

    const QByteArray got = siteProc->waitForLine("GOT", 8000);
    QCOMPARE(got, QByteArray("GOT 172.20.0.1 hello-site"));
    // Checked after the site's GOT, so NONE counts only once the broadcast is known to have been
    // sent and delivered.
    QCOMPARE(rootProc->waitForLine("", 8000), QByteArray("NONE"));
}

void tst_sitenetns::unicastToDeviceAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("a device") << "172.20.1.11";
    // Where a device in bootloader mode answers: the site carries it from the start.
    QTest::newRow("one above the PC's") << "172.20.0.2";
}

void tst_sitenetns::unicastToDeviceAddress()
{
    QFETCH(QString, address);
    // One above the broadcast test's port, at most 40000, which still fits quint16.
    const QString port = QString::number(probePort() + 1);
    QScopedPointer<QProcess> site(
        SiteNetns::startInSite(TestEnv::systemPython(), {probe(), QStringLiteral("listen"), port, QStringLiteral("5000")}));
    auto* siteProc = static_cast<ScopedProcess*>(site.data());
    QVERIFY(!siteProc->waitForLine("READY", 10000).isEmpty());
    QUdpSocket sender;
    QVERIFY(sender.bind(QHostAddress(SiteNetns::pcAddress()), 0));
    sender.writeDatagram(QByteArray("to-device"), QHostAddress(address), quint16(port.toUInt()));
    QCOMPARE(siteProc->waitForLine("GOT", 8000), QByteArray("GOT 172.20.0.1 to-device"));
}

QTEST_GUILESS_MAIN(tst_sitenetns)
#include "tst_sitenetns.moc"
