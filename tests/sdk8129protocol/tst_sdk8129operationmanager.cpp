// The operation manager's cycle (run by hand through ProcessCycle, so every count is exact), its
// locks, its limits, and its thread's start and stop.
#include "sdk8129testqueues.h"

#include "sdk8129protocol/sdk8129_operationmanager.h"
#include "sdk8129protocol/sdk8129incomingcmd.h"
#include "sdk8129protocol/sdk8129notificationout.h"
#include "sdk8129protocol/sdk8129requestout.h"

#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {
// Pushed operations and queued packets both use this address and port, because a packet is claimed
// only when they agree with the operation's own.
const QHostAddress kPeer(QStringLiteral("127.0.0.7"));
constexpr quint16 kPort = 777;

// Returns a raw pointer that the caller owns; a successful Push hands it to the manager. The
// default command goes out as number 231, which is why the replies built below carry 231.
SDK8129RequestOut* request(quint16 ts, SDK8129ProtocolCmdEnum cmd = SDK8129Cmd_StartCalibration)
{
    // The constructor wants a non-const pointer, so it gets a copy of kPeer. The copy may die on
    // return because the operation keeps its own address.
    QHostAddress peer = kPeer;
    return new SDK8129RequestOut(&peer, kPort, ts, cmd, nullptr);
}

// Empties the event queue without waiting and takes ownership of what it pops. Shared pointers let
// the list be copied freely and still delete each event once.
QList<std::shared_ptr<SDK8129Evt>> drain(SDK8129_OperationManager& m)
{
    QList<std::shared_ptr<SDK8129Evt>> l;
    while (SDK8129Evt* e = m.Pop(0))
        l.append(std::shared_ptr<SDK8129Evt>(e));
    return l;
}

// A failed QVERIFY leaves only this helper: the test is marked as failed, but its caller carries
// on with the next statement. ProcessCycle returns false when another thread holds the operations
// lock.
void cycles(SDK8129_OperationManager& m, int n)
{
    for (int i = 0; i < n; ++i)
        QVERIFY(m.ProcessCycle());
}
} // namespace

// Each test declares its two queues before the manager. Locals are destroyed in reverse order, so
// the manager goes first and the queue pointers it was given are still valid while it shuts down.
class TestSdk8129OperationManager : public QObject
{
    Q_OBJECT
private slots:
    void pushCountPop();
    void unansweredRequestEndsOnCycle400();
    void unclaimedNotificationOpensExchangeInSameCycle();
    void unclaimedPulseGivesEventOnly();
    void commandClaimedByTwo();
    void damagedCommandsAreDroppedUnseen_data();
    void damagedCommandsAreDroppedUnseen();
    void oneCommandPerCycleInOrder();
    void silentEndGivesNoEvent();
    void eventOrderWithinACycle();
    void eventsAreCapped();
    void incomingExchangesAreCapped();
    void busyLockBlocksOtherThreads();
    void popWaitsOnlyForItsLock();
    void threadRunsAndStops();
    void destroyedWithPendingWork();
};

void TestSdk8129OperationManager::pushCountPop()
{
    FakeOutgoingQueue out;
    FakeIncomingQueue in;
    SDK8129_OperationManager m(&out, &in);
    QVERIFY(!m.Pop(0));
    QVERIFY(m.Push(request(1), 0));
    QVERIFY(m.Push(request(2), 0));
    QCOMPARE(m.Count(), 2);
    // A null operation is refused, so a true result from Push means that an operation was really
    // stored.
    QVERIFY(!m.Push(nullptr, 0));
}

// With 5 ms per cycle, 400 cycles are 2000 ms. Removing the operation and queueing its event must
// both happen in that last cycle, so the test looks on either side of it.
void TestSdk8129OperationManager::unansweredRequestEndsOnCycle400()
{
    FakeOutgoingQueue out;
    FakeIncomingQueue in;
    SDK8129_OperationManager m(&out, &in);
    m.Push(request(9), 0);
    cycles(m, 399);
    // The sends fall in cycles 1, 21, 41 and so on up to 381, which makes 20.
    QCOMPARE(out.count('?'), 20);
    QVERIFY(drain(m).isEmpty());
    QCOMPARE(m.Count(), 1);
    cycles(m, 1);
    QCOMPARE(m.Count(), 0);
    const auto evts = drain(m);
    QCOMPARE(evts.size(), 1);
    QCOMPARE(evts.first()->type, quint32(SDK8129Evt_AckMissed));
}

// Follows one incoming exchange through opening, repeat, end and reopening. While it lives, the
// operation claims repeats of its packet; once it is gone, nothing remembers the timestamp, and
// the same packet counts as new.
void TestSdk8129OperationManager::unclaimedNotificationOpensExchangeInSameCycle()
{
    FakeOutgoingQueue out;
    FakeIncomingQueue in;
    SDK8129_OperationManager m(&out, &in);
    // The length is given explicitly because the payload starts with a zero byte; without it the
    // text constructor would stop there and give an empty array.
    in.add(peerPacket('!', 151, 300, QByteArray("\x00\x01\x02\x03\x04", 5)), kPeer, kPort);
    cycles(m, 1);
    QCOMPARE(out.count('.'), 1); // the new SDK8129NotificationIn was ticked in the same cycle
    QCOMPARE(m.Count(), 1);
    auto evts = drain(m);
    QCOMPARE(evts.size(), 1);
    QCOMPARE(evts.first()->type, quint32(SDK8129Evt_Notification));
    QCOMPARE(evts.first()->cmd, 151u);
    // A repeat is absorbed: acknowledged again, no second event, no second operation.
    in.add(peerPacket('!', 151, 300, QByteArray("\x00\x01\x02\x03\x04", 5)), kPeer, kPort);
    cycles(m, 1);
    QCOMPARE(out.count('.'), 2);
    QCOMPARE(m.Count(), 1);
    QVERIFY(drain(m).isEmpty());
    // One opening cycle, one for the repeat and these 598 make 600, the full life of the exchange.
    // The repeat in cycle 2 therefore did not prolong it.
    cycles(m, 598);
    QCOMPARE(m.Count(), 0);
    // After the exchange has ended the same packet opens a new one.
    in.add(peerPacket('!', 151, 300, QByteArray("\x00\x01\x02\x03\x04", 5)), kPeer, kPort);
    cycles(m, 1);
    QCOMPARE(drain(m).size(), 1);
}

// A pulse is reported but neither acknowledged nor kept as an operation, so the operation count
// and the outgoing queue both stay at zero.
void TestSdk8129OperationManager::unclaimedPulseGivesEventOnly()
{
    FakeOutgoingQueue out;
    FakeIncomingQueue in;
    SDK8129_OperationManager m(&out, &in);
    in.add(peerPacket('*', 150, 12, QByteArray(48, 'c')), kPeer, kPort);
    cycles(m, 1);
    QCOMPARE(m.Count(), 0);
    QCOMPARE(out.datagrams().size(), 0);
    const auto evts = drain(m);
    QCOMPARE(evts.size(), 1);
    QCOMPARE(evts.first()->type, quint32(SDK8129Evt_Notification));
    QCOMPARE(int(evts.first()->length), 48);
}

// Both requests have the same peer, port, timestamp and command, so one response fits both. It is
// offered to every operation, not just to the first that claims it. The events carry the requests'
// own payloads, which shows who produced them and that they come in push order.
void TestSdk8129OperationManager::commandClaimedByTwo()
{
    FakeOutgoingQueue out;
    FakeIncomingQueue in;
    SDK8129_OperationManager m(&out, &in);
    QHostAddress peer = kPeer;
    m.Push(new SDK8129RequestOut(&peer, kPort, 5, SDK8129Cmd_StartCalibration, new QByteArray("first")), 0);
    m.Push(new SDK8129RequestOut(&peer, kPort, 5, SDK8129Cmd_StartCalibration, new QByteArray("second")), 0);
    cycles(m, 1);
    in.add(peerPacket('S', 231, 5), kPeer, kPort);
    cycles(m, 1);
    const auto evts = drain(m);
    QCOMPARE(evts.size(), 2);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(evts.at(0)->payload), evts.at(0)->length),
             QByteArray("first"));
    QCOMPARE(QByteArray(reinterpret_cast<char*>(evts.at(1)->payload), evts.at(1)->length),
             QByteArray("second"));
    // Answered requests stay in the list for a while to absorb repeated responses, so both are
    // still counted here.
    QCOMPARE(m.Count(), 2); // no new operation for a claimed command
}

// Every row spoils a response that would otherwise answer the pending request with timestamp 5.
// The length field is in bytes 6 and 7, high byte first, the payload starts at byte 8, and the
// checksum comes last.
void TestSdk8129OperationManager::damagedCommandsAreDroppedUnseen_data()
{
    QTest::addColumn<QByteArray>("raw");
    QByteArray good = peerPacket('S', 231, 5, QByteArray("ok"));
    QByteArray badCrc = good;
    // Flipping one bit guarantees a value different from the correct one, whatever the checksum
    // was.
    badCrc[badCrc.size() - 1] = static_cast<char>(badCrc.at(badCrc.size() - 1) ^ 1);
    QTest::newRow("wrong crc") << badCrc;
    QTest::newRow("shorter than its header says") << good.left(good.size() - 1);
    QByteArray longer = good;
    longer[7] = 9; // declares more payload than there is
    QTest::newRow("declared length too long") << longer;
}

// The raw packet matches the pending request in all but its integrity, so a missing event shows
// that damage is checked before any operation sees the packet.
void TestSdk8129OperationManager::damagedCommandsAreDroppedUnseen()
{
    QFETCH(QByteArray, raw);
    FakeOutgoingQueue out;
    FakeIncomingQueue in;
    SDK8129_OperationManager m(&out, &in);
    m.Push(request(5), 0);
    cycles(m, 1);
    in.add(raw, kPeer, kPort);
    QByteArray damagedNotification = peerPacket('!', 49, 1, "x");
    // Byte 8 is the first payload byte. Changing it after the packet was built leaves a checksum
    // that no longer fits.
    damagedNotification[8] = 'y';
    in.add(damagedNotification, kPeer, kPort);
    QByteArray damagedRequest = peerPacket('?', 48, 2);
    damagedRequest[9] = 0;
    in.add(damagedRequest, kPeer, kPort);
    // One packet is taken per cycle, so three cycles use up the three damaged ones. The empty
    // queue below shows that they were removed rather than left to block what follows.
    cycles(m, 3);
    QVERIFY(drain(m).isEmpty());
    QCOMPARE(m.Count(), 1);
    QCOMPARE(out.count('.'), 0);
    QCOMPARE(out.count(','), 0);
    QCOMPARE(in.size(), 0);
    // The intact response is still claimed, so the damaged ones did not change the state of the
    // request.
    in.add(peerPacket('S', 231, 5), kPeer, kPort);
    cycles(m, 1);
    QCOMPARE(drain(m).size(), 1);
}

// Pulses suit this test because each gives exactly one event and leaves no operation behind. The
// event drained after cycle i must carry timestamp 100 + i.
void TestSdk8129OperationManager::oneCommandPerCycleInOrder()
{
    FakeOutgoingQueue out;
    FakeIncomingQueue in;
    SDK8129_OperationManager m(&out, &in);
    for (quint16 ts = 100; ts < 110; ++ts)
        in.add(peerPacket('*', 150, ts), kPeer, kPort);
    for (int i = 0; i < 10; ++i) {
        cycles(m, 1);
        const auto evts = drain(m);
        QCOMPARE(evts.size(), 1);
        QCOMPARE(int(evts.first()->timestamp), 100 + i);
    }
    QCOMPARE(in.size(), 0);
}

// An incoming request is reported only when the peer acknowledges its confirmation with ';'. Here
// that never comes, so the exchange runs out after 1 + 399 = 400 cycles and nothing is reported.
void TestSdk8129OperationManager::silentEndGivesNoEvent()
{
    FakeOutgoingQueue out;
    FakeIncomingQueue in;
    SDK8129_OperationManager m(&out, &in);
    in.add(peerPacket('?', 48, 77), kPeer, kPort);
    cycles(m, 1);
    QCOMPARE(out.count(','), 1);
    QCOMPARE(m.Count(), 1);
    cycles(m, 399);
    QCOMPARE(m.Count(), 0);
    QVERIFY(drain(m).isEmpty());
}

// A cycle handles the received packet first and ticks the operations afterwards, in push order.
// Both notifications run out in cycle 400, the same cycle that takes the pulse, so all three
// events are queued together.
void TestSdk8129OperationManager::eventOrderWithinACycle()
{
    FakeOutgoingQueue out;
    FakeIncomingQueue in;
    SDK8129_OperationManager m(&out, &in);
    QHostAddress peer = kPeer;
    m.Push(new SDK8129NotificationOut(&peer, kPort, SDK8129Cmd_AlarmCall, nullptr), 0);
    m.Push(new SDK8129NotificationOut(&peer, kPort, SDK8129Cmd_BookingCall, nullptr), 0);
    cycles(m, 399);
    in.add(peerPacket('*', 150, 1), kPeer, kPort);
    cycles(m, 1);
    const auto evts = drain(m);
    QCOMPARE(evts.size(), 3);
    QCOMPARE(evts.at(0)->type, quint32(SDK8129Evt_Notification));
    QCOMPARE(evts.at(1)->cmd, 151u);
    QCOMPARE(evts.at(1)->type, quint32(SDK8129Evt_AckMissed));
    QCOMPARE(evts.at(2)->cmd, 152u);
}

// The first limit is for queued events, the second for open incoming exchanges. With room for 3,
// the pulses with timestamps 1 to 3 are kept, while 4 and 5 are dropped and counted.
void TestSdk8129OperationManager::eventsAreCapped()
{
    FakeOutgoingQueue out;
    FakeIncomingQueue in;
    SDK8129_OperationManager m(&out, &in);
    m.SetLimits(3, 100);
    for (quint16 ts = 1; ts <= 5; ++ts)
        in.add(peerPacket('*', 150, ts), kPeer, kPort);
    cycles(m, 5);
    const auto evts = drain(m);
    QCOMPARE(evts.size(), 3);
    QCOMPARE(int(evts.last()->timestamp), 3); // oldest kept
    QCOMPARE(m.DroppedEvtsCount(), quint64(2));
}

// Requests 1 and 2 fill both places, so request 3 and notification 9 are refused. A refused packet
// gets no reply and no event, so to the peer it looks lost and can be sent again. The pulse needs
// no exchange and passes.
void TestSdk8129OperationManager::incomingExchangesAreCapped()
{
    FakeOutgoingQueue out;
    FakeIncomingQueue in;
    SDK8129_OperationManager m(&out, &in);
    m.SetLimits(100, 2);
    for (quint16 ts = 1; ts <= 3; ++ts)
        in.add(peerPacket('?', 48, ts), kPeer, kPort);
    in.add(peerPacket('!', 49, 9), kPeer, kPort);
    in.add(peerPacket('*', 150, 10), kPeer, kPort);
    cycles(m, 5);
    QCOMPARE(m.Count(), 2);
    QCOMPARE(out.count(','), 2);
    QCOMPARE(out.count('.'), 0);
    QCOMPARE(m.RefusedIncomingExchangesCount(), quint64(2));
    const auto evts = drain(m);
    QCOMPARE(evts.size(), 1); // the pulse still reports
    QCOMPARE(int(evts.first()->timestamp), 10);
    // Once the open exchanges end, the peer's repeat is taken.
    cycles(m, 400);
    // The two exchanges opened in cycles 1 and 2 and end in cycles 400 and 401, well before the
    // 405 cycles run so far.
    QCOMPARE(m.Count(), 0);
    in.add(peerPacket('?', 48, 3), kPeer, kPort);
    cycles(m, 1);
    QCOMPARE(m.Count(), 1);
}

// IsBusy takes the operations lock and returns true when the caller now holds it; Free gives it
// back. While this thread has it, Push and ProcessCycle on another thread must fail rather than
// wait forever.
void TestSdk8129OperationManager::busyLockBlocksOtherThreads()
{
    FakeOutgoingQueue out;
    FakeIncomingQueue in;
    SDK8129_OperationManager m(&out, &in);
    QVERIFY(m.IsBusy(0));
    std::unique_ptr<SDK8129RequestOut> op(request(1));
    // The starting values are the opposite of what is expected, so each check passes only if the
    // other thread really stored its result.
    bool pushed = true;
    int counted = -1;
    bool cycled = true;
    std::thread other([&] {
        // The pointer is lent, not released: a refused Push leaves the operation with its caller,
        // and the unique_ptr must still be able to delete it.
        pushed = m.Push(op.get(), 10);
        counted = m.Count();
        cycled = m.ProcessCycle();
    });
    other.join();
    QVERIFY(!pushed); // still ours
    QCOMPARE(counted, 0);
    QVERIFY(!cycled);
    m.Free();
    QVERIFY(m.Push(op.release(), 10));
    QCOMPARE(m.Count(), 1);
}

void TestSdk8129OperationManager::popWaitsOnlyForItsLock()
{
    FakeOutgoingQueue out;
    FakeIncomingQueue in;
    SDK8129_OperationManager m(&out, &in);
    in.add(peerPacket('*', 150, 1), kPeer, kPort);
    cycles(m, 1);
    QVERIFY(m.IsBusy(0)); // the operations lock does not guard the events
    std::unique_ptr<SDK8129Evt> e(m.Pop(0));
    QVERIFY(e);
    m.Free();
}

// The only test that starts the manager's own thread, so cycle counts are not exact here and every
// result is waited for with a time limit.
void TestSdk8129OperationManager::threadRunsAndStops()
{
    FakeOutgoingQueue out;
    FakeIncomingQueue in;
    auto m = std::make_unique<SDK8129_OperationManager>(&out, &in);
    // The spy must exist before start(), or the signal could be emitted before anyone counts it.
    QSignalSpy started(m.get(), &QThread::started);
    m->start();
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 10000);
    in.add(peerPacket('!', 49, 5, "hello"), kPeer, kPort);
    std::unique_ptr<SDK8129Evt> e;
    // QTRY_* evaluates its expression again after success: pop only while nothing is held.
    QTRY_VERIFY_WITH_TIMEOUT(e || (e.reset(m->Pop(1)), e != nullptr), 10000);
    QCOMPARE(e->type, quint32(SDK8129Evt_Notification));
    // The event can be popped before the acknowledgement has gone out, so the count is waited for
    // and not read at once.
    QTRY_VERIFY_WITH_TIMEOUT(out.count('.') == 1, 10000);
    m.reset(); // stops and waits; the pending SDK8129NotificationIn is destroyed with it
}

// Destroys the manager while it holds five unanswered requests and an event nobody popped. One
// cycle takes only the first pulse; the second is added afterwards and stays in the queue.
void TestSdk8129OperationManager::destroyedWithPendingWork()
{
    FakeOutgoingQueue out;
    FakeIncomingQueue in;
    auto m = std::make_unique<SDK8129_OperationManager>(&out, &in);
    for (quint16 ts = 1; ts <= 5; ++ts)
        m->Push(request(ts), 0);
    in.add(peerPacket('*', 150, 1), kPeer, kPort);
    cycles(*m, 1);
    in.add(peerPacket('*', 150, 2), kPeer, kPort); // left in the stand-in queue
    m.reset(); // operations and queued events go with it (ASan checks for leaks)
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSdk8129OperationManager)
#include "tst_sdk8129operationmanager.moc"
