#include "networkrig.h"

#include "common/appsettings.h"
#include "common/devicesimprocess.h"
#include "common/genlib_firmware.h"
#include "common/testenv.h"
#include "network/norvanetwork.h"

#include <QHostAddress>
#include <QThread>
#include <QUdpSocket>
#include <QtTest>

// The network manager itself on the loopback tier: construction, the request loop (retries, ARP-cache
// flushes, silence, wrong IDs, foreign senders, stale payloads), the echo acknowledgement, the
// configuration-address pool, the start-up rights check and the discovery-result hook.
class tst_norvanetwork_core : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void constructionState();
    void offlineFlagIsReadOnce();
    void configurationAddressPool_data();
    void configurationAddressPool();
    void exhaustedPoolNeverWraps();
    void startupRightsCheck();
    void devicesDetectedHook();

    void retriesAndArpFlushes_data();
    void retriesAndArpFlushes();
    void silenceFailsAfterFiveTries();
    void answerWithAnotherIdIsAFailedTry();
    void foreignSenderIsIgnored();
    void headerOnlyAnswerBringsNoOldData();
    void answerBeforeTheWaitIsFoundAtOnce();
    void echoAcknowledgementCountsOnce();
    void broadcastAwaitsNothing();

private:
    int received(int device, int code);
    bool areaRead(unsigned short id, int device, uint32_t offset, uint32_t length, QByteArray* out);

    DeviceSimProcess m_sim;
    NetworkRig m_rig;
    QStringList m_addresses;
};

class DetectedReceiver : public QObject
{
    Q_OBJECT
public:
    QList<int> calls;
public slots:
    void UpdateFormDeviceTableAfterDeviceDiscovery(int index) { calls << index; }
};

void tst_norvanetwork_core::initTestCase()
{
    m_addresses << DeviceSimProcess::newAddress() << DeviceSimProcess::newAddress();
    DeviceSimProcess::Options o;
    o.devices << DeviceSimProcess::device(QStringLiteral("8107"), 100, m_addresses[0],
                                          {QStringLiteral("mac=02:00:00:00:10:00")})
              << DeviceSimProcess::device(QStringLiteral("8113"), 101, m_addresses[1],
                                          {QStringLiteral("mac=02:00:00:00:10:01")});
    QVERIFY2(m_sim.start(o), qPrintable(m_sim.errorString()));
    const NetworkRig::Options r = NetworkRig::loopbackOptions(m_sim, 0.5);
    QString error;
    QVERIFY2(m_rig.start(r, &error), qPrintable(error));
    m_rig.addDevice(QStringLiteral("02:00:00:00:10:00"), 100, 16, 0xBB, m_addresses[0]);
    m_rig.addDevice(QStringLiteral("02:00:00:00:10:01"), 101, 17, 0xAA, m_addresses[1]);
}

void tst_norvanetwork_core::cleanupTestCase()
{
    m_rig.stop();
}

void tst_norvanetwork_core::init()
{
    QVERIFY(m_rig.clearBetweenTests(m_sim, m_addresses.size()));
    m_rig.net->setWaitScale(0.5);
}

int tst_norvanetwork_core::received(int device, int code)
{
    return NetworkRig::receivedCount(m_sim, device, code);
}

bool tst_norvanetwork_core::areaRead(unsigned short id, int device, uint32_t offset, uint32_t length,
                                     QByteArray* out)
{
    QByteArray buffer(int(qMax<uint32_t>(length, 1)), '\0');
    bool ok = false;
    const QString address = m_addresses.value(device);
    if (!m_rig.runInWorker([&]() {
            ok = m_rig.net->ReadDeviceEEPROM_Area(id, address, offset, length,
                                                  reinterpret_cast<unsigned char*>(buffer.data()));
        }))
        return false;
    if (out)
        *out = buffer.left(int(length));
    return ok;
}

void tst_norvanetwork_core::constructionState()
{
    NorvaNetwork* net = m_rig.net;
    QVERIFY(!net->IsDevicesJoined());
    QCOMPARE(net->ClientNetworkCardIndex(), quint16(65535));
    QCOMPARE(net->NetworkCards().size(), 1);
    QCOMPARE(net->NetworkCards().first().ipAddress, m_rig.pcAddress);
    QVERIFY(net->WorkerThread() != QThread::currentThread());
    QCOMPARE(net->thread(), net->WorkerThread());
    QCOMPARE(net->WorkerThread()->priority(), QThread::TimeCriticalPriority);
    QVERIFY(!net->IsRestoreBackupFast());
    QMetaObject::invokeMethod(net, "OnRestoreBackupFast", Qt::BlockingQueuedConnection, Q_ARG(bool, true));
    QVERIFY(net->IsRestoreBackupFast());
}

void tst_norvanetwork_core::offlineFlagIsReadOnce()
{
    AppSettings settings;
    const QString key = QString::fromLatin1(APP_SETTING__OFFLINE_WORKING_MODE_ENABLED);
    NorvaDevices devices;
    Command r;
    Command s;
    QMutex mutex;
    QWaitCondition wait;
    settings.SetValue(key, QStringLiteral("1"));
    auto* online = new NorvaNetwork(&devices, &r, &s, &mutex, &wait);
    QVERIFY(online->IsOfflineMode());
    settings.SetValue(key, QStringLiteral("0"));
    QVERIFY(online->IsOfflineMode());
    settings.SetValue(key, QStringLiteral("1 "));
    auto* other = new NorvaNetwork(&devices, &r, &s, &mutex, &wait);
    QVERIFY(!other->IsOfflineMode());
    settings.SetValue(key, QStringLiteral("0"));
    for (NorvaNetwork* n : {online, other}) {
        n->stopThread();
        delete n;
    }
}

void tst_norvanetwork_core::configurationAddressPool_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("counterAfter");
    QTest::newRow("after the discovery's reset") << 11 << "172.20.0.12" << 12;
    QTest::newRow("low byte 253 skips 254..1") << 253 << "172.20.1.2" << 258;
    QTest::newRow("low byte 252") << 252 << "172.20.0.253" << 253;
    QTest::newRow("last address") << 64999 << "172.20.253.232" << 65000;
    QTest::newRow("exhausted") << 65000 << "9.9.9.9" << 65001;
}

void tst_norvanetwork_core::configurationAddressPool()
{
    QFETCH(int, counter);
    QFETCH(QString, expected);
    QFETCH(int, counterAfter);
    m_rig.net->SetConfigurationAddressCounter(static_cast<unsigned short>(counter));
    unsigned char address[4] = {9, 9, 9, 9};
    if (expected == QLatin1String("9.9.9.9"))
        QTest::ignoreMessage(QtDebugMsg, "ERROR 5676");
    m_rig.net->GetNextConfigurationIpAddress(address);
    QCOMPARE(QStringLiteral("%1.%2.%3.%4").arg(address[0]).arg(address[1]).arg(address[2]).arg(address[3]),
             expected);
    QCOMPARE(int(m_rig.net->ConfigurationAddressCounter()), counterAfter);
}

void tst_norvanetwork_core::exhaustedPoolNeverWraps()
{
    // Once exhausted, however often it is asked, the pool hands out nothing, not 172.20.0.x again.
    m_rig.net->SetConfigurationAddressCounter(65000);
    for (int i = 0; i < 2000; ++i) {
        unsigned char address[4] = {1, 2, 3, 4};
        QTest::ignoreMessage(QtDebugMsg, "ERROR 5676");
        m_rig.net->GetNextConfigurationIpAddress(address);
        QCOMPARE(address[0], quint8(1));
        QCOMPARE(address[3], quint8(4));
    }
    QVERIFY(m_rig.net->ConfigurationAddressCounter() > 65000);
}

void tst_norvanetwork_core::startupRightsCheck()
{
    m_rig.arp.allowed = true;
    QVERIFY(NorvaNetwork::ClearArpCache());
    m_rig.arp.allowed = false;
    QVERIFY(!NorvaNetwork::ClearArpCache());
    m_rig.arp.allowed = true;
}

void tst_norvanetwork_core::devicesDetectedHook()
{
    DetectedReceiver receiver;
    QVERIFY(m_rig.net->Set_DevicesDetected_EventHandler(&receiver,
                                                        "1UpdateFormDeviceTableAfterDeviceDiscovery(int)"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QObject::connect: No such slot.*"));
    QVERIFY(!m_rig.net->Set_DevicesDetected_EventHandler(&receiver, "1NoSuchSlot(int)"));
    QVERIFY(!m_rig.net->Set_DevicesDetected_EventHandler(nullptr,
                                                         "1UpdateFormDeviceTableAfterDeviceDiscovery(int)"));
    m_rig.runInWorker([&]() { emit m_rig.net->DevicesDetected(3); });
    QTRY_COMPARE_WITH_TIMEOUT(receiver.calls, QList<int>{3}, 5000);
}

void tst_norvanetwork_core::retriesAndArpFlushes_data()
{
    QTest::addColumn<int>("dropped");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("flushes");
    QTest::newRow("first try") << 0 << true << 0;
    QTest::newRow("second try") << 1 << true << 0;
    QTest::newRow("third try: no flush yet") << 2 << true << 0;
    QTest::newRow("fourth try: flushed once") << 3 << true << 1;
    QTest::newRow("fifth try: flushed twice") << 4 << true << 2;
    QTest::newRow("never: five tries, two flushes") << 5 << false << 2;
}

void tst_norvanetwork_core::retriesAndArpFlushes()
{
    QFETCH(int, dropped);
    QFETCH(bool, ok);
    QFETCH(int, flushes);
    const int before = received(0, 576);
    if (dropped > 0)
        QVERIFY(!m_sim.command(QStringLiteral("fault 0 drop:576:%1").arg(dropped)).isEmpty());
    QByteArray firmware;
    QCOMPARE(areaRead(100, 0, 48, 3, &firmware), ok);
    QCOMPARE(m_rig.arp.flushes.load(), flushes);
    QCOMPARE(received(0, 576) - before, qMin(dropped + 1, 5));
    if (ok)
        QCOMPARE(firmware, m_sim.image(0).mid(48, 3));
}

void tst_norvanetwork_core::silenceFailsAfterFiveTries()
{
    QVERIFY(!m_sim.command(QStringLiteral("fault 1 silent")).isEmpty());
    const int before = received(1, 576);
    QByteArray out;
    QVERIFY(!areaRead(101, 1, 0, 16, &out));
    QCOMPARE(received(1, 576) - before, 5);
    QCOMPARE(m_rig.arp.flushes.load(), 2);
}

void tst_norvanetwork_core::answerWithAnotherIdIsAFailedTry()
{
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 wrongid:576:555")).isEmpty());
    const int before = received(0, 576);
    QVERIFY(!areaRead(100, 0, 48, 3, nullptr));
    QCOMPARE(received(0, 576) - before, 5);
    // And the other way round: asking device 0 for ID 555 finds no such answer either.
    QVERIFY(!m_sim.command(QStringLiteral("clearfaults 0")).isEmpty());
    QVERIFY(!areaRead(555, 0, 48, 3, nullptr));
}

void tst_norvanetwork_core::foreignSenderIsIgnored()
{
    // A peer on another address, from the device port, answers first in device 0's name.
    QUdpSocket foreign;
    QVERIFY(foreign.bind(QHostAddress(DeviceSimProcess::newAddress()), m_sim.port()));
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 delay:576:250")).isEmpty());
    Command fake;
    fake.Build_Generic(0, 576);
    fake.SetSourceDeviceID(100);
    fake.SetParam1(48);
    fake.SetParam2(3);
    QByteArray datagram = fake.ToByteArray() + QByteArray("XYZ");
    const unsigned short crc = GENLIB__Crc16(3, 0, "XYZ");
    datagram.append(char(crc & 0xFF)).append(char(crc >> 8));
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &foreign, [&]() {
        foreign.writeDatagram(datagram, QHostAddress(m_rig.pcAddress), m_rig.localPort);
    });
    timer.start(20);
    m_rig.net->setWaitScale(5.0); // 500 ms: the device's late answer fits the first try
    QByteArray firmware;
    QVERIFY(areaRead(100, 0, 48, 3, &firmware));
    timer.stop();
    QCOMPARE(firmware, m_sim.image(0).mid(48, 3));
    QVERIFY(firmware != QByteArray("XYZ"));
}

void tst_norvanetwork_core::headerOnlyAnswerBringsNoOldData()
{
    // A full answer first, so that the shared frame holds a payload.
    QVERIFY(areaRead(100, 0, 48, 3, nullptr));
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 silent")).isEmpty());
    Command headerOnly;
    headerOnly.Build_Generic(0, 576);
    headerOnly.SetSourceDeviceID(100);
    headerOnly.SetParam1(48);
    headerOnly.SetParam2(3);
    const QString raw = QStringLiteral("raw 0 %1 %2 %3")
                            .arg(QString::fromLatin1(headerOnly.ToByteArray().toHex()), m_rig.pcAddress)
                            .arg(m_rig.localPort);
    QTimer::singleShot(100, [&]() { m_sim.command(raw); });
    m_rig.net->setWaitScale(20.0); // the frame comes inside the first wait
    const int before = received(0, 576);
    QVERIFY(!areaRead(100, 0, 48, 3, nullptr));
    // Refused at once, not retried: the header fits but the payload is missing.
    QCOMPARE(received(0, 576) - before, 1);
}

void tst_norvanetwork_core::answerBeforeTheWaitIsFoundAtOnce()
{
    // The answer is in before the wait begins: the wait must not run its full time.
    m_rig.net->setWaitScale(100.0); // 10 s per wait
    bool ok = false;
    qint64 waited = 0;
    m_rig.runInWorker([&]() {
        Command frame;
        frame.Build_ReadEepromBlock(100, 48, 3);
        emit m_rig.net->SendCommand(frame.ToByteArray(), m_addresses[0], 576);
        QThread::msleep(300);
        QElapsedTimer t;
        t.start();
        m_rig.net->WaitForDeviceResponse(100);
        waited = t.elapsed();
        QMutexLocker lock(&m_rig.mutex);
        ok = m_rig.received.GetCommandCode() == 576 && m_rig.received.GetSourceDeviceID() == 100;
    });
    QVERIFY(ok);
    QVERIFY2(waited < 5000, "the answer that came first was not found");
}

void tst_norvanetwork_core::echoAcknowledgementCountsOnce()
{
    bool first = false;
    bool second = true;
    bool beforeAnswer = true;
    QVERIFY(!m_sim.command(QStringLiteral("fault 1 silent")).isEmpty());
    m_rig.runInWorker([&]() {
        NorvaNetwork::Request request;
        Command frame;
        frame.Build_Generic(100, Command::InitStep586);
        request.datagram = frame.ToByteArray();
        request.destination = m_addresses[0];
        request.awaitedCode = Command::InitStep586;
        request.waitMs = 2000;
        request.test = NorvaNetwork::AnswerTest::Echo;
        first = m_rig.net->RunRequest(request);
        second = m_rig.net->CheckAndClearSentCommandEcho();
        // Right after a send that nobody answers: the received header is zero, magic included.
        Command silent;
        silent.Build_Generic(101, Command::InitStep586);
        emit m_rig.net->SendCommand(silent.ToByteArray(), m_addresses[1], Command::InitStep586);
        beforeAnswer = m_rig.net->CheckAndClearSentCommandEcho();
    });
    QVERIFY(first);
    QVERIFY(!second);
    QVERIFY(!beforeAnswer);
    QMutexLocker lock(&m_rig.mutex);
    QCOMPARE(m_rig.received.ToByteArray(), QByteArray(18, '\0'));
}

void tst_norvanetwork_core::broadcastAwaitsNothing()
{
    // A keep-alive-like broadcast: no wait, nothing awaited; the devices get it through the hub.
    const int before = received(0, 523);
    m_rig.runInWorker([&]() {
        Command release;
        release.Build_Release();
        m_rig.net->SendWithoutAnswer(release.ToByteArray(),
                                     QString::fromLatin1(NorvaNetwork::BroadcastAddress));
    });
    QTRY_COMPARE_WITH_TIMEOUT(received(0, 523) - before, 1, 5000);
    QCOMPARE(received(1, 523) >= 1, true);
}

QTEST_MAIN(tst_norvanetwork_core)
#include "tst_norvanetwork_core.moc"
