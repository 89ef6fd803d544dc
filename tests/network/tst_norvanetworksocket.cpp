#include "common/debuglogcapture.h"
#include "common/devicesimprocess.h"
#include "common/genlib_address.h"
#include "common/queuedsignalspy.h"
#include "common/testenv.h"
#include "common/udpflood.h"
#include "network/command.h"
#include "network/norvanetworksocket.h"
#include "registry/norvadevices.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QThread>
#include <QUdpSocket>
#include <QWaitCondition>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <set>
#include <thread>

// The UDP transport against the device simulator on loopback addresses, the hub standing in for the
// LAN broadcast: answers matched and waiters woken, foreign senders and bad datagrams dropped, the
// shared frames written only under the shared mutex.
class tst_norvanetworksocket : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void failedBindIsReported();
    void discoveryAnswersFillTheDeviceList();
    void answerIsMatchedAndWakesTheWaiter_data() { waitKinds(); }
    void answerIsMatchedAndWakesTheWaiter();
    void answerBeforeTheWaitIsNotLost_data() { waitKinds(); }
    void answerBeforeTheWaitIsNotLost();
    void sharedFrameIsWrittenUnderTheMutex();
    void awaitedAnswerIsKeptUntilTheNextSend_data() { waitKinds(); }
    void awaitedAnswerIsKeptUntilTheNextSend();
    void answerFromAnotherAddressIsDropped_data() { waitKinds(); }
    void answerFromAnotherAddressIsDropped();
    void waiterReadingTheSocketLosesNoDatagram();
    void clientRestartTakesTheReadingFromAWaiter();
    void interruptEndsAWaitThatReads();
    void ipAndDescriptionAnswersUpdateTheList();
    void deviceEventsOnlyFromTheirDevice();
    void badDatagramsAreDropped_data();
    void badDatagramsAreDropped();
    void ownAndForeignPortDatagramsAreDropped();
    void discoveryAnswerFromAnotherNetworkIsDropped();
    void discoveryAnswersOnlyWhileADiscoveryCollects();
    void keepAliveLeavesTheRequestAlone();
    void receptionCanBeSwitchedOff();
    void switchingReceptionLosesNoDatagram();
    void unknownDestinationSendsNothing();
    void floodDoesNotHoldAWait_data();
    void floodDoesNotHoldAWait();
    void debugLinesDuringAFloodAreBounded();
    void frameJudgedBeforeASendIsNotItsAnswer();

private:
    void send(const QByteArray& frame, const QString& destination, unsigned short awaited);
    // Rows: the waiter woken by the transport's thread, or reading the socket itself.
    void waitKinds();
    bool waitFor(unsigned short code, unsigned long ms = 2000);
    Command receivedCopy();
    void setConfigurationAddresses();
    QString raw(int device, const QByteArray& datagram);

    DeviceSimProcess m_sim;
    QString m_pc;
    QStringList m_addresses;
    NorvaDevices m_devices;
    Command m_received;
    Command m_lastSent;
    QMutex m_mutex;
    QWaitCondition m_wait;
    NorvaNetworkSocket* m_transport = nullptr;
};

namespace {
QByteArray frame(unsigned short source, unsigned short code, uint32_t p1 = 0, uint32_t p2 = 0,
                 unsigned short destination = 0)
{
    Command c;
    c.SetSourceDeviceID(source);
    c.SetDestinationDeviceID(destination);
    c.SetCommandCode(code);
    c.SetParam1(p1);
    c.SetParam2(p2);
    return c.ToByteArray();
}

QByteArray request(unsigned short id, unsigned short code, uint32_t p1 = 0, uint32_t p2 = 0)
{
    Command c;
    c.Build_Generic(id, code);
    c.SetParam1(p1);
    c.SetParam2(p2);
    return c.ToByteArray();
}
} // namespace

void tst_norvanetworksocket::initTestCase()
{
    qRegisterMetaType<uint32_t>("uint32_t");
    m_pc = DeviceSimProcess::newAddress();
    for (int i = 0; i < 3; ++i)
        m_addresses << DeviceSimProcess::newAddress();
    DeviceSimProcess::Options o;
    o.devices << DeviceSimProcess::device(
                     QStringLiteral("8107"), 100, m_addresses[0],
                     {QStringLiteral("desc=Cancello \u00e9st"), QStringLiteral("mac=02:00:00:00:01:00")})
              << DeviceSimProcess::device(QStringLiteral("8113"), 101, m_addresses[1])
              << DeviceSimProcess::device(QStringLiteral("8127"), 65535, m_addresses[2]);
    QVERIFY2(m_sim.start(o), qPrintable(m_sim.errorString()));

    m_transport = new NorvaNetworkSocket(&m_devices, &m_received, &m_lastSent, &m_mutex, &m_wait);
    m_transport->setDevicePort(m_sim.port());
    m_transport->setBroadcastTarget(m_sim.hub());
    bool bound = false;
    QMetaObject::invokeMethod(
        m_transport, [&]() { bound = m_transport->OnStartClient(m_pc, 0); }, Qt::BlockingQueuedConnection);
    QVERIFY(bound);
    QVERIFY(m_transport->isClientBound());
}

void tst_norvanetworksocket::cleanupTestCase()
{
    m_transport->stopThread();
    delete m_transport;
}

void tst_norvanetworksocket::init()
{
    for (int i = 0; i < 3; ++i)
        QVERIFY(!m_sim.command(QStringLiteral("clearfaults %1").arg(i)).isEmpty());
}

void tst_norvanetworksocket::send(const QByteArray& bytes, const QString& destination, unsigned short awaited)
{
    QMetaObject::invokeMethod(
        m_transport, [&]() { m_transport->OnSendCommand(bytes, destination, awaited); },
        Qt::BlockingQueuedConnection);
}

void tst_norvanetworksocket::waitKinds()
{
    QTest::addColumn<bool>("waiterReads");
    QTest::newRow("woken by the transport") << false;
    QTest::newRow("waiter reads the socket") << true;
}

bool tst_norvanetworksocket::waitFor(unsigned short code, unsigned long ms)
{
    // Tests without rows: woken by the transport.
    const bool waiterReads = qstrcmp(QTest::currentDataTag(), "waiter reads the socket") == 0;
    if (waiterReads)
        return m_transport->waitForAnswer(code, QDeadlineTimer{qint64(ms)}, nullptr);
    return NorvaNetworkSocket::waitForAwaitedAnswer(&m_mutex, &m_wait, &m_received, code, ms);
}

Command tst_norvanetworksocket::receivedCopy()
{
    QMutexLocker lock(&m_mutex);
    return m_received;
}

void tst_norvanetworksocket::setConfigurationAddresses()
{
    QMutexLocker lock(m_devices.GetMutex());
    for (auto it = m_devices.GetDeviceList()->begin(); it != m_devices.GetDeviceList()->end(); ++it)
        m_devices.SetDeviceConfigurationIpAddress(it->MacAddress, it->IpAddress);
}

QString tst_norvanetworksocket::raw(int device, const QByteArray& datagram)
{
    return m_sim.command(QStringLiteral("raw %1 %2 %3 %4")
                             .arg(device)
                             .arg(QString::fromLatin1(datagram.toHex()), m_pc)
                             .arg(m_transport->boundPort()));
}

void tst_norvanetworksocket::failedBindIsReported()
{
    NorvaDevices devices;
    Command received;
    Command sent;
    QMutex mutex;
    QWaitCondition wait;
    NorvaNetworkSocket other(&devices, &received, &sent, &mutex, &wait);
    QSignalSpy failed(&other, &NorvaNetworkSocket::ClientBindFailed);
    for (const QString& address : {QStringLiteral("192.0.2.1"), QStringLiteral("not-an-address")}) {
        bool bound = true;
        QMetaObject::invokeMethod(
            &other, [&]() { bound = other.OnStartClient(address, 0); }, Qt::BlockingQueuedConnection);
        QVERIFY(!bound);
        QVERIFY(!other.isClientBound());
    }
    QCOMPARE(failed.count(), 2);
    QCOMPARE(failed.first().at(0).toString(), QStringLiteral("192.0.2.1"));
    // Stopping twice, and stopping a client that never ran, changes nothing.
    QMetaObject::invokeMethod(&other, &NorvaNetworkSocket::OnStopClient, Qt::BlockingQueuedConnection);
    other.stopThread();
}

void tst_norvanetworksocket::discoveryAnswersFillTheDeviceList()
{
    m_devices.ClearDeviceList();
    Command discover;
    discover.Build_Discover(0xFFFF);
    send(discover.ToByteArray(), QStringLiteral("255.255.255.255"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_devices.GetDeviceCounter(), 3u, 5000);
    const NorvaDevice panel = m_devices.GetDeviceInfo(QStringLiteral("02:00:00:00:01:00"));
    QCOMPARE(panel.DeviceID, quint16(100));
    QCOMPARE(panel.TypeOfDevice, quint8(0xBB));
    QCOMPARE(panel.IpAddress_Str, m_addresses[0]);
    QCOMPARE(m_devices.GetDeviceType(101), quint8(0xAA));
    QVERIFY(m_devices.CheckIfAtLeastOneDeviceIsNotInitialized());
    // The last answer is in the received frame too.
    QCOMPARE(receivedCopy().GetCommandCode(), quint16(501));
    setConfigurationAddresses();
}

void tst_norvanetworksocket::answerIsMatchedAndWakesTheWaiter()
{
    send(request(100, 527), m_addresses[0], 528);
    QElapsedTimer t;
    t.start();
    QVERIFY(waitFor(528, 3000));
    QVERIFY(t.elapsed() < 2500);
    const Command answer = receivedCopy();
    QCOMPARE(answer.GetSourceDeviceID(), quint16(100));
    QCOMPARE(answer.GetParam1(), 16u);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(m_lastSent.Header()), 18), request(100, 527));

    // A settings-image block: the payload arrives with the frame.
    send(request(101, 576, 48, 3), m_addresses[1], 576);
    QVERIFY(waitFor(576));
    const Command block = receivedCopy();
    QCOMPARE(block.PayloadLength(), 5u);
    QCOMPARE(block.PayloadBytes().left(3).toHex(), QByteArray("000302"));
}

void tst_norvanetworksocket::answerBeforeTheWaitIsNotLost()
{
    send(request(100, 527), m_addresses[0], 528);
    QThread::msleep(400); // the answer and its wake come before anybody waits
    QElapsedTimer t;
    t.start();
    QVERIFY(waitFor(528, 3000));
    QVERIFY2(t.elapsed() < 200, "the answer that came first was not found at once");
}

void tst_norvanetworksocket::sharedFrameIsWrittenUnderTheMutex()
{
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 delay:527:150")).isEmpty());
    send(request(100, 527), m_addresses[0], 528);
    {
        QMutexLocker lock(&m_mutex);
        QThread::msleep(400); // the answer has arrived: the transport must wait for the mutex
        QCOMPARE(m_received.GetCommandCode(), quint16(0));
        QCOMPARE(m_received.ToByteArray(), QByteArray(18, '\0'));
    }
    QVERIFY(waitFor(528, 3000));
}

void tst_norvanetworksocket::awaitedAnswerIsKeptUntilTheNextSend()
{
    send(request(100, 527), m_addresses[0], 528);
    QVERIFY(waitFor(528));
    // Another frame from the same device while nobody has yet read the answer.
    QVERIFY(!raw(0, frame(100, 550)).isEmpty());
    QThread::msleep(300);
    QCOMPARE(receivedCopy().GetCommandCode(), quint16(528));
    // The next request starts afresh.
    send(request(100, 505), m_addresses[0], 506);
    QVERIFY(waitFor(506));
}

void tst_norvanetworksocket::answerFromAnotherAddressIsDropped()
{
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 silent")).isEmpty());
    send(request(100, 527), m_addresses[0], 528);
    // Device 1 answers in device 0's name: not the address the request went to.
    QVERIFY(!raw(1, frame(100, 528, 16)).isEmpty());
    QVERIFY(!waitFor(528, 800));
    QCOMPARE(receivedCopy().GetCommandCode(), quint16(0));
    // The same frame from the addressed device is taken.
    QVERIFY(!raw(0, frame(100, 528, 16)).isEmpty());
    QVERIFY(waitFor(528, 2000));
}

void tst_norvanetworksocket::ipAndDescriptionAnswersUpdateTheList()
{
    QVERIFY(!m_sim.command(QStringLiteral("set 0 imageip 10.1.2.3")).isEmpty());
    send(request(100, 505), m_addresses[0], 506);
    QVERIFY(waitFor(506));
    QCOMPARE(m_devices.GetDeviceIpAddress_String(100), QStringLiteral("10.1.2.3"));
    for (unsigned short code = 529; code <= 532; ++code) {
        send(request(100, code), m_addresses[0], static_cast<unsigned short>(code + 8));
        QVERIFY(waitFor(static_cast<unsigned short>(code + 8)));
    }
    QCOMPARE(m_devices.GetDeviceParameter_DeviceDescription_Str(100), QStringLiteral("Cancello \u00e9st"));
}

void tst_norvanetworksocket::deviceEventsOnlyFromTheirDevice()
{
    // Emitted in the transport's thread.
    QueuedSignalSpy pressed(m_transport, &NorvaNetworkSocket::ViewDevicePropertiesWindow);
    QueuedSignalSpy tag(m_transport, &NorvaNetworkSocket::NewRfidTagDetected);
    QVERIFY(!raw(0, frame(100, 580, 0x00010003)).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(pressed.count(), 1, 3000);
    QCOMPARE(pressed.first().at(0).value<unsigned short>(), quint16(100));
    QCOMPARE(pressed.first().at(1).value<unsigned short>(), quint16(3));
    QVERIFY(!raw(0, frame(100, 591, 0xA1B2C3D4)).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(tag.count(), 1, 3000);
    QCOMPARE(tag.first().at(0).value<uint32_t>(), 0xA1B2C3D4u);

    // Device 1 pretending to be device 100, and an ID that no listed device has.
    QVERIFY(!raw(1, frame(100, 580, 1)).isEmpty());
    QVERIFY(!raw(1, frame(555, 591, 1)).isEmpty());
    QTest::qWait(600);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(tag.count(), 1);
}

void tst_norvanetworksocket::badDatagramsAreDropped_data()
{
    QTest::addColumn<QByteArray>("datagram");
    const QByteArray good = frame(100, 528, 16);
    QByteArray badCrc = good;
    badCrc[16] = char(badCrc[16] ^ 0x01);
    QByteArray badMagic = good;
    badMagic[0] = 'X';
    QTest::newRow("17 bytes") << good.left(17);
    QTest::newRow("bad CRC") << badCrc;
    QTest::newRow("bad magic") << badMagic;
    QTest::newRow("too long") << good + QByteArray(2049, 'p');
    QTest::newRow("empty") << QByteArray();
}

void tst_norvanetworksocket::badDatagramsAreDropped()
{
    QFETCH(QByteArray, datagram);
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 silent")).isEmpty());
    send(request(100, 527), m_addresses[0], 528);
    if (!datagram.isEmpty())
        QVERIFY(!raw(0, datagram).isEmpty());
    QVERIFY(!waitFor(528, 600));
    QCOMPARE(receivedCopy().ToByteArray(), QByteArray(18, '\0'));
}

void tst_norvanetworksocket::ownAndForeignPortDatagramsAreDropped()
{
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 silent")).isEmpty());
    send(request(100, 527), m_addresses[0], 528);
    // From the addressed device's address, but another port.
    QUdpSocket otherPort;
    QVERIFY(otherPort.bind(QHostAddress(m_addresses[0]), 0));
    otherPort.writeDatagram(frame(100, 528, 16), QHostAddress(m_pc), m_transport->boundPort());
    // From the PC's own address (its own broadcast coming back), on the device port.
    QUdpSocket own;
    QVERIFY(own.bind(QHostAddress(m_pc), m_sim.port()));
    own.writeDatagram(frame(100, 528, 16), QHostAddress(m_pc), m_transport->boundPort());
    QVERIFY(!waitFor(528, 600));
}

void tst_norvanetworksocket::discoveryAnswerFromAnotherNetworkIsDropped()
{
    // The card's network as a /24: the simulated devices share the PC's 127.x.y.0/24.
    m_transport->setCardNetworkOverride(24, 0);
    bool bound = false;
    QMetaObject::invokeMethod(
        m_transport, [&]() { bound = m_transport->OnStartClient(m_pc, 0); }, Qt::BlockingQueuedConnection);
    QVERIFY(bound);
    // A discovery that no device answers (no device has this ID) opens the collection.
    Command discover;
    discover.Build_Discover(0x7777);
    send(discover.ToByteArray(), QStringLiteral("255.255.255.255"), 0);
    const uint32_t before = m_devices.GetDeviceCounter();
    QUdpSocket foreign;
    QVERIFY(foreign.bind(QHostAddress(QStringLiteral("127.254.77.1")), m_sim.port()));
    QByteArray answer = frame(7, 501);
    Command c;
    c.FromByteArray(answer);
    for (int i = 0; i < 6; ++i)
        c.SetCommandArraySingleByte(static_cast<unsigned char>(8 + i), static_cast<unsigned char>(0x10 + i));
    foreign.writeDatagram(c.ToByteArray(), QHostAddress(m_pc), m_transport->boundPort());
    QThread::msleep(400);
    QCOMPARE(m_devices.GetDeviceCounter(), before);
    // The same answer from a device of the card's network is taken.
    QVERIFY(!raw(2, c.ToByteArray()).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(m_devices.GetDeviceCounter(), before + 1, 3000);
    m_transport->setCardNetworkOverride(-1, 0);
}

void tst_norvanetworksocket::discoveryAnswersOnlyWhileADiscoveryCollects()
{
    // A 501 of MAC 02:00:00:00:01:00 with ID 900, type 0xCC: header bytes 8-13 the MAC, byte 14 the type.
    auto answer = [](const QByteArray& mac, unsigned short id) {
        Command c;
        c.FromByteArray(frame(id, 501));
        for (int i = 0; i < 6; ++i)
            c.SetCommandArraySingleByte(static_cast<unsigned char>(8 + i),
                                        static_cast<unsigned char>(mac.at(i)));
        c.SetCommandArraySingleByte(14, 0xCC);
        return c.ToByteArray();
    };
    const QByteArray listedMac = QByteArray::fromHex("020000000100");
    const QString listed = QStringLiteral("02:00:00:00:01:00");
    // The panel as a discovery leaves it: reached at its configuration address, its model and image known.
    m_devices.SetDeviceParameter_DeviceModel(listed, 16);
    m_devices.SetDeviceParameter_DeviceEepromMap(listed, QByteArray(32768, '\x21'));
    const NorvaDevice before = m_devices.GetDeviceInfo(listed);
    QCOMPARE(before.EepromMap.size(), 32768);
    const uint32_t count = m_devices.GetDeviceCounter();

    // Outside a discovery (the last request was another one), a 501 changes nothing.
    send(request(100, 527), m_addresses[0], 528);
    QVERIFY(waitFor(528));
    QVERIFY(!raw(1, answer(listedMac, 900)).isEmpty());
    QVERIFY(!raw(1, answer(QByteArray::fromHex("0200000001AA"), 901)).isEmpty());
    QThread::msleep(400);
    QCOMPARE(m_devices.GetDeviceCounter(), count);
    NorvaDevice after = m_devices.GetDeviceInfo(listed);
    QCOMPARE(after.DeviceID, quint16(100));
    QCOMPARE(after.ModelID, quint16(16));
    QCOMPARE(after.EepromMap, before.EepromMap);
    QCOMPARE(after.ConfigurationIpAddress_Str, before.ConfigurationIpAddress_Str);
    QCOMPARE(m_devices.GetDeviceInfo(QStringLiteral("02:00:00:00:01:AA")).MacAddress_Str, QString());

    // While a discovery collects, a new device is listed, and a listed one keeps what it learned.
    Command discover;
    discover.Build_Discover(0x7777); // answered by no device
    send(discover.ToByteArray(), QStringLiteral("255.255.255.255"), 0);
    QVERIFY(!raw(1, answer(listedMac, 900)).isEmpty());
    QVERIFY(!raw(1, answer(QByteArray::fromHex("0200000001AA"), 901)).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(m_devices.GetDeviceCounter(), count + 1, 3000);
    QCOMPARE(m_devices.GetDeviceInfo(QStringLiteral("02:00:00:00:01:AA")).DeviceID, quint16(901));
    after = m_devices.GetDeviceInfo(listed);
    QCOMPARE(after.DeviceID, quint16(100));
    QCOMPARE(after.EepromMap, before.EepromMap);

    // The next request ends the collection.
    send(request(100, 527), m_addresses[0], 528);
    QVERIFY(waitFor(528));
    QVERIFY(!raw(1, answer(QByteArray::fromHex("0200000001AB"), 902)).isEmpty());
    QThread::msleep(400);
    QCOMPARE(m_devices.GetDeviceCounter(), count + 1);
}

void tst_norvanetworksocket::keepAliveLeavesTheRequestAlone()
{
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 delay:576:400")).isEmpty());
    const QByteArray block = request(100, 576, 1024, 1024);
    send(block, m_addresses[0], 576);
    Command keepAlive;
    keepAlive.Build_Generic(0xFFFF, 584);
    send(keepAlive.ToByteArray(), QStringLiteral("255.255.255.255"), 0);
    {
        QMutexLocker lock(&m_mutex);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(m_lastSent.Header()), 18), block);
    }
    QVERIFY(waitFor(576, 3000));
    QCOMPARE(receivedCopy().PayloadLength(), 1026u);
    QTRY_VERIFY_WITH_TIMEOUT(m_sim.command(QStringLiteral("counts 0")).contains(QLatin1String("584=")), 3000);
}

void tst_norvanetworksocket::receptionCanBeSwitchedOff()
{
    QMetaObject::invokeMethod(m_transport, &NorvaNetworkSocket::OnDisableDataReceivedSlot,
                              Qt::BlockingQueuedConnection);
    send(request(100, 527), m_addresses[0], 528);
    bool available = false;
    for (int i = 0; i < 40 && !available; ++i) {
        QThread::msleep(50);
        QMetaObject::invokeMethod(
            m_transport, [&]() { available = m_transport->OnSocketDataAvailable(); },
            Qt::BlockingQueuedConnection);
    }
    QVERIFY(available);
    QCOMPARE(receivedCopy().GetCommandCode(), quint16(0));

    unsigned char buffer[64];
    std::memset(buffer, 0xEE, sizeof(buffer));
    int length = 10; // a buffer smaller than the datagram: cut, nothing written past it
    QMetaObject::invokeMethod(
        m_transport, [&]() { m_transport->OnGetSocketAvailableData(buffer, &length); },
        Qt::BlockingQueuedConnection);
    QCOMPARE(length, 10);
    QCOMPARE(buffer[10], static_cast<unsigned char>(0xEE));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(buffer), 2), QByteArray("CO"));

    send(request(100, 527), m_addresses[0], 528);
    QThread::msleep(300);
    length = int(sizeof(buffer));
    QMetaObject::invokeMethod(
        m_transport, [&]() { m_transport->OnGetSocketAvailableData(buffer, &length); },
        Qt::BlockingQueuedConnection);
    QCOMPARE(length, 18);
    Command got;
    QVERIFY(got.FromBuffer(buffer, length));
    QCOMPARE(got.GetCommandCode(), quint16(528));

    // Switched on again, a datagram that waited is taken.
    send(request(100, 527), m_addresses[0], 528);
    QThread::msleep(300);
    QMetaObject::invokeMethod(m_transport, &NorvaNetworkSocket::OnEnableDataReceivedSlot,
                              Qt::BlockingQueuedConnection);
    QVERIFY(waitFor(528, 2000));
}

void tst_norvanetworksocket::switchingReceptionLosesNoDatagram()
{
    // Reception goes off and on again as around a direct read of the socket (the QSPI read), while
    // the device sends tag frames (591, the tag in param 1): each one is either read directly
    // while reception is off or handled while it is on; none is thrown away, none stalls the rest.
    constexpr uint32_t Frames = 2000;
    QueuedSignalSpy tag(m_transport, &NorvaNetworkSocket::NewRfidTagDetected);
    std::atomic<bool> sending{true};
    std::set<uint32_t> readDirectly;
    int cycles = 0;
    std::thread switcher([&] {
        unsigned char buffer[Command::MaxDatagramSize];
        while (sending.load()) {
            QMetaObject::invokeMethod(m_transport, &NorvaNetworkSocket::OnDisableDataReceivedSlot,
                                      Qt::BlockingQueuedConnection);
            for (;;) {
                int length = int(sizeof(buffer));
                QMetaObject::invokeMethod(
                    m_transport, [&]() { m_transport->OnGetSocketAvailableData(buffer, &length); },
                    Qt::BlockingQueuedConnection);
                if (length == 0)
                    break;
                Command got;
                if (got.FromBuffer(buffer, length) && got.GetCommandCode() == 591)
                    readDirectly.insert(got.GetParam1());
            }
            QMetaObject::invokeMethod(m_transport, &NorvaNetworkSocket::OnEnableDataReceivedSlot,
                                      Qt::BlockingQueuedConnection);
            ++cycles;
        }
    });
    bool sent = true;
    for (uint32_t n = 1; n <= Frames && sent; ++n)
        sent = !raw(0, frame(100, 591, n)).isEmpty();
    sending = false;
    switcher.join();
    QVERIFY(sent);
    QVERIFY(cycles > 0);
    const auto all = [&]() {
        std::set<uint32_t> seen = readDirectly;
        for (int i = 0; i < tag.count(); ++i)
            seen.insert(tag.at(i).at(0).value<uint32_t>());
        return seen;
    };
    QTRY_COMPARE_WITH_TIMEOUT(all().size(), size_t(Frames), 5000);
    QCOMPARE(size_t(tag.count()) + readDirectly.size(), size_t(Frames)); // none twice
    QCOMPARE(*all().rbegin(), Frames);
}

void tst_norvanetworksocket::waiterReadingTheSocketLosesNoDatagram()
{
    // Requests whose waiter reads the socket itself, one after the other, while the device keeps
    // sending tag frames (591): each frame is handled once, by a waiter or by the transport's thread,
    // every request's answer ends its wait, and once the waits are over the transport's thread takes
    // the datagrams again.
    constexpr uint32_t Frames = 1000;
    QueuedSignalSpy tag(m_transport, &NorvaNetworkSocket::NewRfidTagDetected);
    std::atomic<bool> sending{true};
    std::atomic<int> requests{0};
    std::atomic<int> answered{0};
    const QByteArray ask = request(100, 527);
    const QString to = m_addresses[0];
    std::thread waiter([&] {
        while (sending.load()) {
            ++requests;
            m_transport->OnSendCommand(ask, to, 528); // from this thread, as the network manager sends
            if (m_transport->waitForAnswer(528, QDeadlineTimer{3000}, nullptr))
                ++answered;
        }
    });
    bool sent = true;
    for (uint32_t n = 1; n <= Frames && sent; ++n)
        sent = !raw(0, frame(100, 591, n)).isEmpty();
    sending = false;
    waiter.join();
    QVERIFY(sent);
    QVERIFY(requests.load() > 10);
    QCOMPARE(answered.load(), requests.load());
    const auto seen = [&]() {
        std::set<uint32_t> tags;
        for (int i = 0; i < tag.count(); ++i)
            tags.insert(tag.at(i).at(0).value<uint32_t>());
        return tags;
    };
    QTRY_COMPARE_WITH_TIMEOUT(seen().size(), size_t(Frames), 5000);
    QCOMPARE(tag.count(), int(Frames)); // none twice
    for (uint32_t n = Frames + 1; n <= Frames + 3; ++n) {
        QVERIFY(!raw(0, frame(100, 591, n)).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(tag.count(), int(n), 3000);
    }
}

void tst_norvanetworksocket::clientRestartTakesTheReadingFromAWaiter()
{
    // The client is started again (its socket closed and a new one bound) while a waiter reads the
    // old socket: the restart does not wait for the waiter's deadline, and the answer that then
    // comes to the new socket still ends the wait.
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 silent")).isEmpty());
    send(request(100, 527), m_addresses[0], 528);
    std::atomic<bool> done{false};
    std::atomic<bool> result{false};
    std::thread waiter([&] {
        result = m_transport->waitForAnswer(528, QDeadlineTimer{10000}, nullptr);
        done = true;
    });
    QThread::msleep(200);
    QElapsedTimer t;
    t.start();
    bool bound = false;
    QMetaObject::invokeMethod(
        m_transport, [&]() { bound = m_transport->OnStartClient(m_pc, 0); }, Qt::BlockingQueuedConnection);
    const qint64 restartMs = t.elapsed();
    QVERIFY(bound);
    QVERIFY2(restartMs < 3000, qPrintable(QStringLiteral("the restart took %1 ms").arg(restartMs)));
    QVERIFY(!done.load());
    QVERIFY(!raw(0, frame(100, 528, 16)).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(done.load(), 3000);
    waiter.join();
    QVERIFY(result.load());
    QCOMPARE(receivedCopy().GetParam1(), 16u);
}

void tst_norvanetworksocket::interruptEndsAWaitThatReads()
{
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 silent")).isEmpty());
    send(request(100, 527), m_addresses[0], 528);
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    std::atomic<bool> result{true};
    std::thread waiter([&] {
        result = m_transport->waitForAnswer(528, QDeadlineTimer{10000}, &stop);
        done = true;
    });
    QThread::msleep(200);
    QVERIFY(!done.load());
    stop = true;
    m_transport->interruptWaits();
    QTRY_VERIFY_WITH_TIMEOUT(done.load(), 2000);
    waiter.join();
    QVERIFY(!result.load());
}

void tst_norvanetworksocket::unknownDestinationSendsNothing()
{
    const QString before = m_sim.command(QStringLiteral("counts 0"));
    send(request(100, 527), QStringLiteral("0.0.0.0"), 528);
    send(QByteArray("XX") + request(100, 527).mid(2), m_addresses[0], 528);
    send(request(100, 527).left(17), m_addresses[0], 528);
    QVERIFY(!waitFor(528, 500));
    QCOMPARE(m_sim.command(QStringLiteral("counts 0")), before);
}

namespace {

// A transport of its own, bound to 127.0.0.1, for the floods: the shared one keeps its socket clean.
struct LocalTransport
{
    NorvaDevices devices;
    Command received;
    Command lastSent;
    QMutex mutex;
    QWaitCondition wait;
    NorvaNetworkSocket transport{&devices, &received, &lastSent, &mutex, &wait};

    ~LocalTransport() { transport.stopThread(); }
    bool start(quint16 devicePort)
    {
        transport.setDevicePort(devicePort);
        bool bound = false;
        QMetaObject::invokeMethod(
            &transport, [&]() { bound = transport.OnStartClient(QStringLiteral("127.0.0.1"), 0); },
            Qt::BlockingQueuedConnection);
        return bound;
    }
    Command receivedCopy()
    {
        QMutexLocker lock(&mutex);
        return received;
    }
};

} // namespace

void tst_norvanetworksocket::floodDoesNotHoldAWait_data()
{
    QTest::addColumn<QByteArray>("datagram");
    const QByteArray answer = frame(100, 528, 16);
    QByteArray badCrc = answer;
    badCrc[16] = char(badCrc[16] ^ 0x01);
    QTest::newRow("not frames") << QByteArray(18, 'x');
    QTest::newRow("the awaited answer from a stranger") << answer;
    QTest::newRow("bad CRC") << badCrc;
}

void tst_norvanetworksocket::floodDoesNotHoldAWait()
{
    // Another station floods the PC's port with datagrams from the device port, faster than they can
    // be read: a request's wait still ends at its deadline, and the transport's thread still runs what
    // is handed to it.
    QFETCH(QByteArray, datagram);
    LocalTransport local;
    QVERIFY(local.start(m_sim.port()));
    UdpFlood flood(DeviceSimProcess::newAddress(), m_sim.port(), QStringLiteral("127.0.0.1"),
                   local.transport.boundPort(), {datagram}, 8000);
    QVERIFY2(flood.start(), qPrintable(flood.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(flood.sent() > 20000, 3000);

    QVERIFY(!m_sim.command(QStringLiteral("fault 0 silent")).isEmpty());
    for (int i = 0; i < 5; ++i) {
        local.transport.OnSendCommand(request(100, 527), m_addresses[0], 528);
        QElapsedTimer t;
        t.start();
        const bool answered = local.transport.waitForAnswer(528, QDeadlineTimer{100}, nullptr);
        const qint64 ms = t.elapsed();
        QVERIFY(!answered);
        QVERIFY2(ms < 100 + 250, qPrintable(QStringLiteral("a 100 ms wait took %1 ms").arg(ms)));
        QVERIFY(flood.running());
        QThread::msleep(20); // the transport's thread reads meanwhile
    }

    // As the keep-alive's send or the client's restart would be.
    QElapsedTimer t;
    t.start();
    bool ran = false;
    QMetaObject::invokeMethod(
        &local.transport, [&]() { ran = true; }, Qt::BlockingQueuedConnection);
    QVERIFY(ran);
    QVERIFY2(t.elapsed() < 500,
             qPrintable(QStringLiteral("the transport's thread took %1 ms").arg(t.elapsed())));

    QVERIFY(flood.running());
    flood.stop();

    // A storm that can be read (a flood faster than the reader drops answers in the system): the
    // device's answer, among the storm's datagrams, ends the wait. Should one still be crowded out, the
    // request is sent again, as the request loop does.
    UdpFlood storm(DeviceSimProcess::newAddress(), m_sim.port(), QStringLiteral("127.0.0.1"),
                   local.transport.boundPort(), {datagram}, 8000, 1, 200);
    QVERIFY2(storm.start(), qPrintable(storm.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(storm.sent() > 1000, 3000);
    QVERIFY(!m_sim.command(QStringLiteral("clearfaults 0")).isEmpty());
    for (int i = 0; i < 5; ++i) {
        bool answered = false;
        for (int attempt = 0; attempt < 5 && !answered; ++attempt) {
            local.transport.OnSendCommand(request(100, 527), m_addresses[0], 528);
            answered = local.transport.waitForAnswer(528, QDeadlineTimer{500}, nullptr);
        }
        QVERIFY(answered);
        QCOMPARE(local.receivedCopy().GetSourceDeviceID(), quint16(100));
        QCOMPARE(local.receivedCopy().GetParam1(), 16u);
    }
    QVERIFY(storm.running());
}

void tst_norvanetworksocket::debugLinesDuringAFloodAreBounded()
{
    // Frames from a stranger and frames with a bad CRC, for 1.5 s: a few lines a second, then how many
    // drops were not shown, instead of one line per datagram.
    LocalTransport local;
    QVERIFY(local.start(m_sim.port()));
    QByteArray badCrc = frame(100, 528, 16);
    badCrc[16] = char(badCrc[16] ^ 0x01);
    // A request to a device that does not answer: the stranger's frames are not from it.
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 silent")).isEmpty());
    local.transport.OnSendCommand(request(100, 527), m_addresses[0], 528);
    DebugLogCapture log;
    {
        UdpFlood flood(DeviceSimProcess::newAddress(), m_sim.port(), QStringLiteral("127.0.0.1"),
                       local.transport.boundPort(), {frame(100, 528, 16), badCrc}, 5000);
        QVERIFY2(flood.start(), qPrintable(flood.errorString()));
        QThread::msleep(1500);
        QVERIFY(flood.running());
    }
    const QStringList lines = log.lines().filter(QStringLiteral("NorvaNetworkSocket:OnDataReceived"));
    QVERIFY2(lines.size() <= 20, qPrintable(QStringLiteral("%1 lines").arg(lines.size())));
    QVERIFY(lines.contains(QStringLiteral("NorvaNetworkSocket:OnDataReceived: CHECKSUM NOT VALID")));
    QVERIFY2(
        !lines
             .filter(QStringLiteral("NorvaNetworkSocket:OnDataReceived: frame 528 from an unexpected sender"))
             .isEmpty(),
        qPrintable(lines.join(QLatin1Char('\n'))));
    const QRegularExpression notShown(
        QStringLiteral("^NorvaNetworkSocket:OnDataReceived: [1-9][0-9]* dropped datagrams not shown$"));
    QVERIFY2(!lines.filter(notShown).isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
}

void tst_norvanetworksocket::frameJudgedBeforeASendIsNotItsAnswer()
{
    // After a broadcast, frames from any station of the card's network are taken; a stranger keeps
    // sending the answer code. The next request goes to one device: a frame the transport's thread
    // judged under the broadcast's rules while that request went out is not taken for its answer.
    LocalTransport local;
    local.transport.setBroadcastTarget(m_sim.hub());
    QVERIFY(local.start(m_sim.port()));
    QVERIFY(!m_sim.command(QStringLiteral("fault 0 silent")).isEmpty());
    UdpFlood flood(DeviceSimProcess::newAddress(), m_sim.port(), QStringLiteral("127.0.0.1"),
                   local.transport.boundPort(), {frame(100, 528, 16)}, 20000, 1, 20);
    QVERIFY2(flood.start(), qPrintable(flood.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(flood.sent() > 1000, 3000);
    Command discover;
    discover.Build_Discover(0x7777); // answered by no device
    int taken = 0;
    for (int i = 0; i < 300; ++i) {
        local.transport.OnSendCommand(discover.ToByteArray(), QStringLiteral("255.255.255.255"), 0);
        QThread::usleep(500);
        local.transport.OnSendCommand(request(100, 527), m_addresses[0], 528);
        if (NorvaNetworkSocket::waitForAwaitedAnswer(&local.mutex, &local.wait, &local.received, 528, 5))
            ++taken;
    }
    QVERIFY(flood.running());
    QCOMPARE(taken, 0);
}

QTEST_GUILESS_MAIN(tst_norvanetworksocket)
#include "tst_norvanetworksocket.moc"
