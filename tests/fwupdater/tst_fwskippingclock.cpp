#include "common/testenv.h"
#include "fwskippingclock.h"
#include "fwtestsupport.h"
#include "fwupdater/bootloadercommand.h"
#include "fwupdater/fwplatform.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtTest>

#include <memory>

// The clock the procedure tests run on: a pause of the library is jumped over only while the
// simulated bootloader has nothing on its way, so that no reply, copy or return of the device comes
// later on the library's clock than it would on the real one. A socket on loopback plays the PC.
class tst_fwskippingclock : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void pauseWithoutPeersCostsNoRealTime();
    void pauseLastsWhileTheDeviceHasWorkOnItsWay_data();
    void pauseLastsWhileTheDeviceHasWorkOnItsWay();

private:
    QString m_pc;
    QString m_dev;
    quint16 m_hostPort = 0;
    quint16 m_devPort = 0;
    std::unique_ptr<FwSimulatedDevice> m_sim;
};

namespace {
QByteArray request(quint16 code, quint32 p1, quint32 p2)
{
    BootloaderCommand c;
    c.SetSourceDeviceID(0xFFFF);
    c.SetDestinationDeviceID(0xFFFF);
    c.SetCommandCode(code);
    c.SetParam1(p1);
    c.SetParam2(p2);
    return c.ToByteArray();
}
} // namespace

void tst_fwskippingclock::initTestCase()
{
    FwTest::useSkippingClock();
    m_pc = FwTest::configureLoopback(&m_dev, &m_hostPort, &m_devPort);
}

void tst_fwskippingclock::cleanup()
{
    m_sim.reset();
}

void tst_fwskippingclock::pauseWithoutPeersCostsNoRealTime()
{
    const qint64 before = FwPlatform::nowUs();
    QElapsedTimer real;
    real.start();
    FwPlatform::pauseMs(10250);
    QVERIFY2(real.elapsed() < 1000, qPrintable(QString::number(real.elapsed())));
    QVERIFY(FwPlatform::nowUs() - before >= 10250000);
}

void tst_fwskippingclock::pauseLastsWhileTheDeviceHasWorkOnItsWay_data()
{
    // A request from the PC, then at once a pause of 3 s on the library's clock; `minMs` is how long
    // the device's own work keeps it real, `datagrams` what reaches the PC.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("faults");
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("datagrams");
    QTest::addColumn<QString>("event");
    QTest::newRow("answered at once") << "RF" << QStringList() << 0 << 1 << "RX RF 134217728 16 0";
    QTest::newRow("the reply held 400 ms")
        << "RF" << QStringList{"RF:late=1", "RF:latems=400"} << 395 << 1 << "LATE reply 400 ms";
    QTest::newRow("a copy of the reply 400 ms after it")
        << "RF" << QStringList{"RF:dup=1", "RF:dupms=400"} << 395 << 2 << "DUPLICATE reply";
    QTest::newRow("the request delivered again 400 ms later")
        << "RF" << QStringList{"RF:reqcopyms=400"} << 395 << 2 << "RX COPY RF 134217728 16 0";
    QTest::newRow("the device busy 400 ms with the request")
        << "RF" << QStringList{"RF:delay=400"} << 395 << 1 << "RX RF 134217728 16 0";
    QTest::newRow("back in bootloader mode 400 ms after its release")
        << "RP" << QStringList{"RP:rejoin=400"} << 395 << 1 << "REJOINED";
}

void tst_fwskippingclock::pauseLastsWhileTheDeviceHasWorkOnItsWay()
{
    QFETCH(QString, code);
    QFETCH(QStringList, faults);
    QFETCH(int, minMs);
    QFETCH(int, datagrams);
    QFETCH(QString, event);
    BootloaderSimConfig c = FwTest::loopbackDevice(m_dev, m_pc, m_hostPort, m_devPort);
    c.announce = false;
    for (const QString& f : faults)
        QVERIFY(BootloaderPersonality::parseFault(f, &c.faults));
    m_sim = std::make_unique<FwSimulatedDevice>(c);
    QVERIFY(m_sim->started());
    QUdpSocket pc;
    QVERIFY(pc.bind(QHostAddress(m_pc), m_hostPort));

    const quint16 c16 = BootloaderPersonality::codeFromText(code);
    const QByteArray r =
        c16 == BootloaderCommand::Code('R', 'F') ? request(c16, 0x08000000, 16) : request(c16, 0, 0);
    const qint64 before = FwPlatform::nowUs();
    QElapsedTimer real;
    real.start();
    QCOMPARE(pc.writeDatagram(r, QHostAddress(m_dev), m_devPort), qint64(r.size()));
    FwPlatform::pauseMs(3000);
    const qint64 realMs = real.elapsed();
    QVERIFY(FwPlatform::nowUs() - before >= 3000000);
    QVERIFY2(realMs >= minMs && realMs < minMs + 1500, qPrintable(QString::number(realMs)));
    // The device's work was done within the pause.
    QVERIFY(m_sim->device()->events().contains(event));
    int got = 0;
    for (QDeadlineTimer deadline(1000); got < datagrams && !deadline.hasExpired();) {
        if (pc.hasPendingDatagrams() && pc.receiveDatagram().isValid())
            ++got;
        else
            pc.waitForReadyRead(20);
    }
    QCOMPARE(got, datagrams);
    QVERIFY(!pc.waitForReadyRead(100));
}

QTEST_GUILESS_MAIN(tst_fwskippingclock)
#include "tst_fwskippingclock.moc"
