// The socket manager on real UDP over loopback: bind, receive filter, send pass, limits, stop and
// restart.
#include "sdk8129testqueues.h"

#include "common/queuedsignalspy.h"
#include "common/testenv.h"
#include "sdk8129protocol/sdk8129_socketmanager.h"
#include "sdk8129protocol/sdk8129incomingcmd.h"
#include "sdk8129protocol/sdk8129outgoingcmd.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtTest>

#include <memory>

namespace {
struct Bound
{
    std::unique_ptr<SDK8129_SocketManager> manager;
    QHostAddress address;
    quint16 port = 0;
};

// Succeeds only when the bind really happened: startListen accepted the call, bounded was counted
// exactly once, and IsBound agrees. A refusal by startListen returns false at once, without
// waiting. With port 0 the system picks the port, which tests then read from LocalPort.
bool listen(SDK8129_SocketManager& m, const QHostAddress& address, quint16 port = 0)
{
    // Connected before startListen, because the socket thread may emit before that call returns
    // and a later connection would miss the signal.
    QueuedSignalSpy bounded(&m, &SDK8129_SocketManager::bounded); // emitted in the socket thread
    QHostAddress a = address;
    if (!m.startListen(&a, port))
        return false;
    return waitUntil([&] { return bounded.count() == 1; }) && m.IsBound();
}

// The caller owns the result until a push succeeds. After a refused push it must still be disposed
// of.
SDK8129OutgoingCmd* outgoing(quint16 ts, const QHostAddress& to, quint16 port)
{
    return new SDK8129OutgoingCmd(new SDK8129Command(ts, '!', 49, nullptr), to, port);
}

// Takes commands until the first null, so an empty list is a normal result and callers poll
// through waitUntil. The commands popped belong to the caller, who hands them to disposeAll.
QList<SDK8129IncomingCmd*> popAll(SDK8129_SocketManager& m)
{
    QList<SDK8129IncomingCmd*> l;
    while (SDK8129IncomingCmd* c = m.PopIncomingCmd(10))
        l.append(c);
    return l;
}

// The pointers in the list dangle afterwards, so this comes after the last check that reads a
// command.
void disposeAll(const QList<SDK8129IncomingCmd*>& l)
{
    for (SDK8129IncomingCmd* c : l)
        SDK8129IncomingCmd::Dispose(c);
}
} // namespace

class TestSdk8129SocketManager : public QObject
{
    Q_OBJECT
private slots:
    void bindsAndRefusesSecondListen();
    void bindFailureThenGoodBind();
    void pushAndPopNeedABoundSocket();
    void receiveFilter();
    void datagramsQueuedInArrivalOrder();
    void pushedCommandsSentInOrder();
    void mappedSenderBecomesIpv4();
    void incomingQueueIsCapped();
    void outgoingQueueIsCapped();
    void stopWhenIdle();
    void quickRestart();
    void destroyedWithQueuedItems();
};

void TestSdk8129SocketManager::bindsAndRefusesSecondListen()
{
    SDK8129_SocketManager m;
    const QHostAddress a(TestEnv::uniqueLoopbackAddress());
    QVERIFY(listen(m, a));
    const quint16 port = m.LocalPort();
    QVERIFY(port != 0);
    // Another address with port 0 could be bound on its own, so the refusal comes from the manager
    // already listening. The unchanged port below shows that the first binding survived the
    // attempt.
    QHostAddress other(TestEnv::uniqueLoopbackAddress());
    QVERIFY(!m.startListen(&other, 0));
    QVERIFY(m.IsBound());
    QCOMPARE(m.LocalPort(), port);
    QVERIFY(m.stopListen());
    QVERIFY(!m.IsBound());
}

void TestSdk8129SocketManager::bindFailureThenGoodBind()
{
    SDK8129_SocketManager m;
    // Both are emitted in the socket thread: counted here, in the test's.
    QueuedSignalSpy bounded(&m, &SDK8129_SocketManager::bounded);
    // Declared before counter, so it outlives the connection whose lambda writes to it. The lambda
    // runs in the test's thread, so a plain int is enough.
    int finished = 0;
    QObject counter; // goes with this scope, and with it any count still queued
    connect(&m, &QThread::finished, &counter, [&finished] { ++finished; }, Qt::QueuedConnection);
    QHostAddress notLocal(QStringLiteral("192.0.2.1")); // documentation address: never ours
    // True here means only that the thread was started. The bind is tried in that thread, so its
    // failure shows up as finished without bounded.
    QVERIFY(m.startListen(&notLocal, 0));
    // The macro runs the event loop while it waits, which the queued lambda needs in order to be
    // called.
    QTRY_COMPARE_WITH_TIMEOUT(finished, 1, 10000);
    QCOMPARE(bounded.count(), 0);
    QVERIFY(!m.IsBound());
    QVERIFY(listen(m, QHostAddress(TestEnv::uniqueLoopbackAddress())));
}

void TestSdk8129SocketManager::pushAndPopNeedABoundSocket()
{
    SDK8129_SocketManager m;
    // One command serves for both refusals, before the first bind and after the stop, which works
    // only because a refused push leaves ownership with the caller.
    std::unique_ptr<SDK8129OutgoingCmd> before(outgoing(1, QHostAddress::LocalHost, 9));
    QVERIFY(!m.PushOutgoingCmd(before.get(), 10));
    QVERIFY(!m.PopIncomingCmd(10));
    QVERIFY(listen(m, QHostAddress(TestEnv::uniqueLoopbackAddress())));
    m.stopListen();
    QVERIFY(!m.PushOutgoingCmd(before.get(), 10));
    QVERIFY(!m.PopIncomingCmd(10));
    SDK8129OutgoingCmd::Dispose(before.release()); // still ours after both refusals
}

void TestSdk8129SocketManager::receiveFilter()
{
    SDK8129_SocketManager m;
    const QHostAddress a(TestEnv::uniqueLoopbackAddress());
    QVERIFY(listen(m, a));
    QUdpSocket peer;
    // An explicit bind gives the peer a known address and port to compare with those recorded in
    // the received command.
    QVERIFY(peer.bind(QHostAddress(TestEnv::uniqueLoopbackAddress()), 0));
    const QByteArray good = peerPacket('!', 49, 1, "x");
    QByteArray badCrc = good;
    badCrc[badCrc.size() - 1] = 0;
    // The first four are too short, at 0, 1, 7 and 9 bytes, against the 10 bytes of a packet
    // without payload. The last three keep the length and body of the good packet and change only
    // its first two bytes; the lowercase pair shows that case matters.
    const QList<QByteArray> dropped = {QByteArray(),
                                       QByteArray("C"),
                                       QByteArray("CM34567"),
                                       QByteArray("CM3456789").left(9),
                                       QByteArray("AU") + good.mid(2),
                                       QByteArray("VI") + good.mid(2),
                                       QByteArray("cm") + good.mid(2)};
    for (const QByteArray& d : dropped)
        peer.writeDatagram(d, a, m.LocalPort());
    peer.writeDatagram(badCrc, a, m.LocalPort());      // queued: the CRC is checked later
    peer.writeDatagram(good + "xx", a, m.LocalPort()); // queued: extra bytes are kept
    QList<SDK8129IncomingCmd*> got;
    // Each poll first adds what has arrived to got and then tests the size, so commands from
    // earlier polls are kept. The test is for at least two because one poll can bring more; the
    // exact count is checked after the extra wait, which gives a wrongly accepted datagram time to
    // show up.
    QVERIFY(waitUntil([&] { return (got += popAll(m), got.size() >= 2); }));
    QTest::qWait(50);
    got += popAll(m);
    QCOMPARE(got.size(), 2);
    QCOMPARE(*got.at(0)->datagram, badCrc);
    QCOMPARE(*got.at(1)->datagram, good + "xx");
    QCOMPARE(got.at(0)->address, peer.localAddress());
    QCOMPARE(got.at(0)->port, peer.localPort());
    QVERIFY(!got.at(0)->handled);
    disposeAll(got);
}

void TestSdk8129SocketManager::datagramsQueuedInArrivalOrder()
{
    SDK8129_SocketManager m;
    const QHostAddress a(TestEnv::uniqueLoopbackAddress());
    QVERIFY(listen(m, a));
    QUdpSocket peer;
    for (quint16 ts = 1; ts <= 3; ++ts)
        peer.writeDatagram(peerPacket('*', 150, ts), a, m.LocalPort());
    QList<SDK8129IncomingCmd*> got;
    QVERIFY(waitUntil([&] { return (got += popAll(m), got.size() >= 3); }));
    QCOMPARE(got.size(), 3);
    // Timestamps start at 1, so index 0 must hold 1 and index 2 must hold 3.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(int(got.at(i)->Timestamp()), i + 1);
    disposeAll(got);
}

void TestSdk8129SocketManager::pushedCommandsSentInOrder()
{
    SDK8129_SocketManager m;
    QVERIFY(listen(m, QHostAddress(TestEnv::uniqueLoopbackAddress())));
    QUdpSocket peer;
    const QHostAddress pa(TestEnv::uniqueLoopbackAddress());
    QVERIFY(peer.bind(pa, 0));
    // Nothing is disposed of here, since an accepted command belongs to the manager.
    for (quint16 ts = 1; ts <= 5; ++ts)
        QVERIFY(m.PushOutgoingCmd(outgoing(ts, pa, peer.localPort()), 100));
    QList<QByteArray> got;
    QVERIFY(waitUntil([&] {
        while (peer.hasPendingDatagrams())
            got.append(peer.receiveDatagram().data());
        return got.size() >= 5;
    }));
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(got.at(i).size(), 10);
        // Byte 3 carries the low byte of the timestamp, so index 4 must show 5. The uchar cast
        // keeps the byte from being read as a negative number.
        QCOMPARE(int(uchar(got.at(i).at(3))), i + 1);
    }
}

void TestSdk8129SocketManager::mappedSenderBecomesIpv4()
{
    SDK8129_SocketManager m;
    QVERIFY(listen(m, QHostAddress::Any)); // dual stack: IPv4 peers arrive as ::ffff:a.b.c.d
    QUdpSocket peer;
    const QHostAddress pa(TestEnv::uniqueLoopbackAddress());
    QVERIFY(peer.bind(pa, 0));
    // The peer is bound to pa but sends to localhost, which the manager also receives on because
    // it listens on any address. The sender it records must therefore be pa, as plain IPv4; a
    // mapped address passed through unchanged would report the IPv6 protocol.
    peer.writeDatagram(peerPacket('*', 150, 1), QHostAddress::LocalHost, m.LocalPort());
    QList<SDK8129IncomingCmd*> got;
    QVERIFY(waitUntil([&] { return (got += popAll(m), !got.isEmpty()); }));
    QCOMPARE(got.first()->address.protocol(), QAbstractSocket::IPv4Protocol);
    QCOMPARE(got.first()->address, pa);
    disposeAll(got);
}

void TestSdk8129SocketManager::incomingQueueIsCapped()
{
    SDK8129_SocketManager m;
    // The first limit is for incoming commands, the second for outgoing ones.
    m.SetQueueLimits(2, 100);
    const QHostAddress a(TestEnv::uniqueLoopbackAddress());
    QVERIFY(listen(m, a));
    QUdpSocket peer;
    for (quint16 ts = 1; ts <= 5; ++ts)
        peer.writeDatagram(peerPacket('*', 150, ts), a, m.LocalPort());
    // Nothing may be popped before this point: a pop would make room, and fewer datagrams would be
    // dropped. With five sent and a limit of two, 5 - 2 = 3 are dropped and the first two stay.
    QTRY_COMPARE_WITH_TIMEOUT(m.DroppedIncomingCount(), quint64(3), 10000);
    const QList<SDK8129IncomingCmd*> got = popAll(m);
    QCOMPARE(got.size(), 2);
    QCOMPARE(int(got.at(0)->Timestamp()), 1); // oldest kept
    QCOMPARE(int(got.at(1)->Timestamp()), 2);
    disposeAll(got);
}

void TestSdk8129SocketManager::outgoingQueueIsCapped()
{
    SDK8129_SocketManager m;
    m.SetQueueLimits(100, 1);
    QVERIFY(listen(m, QHostAddress(TestEnv::uniqueLoopbackAddress())));
    const QHostAddress sink(TestEnv::uniqueLoopbackAddress());
    int refused = 0;
    // The pushes race the send loop, which empties the queue meanwhile, so the number refused
    // varies from run to run. The test asks only for at least one refusal and for a counter that
    // matches its own.
    for (quint16 ts = 0; ts < 200; ++ts) {
        SDK8129OutgoingCmd* c = outgoing(ts, sink, 9);
        if (!m.PushOutgoingCmd(c, 10)) {
            SDK8129OutgoingCmd::Dispose(c);
            ++refused;
        }
    }
    QVERIFY(refused > 0);
    QCOMPARE(m.DroppedOutgoingCount(), quint64(refused));
}

void TestSdk8129SocketManager::stopWhenIdle()
{
    SDK8129_SocketManager m;
    // Stopping succeeds even though no thread was ever started, and doing it again changes
    // nothing.
    QVERIFY(m.stopListen());
    QVERIFY(m.stopListen());
}

void TestSdk8129SocketManager::quickRestart()
{
    SDK8129_SocketManager m;
    const QHostAddress a(TestEnv::uniqueLoopbackAddress());
    // A fixed port is reused in every round, so a socket still open from the round before would
    // make the next bind fail.
    const quint16 port = TestEnv::freeUdpPort(a.toString());
    QUdpSocket peer;
    const QHostAddress pa(TestEnv::uniqueLoopbackAddress());
    QVERIFY(peer.bind(pa, 0));
    for (int round = 0; round < 5; ++round) {
        QVERIFY(listen(m, a, port));
        QVERIFY(m.PushOutgoingCmd(outgoing(static_cast<quint16>(round), pa, peer.localPort()), 100));
        QTRY_VERIFY_WITH_TIMEOUT(peer.hasPendingDatagrams(), 10000); // a send loop runs after each start
        // Emptied in each round, so that the next round's wait cannot be satisfied by an old
        // datagram.
        while (peer.hasPendingDatagrams())
            peer.receiveDatagram();
        QVERIFY(m.stopListen());
        // Checked without waiting: stopListen returns only after the thread has ended.
        QVERIFY(!m.isRunning());
    }
}

void TestSdk8129SocketManager::destroyedWithQueuedItems()
{
    auto m = std::make_unique<SDK8129_SocketManager>();
    const QHostAddress a(TestEnv::uniqueLoopbackAddress());
    QVERIFY(listen(*m, a));
    QUdpSocket peer;
    for (quint16 ts = 1; ts <= 3; ++ts)
        peer.writeDatagram(peerPacket('*', 150, ts), a, m->LocalPort());
    // Popping one command proves that the receive path works and leaves the later datagrams for
    // the destructor to release.
    QVERIFY(waitUntil([&] {
        SDK8129IncomingCmd* c = m->PopIncomingCmd(10);
        SDK8129IncomingCmd::Dispose(c);
        return c != nullptr;
    }));
    QTest::qWait(50); // the other two stay queued
    // Pushed in a quick burst just before the reset, so that some may still be unsent when the
    // manager is destroyed.
    for (int i = 0; i < 20; ++i)
        m->PushOutgoingCmd(outgoing(1, QHostAddress(TestEnv::uniqueLoopbackAddress()), 9), 10);
    m.reset(); // ASan: everything left in both queues is released
}

QTEST_GUILESS_MAIN(TestSdk8129SocketManager)
#include "tst_sdk8129socketmanager.moc"
