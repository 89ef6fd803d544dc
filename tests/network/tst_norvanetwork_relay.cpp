/*
 * Sends relay triggers through a NorvaNetwork against two simulated devices and checks the bytes
 * sent, who receives them, and that an unusable address sends nothing. One simulator and one rig
 * are started for the whole run and shared by the tests, so checks on the simulator compare
 * against counts taken just before the trigger. Each test acts through trigger(), which runs the
 * slot in the rig's worker. Results are then read from a plain UDP socket, the simulator's
 * counters and event log, or a signal spy.
 */
#include "networkrig.h"

#include "common/devicesimprocess.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QSignalSpy>
#include <QUdpSocket>
#include <QtTest>

// The relay test of the option dialogs: one trigger-relay datagram to the device's own address.
class tst_norvanetwork_relay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void datagramBytes_data();
    void datagramBytes();
    void reachesOnlyTheAddressedDevice_data();
    void reachesOnlyTheAddressedDevice();
    void noAddressSendsNothing_data();
    void noAddressSendsNothing();

private:
    bool trigger(unsigned short id, const QString& ip, uint32_t relay);
    QStringList relayEvents(int device);

    // Declared before the rig, so it is destroyed after it.
    DeviceSimProcess m_sim;
    NetworkRig m_rig;
    // Indexed like the simulator's devices: entry 0 belongs to id 112, entry 1 to id 113.
    QStringList m_addresses;
};

void tst_norvanetwork_relay::initTestCase()
{
    DeviceSimProcess::Options o;
    const int ids[] = {112, 113};
    for (int i = 0; i < 2; ++i) {
        m_addresses << DeviceSimProcess::newAddress();
        o.devices << DeviceSimProcess::device(QStringLiteral("8107"), ids[i], m_addresses.last(),
                                              {QStringLiteral("mac=02:00:00:00:21:0%1").arg(i)});
    }
    QVERIFY2(m_sim.start(o), qPrintable(m_sim.errorString()));
    QString error;
    // The rig's options are built from the simulator, so the simulator has to be running first.
    QVERIFY2(m_rig.start(NetworkRig::loopbackOptions(m_sim, 0.2), &error), qPrintable(error));
}

void tst_norvanetwork_relay::cleanupTestCase()
{
    m_rig.stop();
}

bool tst_norvanetwork_relay::trigger(unsigned short id, const QString& ip, uint32_t relay)
{
    // The lambda holds copies of the pointer and the arguments, so it does not depend on this
    // function's locals when the worker runs it.
    NorvaNetwork* net = m_rig.net;
    return m_rig.runInWorker([net, id, ip, relay]() { net->OnTrigRemoteRelay(id, ip, relay); }, 10000);
}

// Returns the device's relay lines in file order, without their first nine characters. A file that
// cannot be opened gives an empty list, the same as a device with no relay events.
QStringList tst_norvanetwork_relay::relayEvents(int device)
{
    m_sim.dump();
    QFile f(QDir(m_sim.deviceFolder(device)).filePath(QStringLiteral("events.txt")));
    QStringList out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        // Shorter lines, such as the empty piece after a final newline, become empty here and do
        // not match.
        if (line.mid(9).startsWith(QLatin1String("relay ")))
            out << line.mid(9);
    }
    return out;
}

void tst_norvanetwork_relay::datagramBytes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<uint>("relay");
    QTest::addColumn<QByteArray>("expected");
    // "CO", source 0, destination, code 6, param1 the relay, param2 0, CRC-16/XMODEM low byte first.
    QTest::newRow("112 relay 1") << 112 << 1u << QByteArray::fromHex("434f000070000600010000000000000062a1");
    QTest::newRow("112 relay 2") << 112 << 2u << QByteArray::fromHex("434f00007000060002000000000000001769");
    QTest::newRow("113 relay 1") << 113 << 1u << QByteArray::fromHex("434f000071000600010000000000000017a2");
}

void tst_norvanetwork_relay::datagramBytes()
{
    QFETCH(int, id);
    QFETCH(uint, relay);
    QFETCH(QByteArray, expected);
    // A bare peer at an address of its own, on the port the devices listen on.
    const QString peerAddress = DeviceSimProcess::newAddress();
    QUdpSocket peer;
    // Bound before the trigger, because a UDP datagram sent to a port nobody holds is lost. The
    // trigger takes no port, so the peer has to use the devices' port.
    QVERIFY(peer.bind(QHostAddress(peerAddress), m_sim.port()));
    QVERIFY(trigger(quint16(id), peerAddress, relay));
    QVERIFY(peer.waitForReadyRead(5000));
    // Sized from the waiting datagram, since readDatagram drops whatever does not fit the buffer.
    QByteArray datagram(int(peer.pendingDatagramSize()), '\0');
    peer.readDatagram(datagram.data(), datagram.size());
    QCOMPARE(datagram.toHex(), expected.toHex());
    // One datagram, no retry: the device answers nothing.
    QVERIFY(!peer.waitForReadyRead(300));
}

void tst_norvanetwork_relay::reachesOnlyTheAddressedDevice_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<uint>("relay");
    QTest::newRow("first panel, relay 2") << 0 << 2u;
    QTest::newRow("second panel, relay 1") << 1 << 1u;
}

void tst_norvanetwork_relay::reachesOnlyTheAddressedDevice()
{
    QFETCH(int, device);
    QFETCH(uint, relay);
    QVERIFY(m_rig.clearBetweenTests(m_sim, 2));
    // Swaps the two indexes: 0 gives 1 and 1 gives 0.
    const int other = 1 - device;
    const int before = NetworkRig::receivedCount(m_sim, device, 6);
    const int otherBefore = NetworkRig::receivedCount(m_sim, other, 6);
    // Its length marks where the new events begin: with two old lines, mid(2) below leaves just
    // what this trigger added.
    const QStringList eventsBefore = relayEvents(device);
    const unsigned short id = device == 0 ? 112 : 113;
    QVERIFY(trigger(id, m_addresses[device], relay));
    // UDP gives the sender no receipt, so the count is polled. The event log and the other device
    // are examined after the arrival has been seen.
    QTRY_COMPARE_WITH_TIMEOUT(NetworkRig::receivedCount(m_sim, device, 6), before + 1, 5000);
    QCOMPARE(relayEvents(device).mid(eventsBefore.size()), QStringList{QStringLiteral("relay %1 triggered").arg(relay)});
    QCOMPARE(NetworkRig::receivedCount(m_sim, other, 6), otherBefore);
}

void tst_norvanetwork_relay::noAddressSendsNothing_data()
{
    QTest::addColumn<QString>("ip");
    QTest::newRow("device not in the list") << QStringLiteral("0.0.0.0");
    QTest::newRow("empty") << QString();
    QTest::newRow("not an address") << QStringLiteral("door panel");
}

void tst_norvanetwork_relay::noAddressSendsNothing()
{
    QFETCH(QString, ip);
    // Watches the signal rather than the wire, and has to exist before the trigger, as earlier
    // emissions are not recorded.
    QSignalSpy sent(m_rig.net, &NorvaNetwork::SendCommand);
    QVERIFY(trigger(112, ip, 1));
    QCOMPARE(sent.count(), 0);
}

QTEST_MAIN(tst_norvanetwork_relay)
#include "tst_norvanetwork_relay.moc"
