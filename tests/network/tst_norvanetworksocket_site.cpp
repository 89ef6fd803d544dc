/*
 * Runs one transport object, shared by all the tests, against simulated devices on two different
 * subnets. The test thread hands each frame to the transport's thread with a blocking call.
 * Discovery answers end up in m_devices, and awaited answers in m_received, guarded by m_mutex.
 * initTestCase must bind the transport before a test can send, and cleanupTestCase stops it after
 * the last one.
 */
#include "common/devicesimprocess.h"
#include "common/sitenetns.h"
#include "network/command.h"
#include "network/norvanetworksocket.h"
#include "network/norvanetworktimer.h"
#include "registry/norvadevices.h"

#include <QMutex>
#include <QUdpSocket>
#include <QWaitCondition>
#include <QtTest>

// The transport and the keep-alive with their real defaults (255.255.255.255, port 1002, card
// 172.20.0.1) inside the site namespaces, against the simulator in the site namespace.
class tst_norvanetworksocket_site : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void discoveryReachesDevicesOfEverySubnet();
    void configurationAddressIsAcknowledgedAndUsed();
    void discoveryAnswerFromOffTheLanIsDropped();
    void keepAliveIsALimitedBroadcast();

private:
    void send(const QByteArray& frame, const QString& destination, unsigned short awaited);
    bool waitFor(unsigned short code, unsigned long ms = 3000)
    {
        return NorvaNetworkSocket::waitForAwaitedAnswer(&m_mutex, &m_wait, &m_received, code, ms);
    }

    DeviceSimProcess m_sim;
    // The transport is given the addresses of these five objects, so they must outlive it.
    // cleanupTestCase deletes it while they still exist.
    NorvaDevices m_devices;
    Command m_received;
    Command m_lastSent;
    QMutex m_mutex;
    QWaitCondition m_wait;
    NorvaNetworkSocket* m_transport = nullptr;
};

void tst_norvanetworksocket_site::initTestCase()
{
    QString why;
    if (!SiteNetns::available(&why))
        QFAIL(qPrintable(why));
    DeviceSimProcess::Options o;
    o.siteTier = true;
    o.devices << DeviceSimProcess::device(QStringLiteral("8107"), 100, QStringLiteral("172.20.1.10"),
                                          {QStringLiteral("mac=02:00:00:00:02:01")})
              << DeviceSimProcess::device(QStringLiteral("8113"), 101, QStringLiteral("192.168.1.50"),
                                          {QStringLiteral("mac=02:00:00:00:02:02")});
    QVERIFY2(m_sim.start(o), qPrintable(m_sim.errorString()));
    m_transport = new NorvaNetworkSocket(&m_devices, &m_received, &m_lastSent, &m_mutex, &m_wait);
    bool bound = false;
    // The call blocks until the transport's thread has run the lambda, so the captured local bound
    // is still alive and is set before it is checked.
    QMetaObject::invokeMethod(
        m_transport, [&]() { bound = m_transport->OnStartClient(SiteNetns::pcAddress(), 1002); },
        Qt::BlockingQueuedConnection);
    QVERIFY(bound);
}

void tst_norvanetworksocket_site::cleanupTestCase()
{
    // Qt Test calls cleanupTestCase even when initTestCase has failed, and then the transport may
    // never have been created.
    if (m_transport) {
        m_transport->stopThread();
        delete m_transport;
    }
}

void tst_norvanetworksocket_site::send(const QByteArray& frame, const QString& destination,
                                       unsigned short awaited)
{
    QMetaObject::invokeMethod(
        m_transport, [&]() { m_transport->OnSendCommand(frame, destination, awaited); },
        Qt::BlockingQueuedConnection);
}

void tst_norvanetworksocket_site::discoveryReachesDevicesOfEverySubnet()
{
    Command discover;
    discover.Build_Discover(0xFFFF);
    send(discover.ToByteArray(), QStringLiteral("255.255.255.255"), 0);
    // Nothing is awaited by code here, because several devices answer one frame. The device count
    // is polled for up to 5 seconds instead.
    QTRY_COMPARE_WITH_TIMEOUT(m_devices.GetDeviceCounter(), 2u, 5000);
    QCOMPARE(m_devices.GetDeviceInfo(QStringLiteral("02:00:00:00:02:01")).IpAddress_Str,
             QStringLiteral("172.20.1.10"));
    QCOMPARE(m_devices.GetDeviceInfo(QStringLiteral("02:00:00:00:02:02")).IpAddress_Str,
             QStringLiteral("192.168.1.50"));
}

void tst_norvanetworksocket_site::configurationAddressIsAcknowledgedAndUsed()
{
    const unsigned char conf[4] = {172, 20, 0, 12};
    const unsigned char mac[6] = {0x02, 0, 0, 0, 0x02, 0x02};
    Command c;
    c.Build_SetDeviceConfigurationIP(conf, mac);
    send(c.ToByteArray(), QStringLiteral("255.255.255.255"), 582);
    QVERIFY(waitFor(582));
    {
        // The inner scope releases the mutex before the next wait, which is handed the same mutex.
        QMutexLocker lock(&m_mutex);
        QCOMPARE(m_received.ToByteArray(), c.ToByteArray()); // the echo
    }
    m_devices.SetDeviceConfigurationIpAddress(mac, conf);
    Command model;
    model.Build_GetDeviceModel(101);
    send(model.ToByteArray(), QStringLiteral("172.20.0.12"), 528);
    QVERIFY(waitFor(528));
    QMutexLocker lock(&m_mutex);
    QCOMPARE(m_received.GetSourceDeviceID(), quint16(101));
    QCOMPARE(m_received.GetParam1(), 17u);
}

void tst_norvanetworksocket_site::discoveryAnswerFromOffTheLanIsDropped()
{
    // The count is compared with its starting value, since earlier tests leave their devices in
    // the list.
    const uint32_t before = m_devices.GetDeviceCounter();
    Command answer;
    answer.Build_Generic(0, 501);
    answer.SetSourceDeviceID(77);
    QUdpSocket local; // from the PC itself, not from a device of the LAN
    // Binding to port 1002 gives the datagram the device port as its source port, so the sender's
    // address is what sets it apart from a device's answer.
    QVERIFY(local.bind(QHostAddress(QStringLiteral("127.0.0.1")), 1002));
    local.writeDatagram(answer.ToByteArray(), QHostAddress(SiteNetns::pcAddress()), 1002);
    // A dropped frame leaves nothing to wait for, so the test allows half a second for a wrong
    // entry to appear.
    QTest::qWait(500);
    QCOMPARE(m_devices.GetDeviceCounter(), before);
}

void tst_norvanetworksocket_site::keepAliveIsALimitedBroadcast()
{
    NorvaNetworkTimer timer;
    QVERIFY(connect(&timer, &NorvaNetworkTimer::SendCommand, m_transport, &NorvaNetworkSocket::OnSendCommand,
                    Qt::BlockingQueuedConnection));
    timer.setIntervalMs(250);
    QMetaObject::invokeMethod(
        &timer, [&]() { timer.OnNorvaNetworkConnected(true); }, Qt::BlockingQueuedConnection);
    // At one frame per 250 ms the count reaches 3 after about 750 ms. The pattern looks at the
    // first digit, so 10 would not match, but polling sees 3 to 9 long before that.
    QTRY_VERIFY_WITH_TIMEOUT(
        m_sim.command(QStringLiteral("counts 1")).contains(QRegularExpression("584=[3-9]")), 5000);
    QVERIFY(m_sim.command(QStringLiteral("counts 0")).contains(QLatin1String("584=")));
    timer.stopThread();
}

QTEST_GUILESS_MAIN(tst_norvanetworksocket_site)
#include "tst_norvanetworksocket_site.moc"
