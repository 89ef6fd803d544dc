// Operation base, the incoming-operation factory and every exchange's state machine, driven tick
// by tick with a stand-in outgoing queue (one OnTimeout call = one 5 ms cycle).
#include "sdk8129testqueues.h"

#include "sdk8129protocol/sdk8129ackin.h"
#include "sdk8129protocol/sdk8129ackout.h"
#include "sdk8129protocol/sdk8129busyresponseout.h"
#include "sdk8129protocol/sdk8129failresponseout.h"
#include "sdk8129protocol/sdk8129incomingcmd.h"
#include "sdk8129protocol/sdk8129notificationin.h"
#include "sdk8129protocol/sdk8129notificationout.h"
#include "sdk8129protocol/sdk8129pulseout.h"
#include "sdk8129protocol/sdk8129requestin.h"
#include "sdk8129protocol/sdk8129requestout.h"
#include "sdk8129protocol/sdk8129succresponsein.h"
#include "sdk8129protocol/sdk8129succresponseout.h"

#include <QtTest>

#include <memory>

namespace {
// Address, port, timestamp and command together identify an exchange. Tests that check for a
// mismatch change one of the four and leave the others as they are here.
const QHostAddress kPeer(QStringLiteral("127.0.0.7"));
constexpr quint16 kPort = 777;
constexpr quint16 kTs = 42;
constexpr quint8 kCmd = 231;

// Result of a run of ticks. Call numbers start at the firstCall given to tick(), so they can
// continue from an earlier run; endedAt stays -1 when the operation was still alive after the last
// call.
struct Ticks
{
    QList<int> sendCalls; // calls on which a packet was accepted
    int endedAt = -1;
};

// Ticks until the operation ends or `calls` have passed.
Ticks tick(SDK8129Operation& op, FakeOutgoingQueue& q, int calls, int firstCall = 1)
{
    Ticks t;
    // With firstCall the numbering continues over a split run: after 49 calls, tick(op, q, 2000,
    // 50) reports its first call as 50.
    for (int i = firstCall; i < firstCall + calls; ++i) {
        const int before = q.datagrams().size();
        // OnTimeout gets the elapsed time, 5 ms, and returns true once the operation is over. The
        // loop then stops, so an ended operation is not ticked again by the same run.
        const bool ended = op.OnTimeout(5, &q);
        // Only a push that the queue accepted makes the list of datagrams grow, so a refused
        // attempt does not appear in sendCalls.
        if (q.datagrams().size() > before)
            t.sendCalls.append(i);
        if (ended) {
            t.endedAt = i;
            break;
        }
    }
    return t;
}

// Offers a packet from the peer; returns the event (owned) and whether it was claimed.
std::unique_ptr<SDK8129Evt> offer(SDK8129Operation& op, FakeOutgoingQueue& q, char type,
                                  bool* claimed = nullptr, quint16 ts = kTs, quint8 cmd = kCmd,
                                  const QHostAddress& from = kPeer, quint16 port = kPort,
                                  const QByteArray& payload = QByteArray())
{
    SDK8129IncomingCmd* c = incoming(peerPacket(type, cmd, ts, payload), from, port);
    // The operation may answer through the queue, mark the packet as handled and return an event,
    // all within this one call. A null event does not mean the packet was ignored: an absorbed
    // repeat is claimed but gives none.
    std::unique_ptr<SDK8129Evt> evt(op.OnPacketReceived(c, &q));
    if (claimed)
        *claimed = c->handled;
    // The handled flag has to be read before this point. The event outlives the packet, so tests
    // that check its payload also check that it does not depend on the packet's buffer.
    SDK8129IncomingCmd::Dispose(c);
    return evt;
}

// Lists the calls on which a packet is due when it is repeated every 100 ms, that is, every 20
// calls of 5 ms. For example, everyTwenty(1, 41) gives 1, 21 and 41.
QList<int> everyTwenty(int first, int last)
{
    QList<int> l;
    for (int i = first; i <= last; i += 20)
        l.append(i);
    return l;
}

QByteArray payloadOf(const QByteArray& datagram)
{
    // The length is stored high byte first, so bytes 1 and 2 mean 258. The uchar casts matter
    // where char is signed: a byte of 0x80 or more would otherwise become negative and spoil the
    // result.
    const int n = (uchar(datagram.at(6)) << 8) | uchar(datagram.at(7));
    // Taking exactly n bytes leaves out the checksum that follows the payload.
    return datagram.mid(8, n);
}

// Copies by the event's length and not up to a zero byte, because payloads may contain zeros.
QByteArray evtPayload(const SDK8129Evt& e)
{
    return QByteArray(reinterpret_cast<const char*>(e.payload), e.length);
}

// The constructors take a pointer to a non-const address, so each test needs a local variable that
// it can point to.
QHostAddress peerCopy()
{
    return kPeer;
}
} // namespace

// Operations are used here without a manager: each test calls OnTimeout, OnPacketReceived and
// ToExpired itself. ToExpired gives the event for an exchange that ran out, or null if there is
// nothing left to report, and the caller owns the result.
class TestSdk8129Operations : public QObject
{
    Q_OBJECT
private slots:
    // Operation base and factory
    void constructorCutsPayloadInPlace();
    void getEvtFromOperation();
    void isForMe_data();
    void isForMe();
    void mappedPeerMatchesIpv4Sender();
    void getEvtForUnclaimedPacket_data();
    void getEvtForUnclaimedPacket();
    void getEvtClampsDeclaredLength();
    void getIp();
    void toStringOfBase();
    void factory_data();
    void factory();
    void factoryCutsLongPayload();
    void nullPeerNeverMatchesOrSends();

    // Request exchanges
    void requestNeverAnswered();
    void requestConfirmedLate();
    void secondConfirmationRestartsWait();
    void responseWithoutConfirmation();
    void repeatedResponseDuringStay();
    void outcomes_data();
    void outcomes();
    void confirmationAfterAnswer();
    void requestIgnoresOtherTypesAndPorts_data();
    void requestIgnoresOtherTypesAndPorts();
    void refusedRequestPushIsRetried();
    void requestInConfirmsUntilAck();
    void requestInAbsorbsRepeats();
    void requestInReportsOnce();
    void requestToString();

    // Acknowledge, response, notification and pulse exchanges
    void ackOutAcknowledgedAtOnce();
    void ackOutNeverAcknowledged();
    void ackOutFirstPushRefused();
    void ackOutIgnoresForeignAcks_data();
    void ackOutIgnoresForeignAcks();
    void unboundSocket();
    void ackInAcknowledgesAndAbsorbsRepeats();
    void ackInIgnoresOtherType();
    void pulseSentOnce();
    void timestampsFromClock();
    void subclassTypes_data();
    void subclassTypes();
    void ackToString();
};

// The operation takes over the payload array and shortens that same array instead of copying it,
// hence the comparison of pointers. The 'L' at index 1419 marks the last byte that must survive
// the cut.
void TestSdk8129Operations::constructorCutsPayloadInPlace()
{
    auto* payload = new QByteArray(2000, 'p');
    (*payload)[1419] = 'L';
    QHostAddress peer = peerCopy();
    SDK8129RequestOut op(&peer, kPort, kTs, SDK8129Cmd_Log, payload);
    QCOMPARE(op.GetPayload(), payload);
    QCOMPARE(payload->size(), SDK8129_MAX_PAYLOAD);
    QCOMPARE(payload->at(1419), 'L');
    peer = QHostAddress(QStringLiteral("127.9.9.9")); // the operation keeps its own copy
    QCOMPARE(op.GetPeer(), kPeer);
}

void TestSdk8129Operations::getEvtFromOperation()
{
    QHostAddress peer = peerCopy();
    SDK8129RequestOut bare(&peer, kPort, kTs, SDK8129Cmd_GetEndpointList, nullptr);
    std::unique_ptr<SDK8129Evt> e(bare.GetEvt());
    // Before anything has happened in the exchange the event type is 0. The other fields already
    // come from the operation.
    QCOMPARE(e->type, 0u);
    QCOMPARE(int(e->length), 0);
    QCOMPARE(evtPayload(*e), QByteArray());
    // Even without a payload the event's buffer is filled with zeros, so a reader that ignores the
    // length finds no leftover data.
    QCOMPARE(QByteArray(reinterpret_cast<char*>(e->payload), 16), QByteArray(16, '\0'));
    QCOMPARE(e->cmd, 48u);
    QCOMPARE(int(e->timestamp), int(kTs));
    QCOMPARE(int(e->port), int(kPort));
    // The address bytes are in network order, first number first. The size of 4 is needed because
    // the two middle bytes are zero.
    QCOMPARE(QByteArray(reinterpret_cast<char*>(e->ip), 4), QByteArray("\x7f\x00\x00\x07", 4));

    SDK8129RequestOut withPayload(&peer, kPort, kTs, SDK8129Cmd_GetEndpointList, new QByteArray("xyz"));
    std::unique_ptr<SDK8129Evt> f(withPayload.GetEvt());
    QCOMPARE(evtPayload(*f), QByteArray("xyz"));
}

// The packet type is varied first and must make no difference: IsForMe compares only the identity
// of the exchange, and each operation decides later which types it accepts. The remaining rows
// change one part of the identity at a time.
void TestSdk8129Operations::isForMe_data()
{
    QTest::addColumn<char>("type");
    QTest::addColumn<int>("ts");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("mine");
    const QString p = kPeer.toString();
    for (char t : {'?', ',', 'S', '.', '!', '*', 'f'})
        QTest::addRow("type %c", t) << t << int(kTs) << int(kCmd) << p << int(kPort) << true;
    QTest::newRow("other timestamp") << 'S' << kTs + 1 << int(kCmd) << p << int(kPort) << false;
    QTest::newRow("other command") << 'S' << int(kTs) << kCmd + 1 << p << int(kPort) << false;
    QTest::newRow("other port") << 'S' << int(kTs) << int(kCmd) << p << kPort + 1 << false;
    QTest::newRow("other address") << 'S' << int(kTs) << int(kCmd) << QStringLiteral("127.0.0.8")
                                   << int(kPort) << false;
}

void TestSdk8129Operations::isForMe()
{
    QFETCH(char, type);
    QFETCH(int, ts);
    QFETCH(int, cmd);
    QFETCH(QString, from);
    QFETCH(int, port);
    QFETCH(bool, mine);
    QHostAddress peer = peerCopy();
    SDK8129RequestOut op(&peer, kPort, kTs, static_cast<SDK8129ProtocolCmdEnum>(kCmd), nullptr);
    SDK8129IncomingCmd* c = incoming(peerPacket(type, static_cast<quint8>(cmd), static_cast<quint16>(ts)),
                                     QHostAddress(from), static_cast<quint16>(port));
    QCOMPARE(op.IsForMe(c), mine);
    // IsForMe only answers the question. Claiming a packet is left to OnPacketReceived, so the
    // flag must still be clear here.
    QVERIFY(!c->handled);
    SDK8129IncomingCmd::Dispose(c);

    // The identity in this packet would match, so only its size of 6 bytes, less than the 8-byte
    // header, can make the answer false.
    SDK8129IncomingCmd* cut = incoming(peerPacket(type, kCmd, kTs).left(6), kPeer, kPort);
    QVERIFY(!op.IsForMe(cut)); // too short to hold a header: never read past its end
    SDK8129IncomingCmd::Dispose(cut);
}

void TestSdk8129Operations::mappedPeerMatchesIpv4Sender()
{
    QHostAddress mapped(QStringLiteral("::ffff:127.0.0.7"));
    SDK8129RequestOut op(&mapped, kPort, kTs, static_cast<SDK8129ProtocolCmdEnum>(kCmd), nullptr);
    SDK8129IncomingCmd* c = incoming(peerPacket(',', kCmd, kTs), kPeer, kPort);
    QVERIFY(op.IsForMe(c));
    SDK8129IncomingCmd::Dispose(c);
}

// The static GetEvt turns a packet that no operation claimed into an event, but only for
// notifications and pulses. An unclaimed request gives none, because it is reported later by the
// exchange it opens, and a late response has nobody waiting for it.
void TestSdk8129Operations::getEvtForUnclaimedPacket_data()
{
    QTest::addColumn<char>("type");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<bool>("evt");
    QTest::newRow("notification") << '!' << false << true;
    QTest::newRow("pulse") << '*' << false << true;
    QTest::newRow("request") << '?' << false << false;
    QTest::newRow("response") << 'S' << false << false;
    QTest::newRow("claimed notification") << '!' << true << false;
}

void TestSdk8129Operations::getEvtForUnclaimedPacket()
{
    QFETCH(char, type);
    QFETCH(bool, handled);
    QFETCH(bool, evt);
    SDK8129IncomingCmd* c =
        incoming(peerPacket(type, 152, 900, QByteArray("\x01\x02\x05\x06", 4)), kPeer, 5555);
    // Set by hand here, as if an operation had already claimed the packet.
    c->handled = handled;
    std::unique_ptr<SDK8129Evt> e(SDK8129Operation::GetEvt(c));
    QCOMPARE(bool(e), evt);
    if (e) {
        // Pulses are expected to have the same type as notifications, 33, which is the character
        // code of '!'. The event type therefore cannot tell the two apart; the command has to.
        QCOMPARE(e->type, 33u);
        QCOMPARE(e->cmd, 152u);
        QCOMPARE(int(e->timestamp), 900);
        QCOMPARE(int(e->port), 5555);
        QCOMPARE(int(e->ip[3]), 7);
        QCOMPARE(evtPayload(*e), QByteArray("\x01\x02\x05\x06", 4));
    }
    SDK8129IncomingCmd::Dispose(c);
}

// The length comes from the sender and must not be trusted in either direction: it may exceed the
// event's buffer, or the number of bytes that really arrived.
void TestSdk8129Operations::getEvtClampsDeclaredLength()
{
    QByteArray big(2000, 'n');
    big[1419] = 'L';
    SDK8129IncomingCmd* c = incoming(peerPacket('!', 49, 1, big), kPeer, kPort);
    std::unique_ptr<SDK8129Evt> e(SDK8129Operation::GetEvt(c));
    QCOMPARE(int(e->length), SDK8129_MAX_PAYLOAD);
    QCOMPARE(char(e->payload[1419]), 'L');
    SDK8129IncomingCmd::Dispose(c);

    // A datagram shorter than its header says is read only as far as it goes.
    SDK8129IncomingCmd* cut = incoming(peerPacket('!', 49, 1, big).left(20), kPeer, kPort);
    std::unique_ptr<SDK8129Evt> f(SDK8129Operation::GetEvt(cut));
    // Of the 20 bytes received, 8 are header, which leaves 12 to copy although the header declares
    // 2000.
    QCOMPARE(int(f->length), 12);
    SDK8129IncomingCmd::Dispose(cut);
}

void TestSdk8129Operations::getIp()
{
    // The bytes are in network order, so 192 is the first number of the address. The returned
    // object belongs to the caller.
    unsigned char ip[4] = {192, 168, 1, 200};
    std::unique_ptr<QHostAddress> a(SDK8129Operation::GetIp(&ip));
    QCOMPARE(*a, QHostAddress(QStringLiteral("192.168.1.200")));
}

void TestSdk8129Operations::toStringOfBase()
{
    QHostAddress peer(QStringLiteral("10.0.0.7"));
    SDK8129RequestOut op(&peer, 777, 42, SDK8129Cmd_StartCalibration, nullptr);
    // The qualified name calls the base version directly; an ordinary call would reach the
    // override, which puts the kind of packet in front of this text.
    QCOMPARE(op.SDK8129Operation::ToString(),
             QStringLiteral(" Start calibration  ts: 42 Ip: 10.0.0.7 Port: 777"));
}

// An empty last column means that the factory must return null. Only unclaimed notifications and
// requests open an exchange, because those are the ones the peer starts; a response belongs to an
// exchange that already exists.
void TestSdk8129Operations::factory_data()
{
    QTest::addColumn<char>("type");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QString>("made");
    QTest::newRow("notification without payload") << '!' << QByteArray() << false << "NotificationIn";
    QTest::newRow("notification") << '!' << QByteArray("abc") << false << "NotificationIn";
    QTest::newRow("request") << '?' << QByteArray("\x41\x03\x09") << false << "RequestIn";
    QTest::newRow("response") << 'S' << QByteArray() << false << "";
    QTest::newRow("pulse") << '*' << QByteArray() << false << "";
    QTest::newRow("display-only type") << 'C' << QByteArray() << false << "";
    QTest::newRow("claimed notification") << '!' << QByteArray() << true << "";
    QTest::newRow("claimed request") << '?' << QByteArray() << true << "";
}

void TestSdk8129Operations::factory()
{
    QFETCH(char, type);
    QFETCH(QByteArray, payload);
    QFETCH(bool, handled);
    QFETCH(QString, made);
    SDK8129IncomingCmd* c = incoming(peerPacket(type, kCmd, 321, payload), kPeer, 6000);
    c->handled = handled;
    std::unique_ptr<SDK8129Operation> op(SDK8129Operation::GetOperation(c));
    // The packet is disposed of before the operation is examined, so everything checked below must
    // be the operation's own copy.
    SDK8129IncomingCmd::Dispose(c);
    if (made.isEmpty()) {
        QVERIFY(!op);
        return;
    }
    QVERIFY(op);
    if (made == QLatin1String("NotificationIn"))
        QVERIFY(dynamic_cast<SDK8129NotificationIn*>(op.get()));
    else
        QVERIFY(dynamic_cast<SDK8129RequestIn*>(op.get()));
    QCOMPARE(op->GetPeer(), kPeer);
    QCOMPARE(int(op->GetPort()), 6000);
    QCOMPARE(int(op->GetTimestamp()), 321);
    QCOMPARE(int(op->GetCommand()), int(kCmd));
    // An empty payload is stored as a null pointer and not as an empty array, so callers of
    // GetPayload have to test for null.
    if (payload.isEmpty())
        QVERIFY(!op->GetPayload());
    else
        QCOMPARE(*op->GetPayload(), payload);
}

// The limit applies to payloads from the network as well as to those passed in by the program:
// 2000 bytes come in and the operation keeps SDK8129_MAX_PAYLOAD.
void TestSdk8129Operations::factoryCutsLongPayload()
{
    SDK8129IncomingCmd* c = incoming(peerPacket('?', kCmd, 1, QByteArray(2000, 'q')), kPeer, kPort);
    std::unique_ptr<SDK8129Operation> op(SDK8129Operation::GetOperation(c));
    SDK8129IncomingCmd::Dispose(c);
    QCOMPARE(op->GetPayload()->size(), SDK8129_MAX_PAYLOAD);
}

// Without an address nothing can be sent, but the clock of the exchange still runs. The operation
// ends on call 400 and reports a missed acknowledgement, so its owner is not left waiting.
void TestSdk8129Operations::nullPeerNeverMatchesOrSends()
{
    FakeOutgoingQueue q;
    SDK8129NotificationOut op(nullptr, kPort, SDK8129Cmd_Log, nullptr);
    QVERIFY(op.GetPeer().isNull());
    const Ticks t = tick(op, q, 500);
    QCOMPARE(t.sendCalls.size(), 0);
    QCOMPARE(t.endedAt, 400);
    std::unique_ptr<SDK8129Evt> e(op.ToExpired());
    QCOMPARE(e->type, quint32(SDK8129Evt_AckMissed));
}

// The 20th send falls on call 1 + 19 * 20 = 381. The next would be due on call 401, but the
// exchange is over on call 400, after 2000 ms.
void TestSdk8129Operations::requestNeverAnswered()
{
    FakeOutgoingQueue q;
    QHostAddress peer = peerCopy();
    SDK8129RequestOut op(&peer, kPort, kTs, SDK8129Cmd_StartCalibration, new QByteArray("\x41\x03\x09"));
    const Ticks t = tick(op, q, 1000);
    QCOMPARE(t.sendCalls, everyTwenty(1, 381));
    QCOMPARE(t.endedAt, 400);
    QCOMPARE(q.count('?'), 20);
    for (const QByteArray& d : q.datagrams())
        QCOMPARE(payloadOf(d), QByteArray("\x41\x03\x09"));
    QCOMPARE(q.addresses().first(), kPeer);
    QCOMPARE(int(q.ports().first()), int(kPort));
    // Timed sends pass 1 as the push timeout, while direct answers to a packet pass 10, as the
    // next test shows.
    QCOMPARE(q.timeouts().first(), 1);
    std::unique_ptr<SDK8129Evt> e(op.ToExpired());
    QCOMPARE(e->type, quint32(SDK8129Evt_AckMissed));
    QCOMPARE(evtPayload(*e), QByteArray("\x41\x03\x09"));
}

void TestSdk8129Operations::requestConfirmedLate()
{
    FakeOutgoingQueue q;
    QHostAddress peer = peerCopy();
    SDK8129RequestOut op(&peer, kPort, kTs, static_cast<SDK8129ProtocolCmdEnum>(kCmd), nullptr);
    // The first 49 calls hold three sends, on calls 1, 21 and 41.
    QCOMPARE(tick(op, q, 49).sendCalls, everyTwenty(1, 41));
    bool claimed = false;
    // A confirmation is answered with ';' at once, inside OnPacketReceived, and gives no event: it
    // only says that the peer is working on the request.
    QVERIFY(!offer(op, q, ',', &claimed));
    QVERIFY(claimed);
    QCOMPARE(q.count(';'), 1);
    QCOMPARE(q.timeouts().last(), 10);
    const Ticks t = tick(op, q, 2000, 50);
    QVERIFY(t.sendCalls.isEmpty()); // no '?' after the confirmation
    // The wait after a confirmation is 6000 ms, or 1200 calls, counted from the confirmation and
    // not from the first send. It came after call 49, so the end is on call 1249.
    QCOMPARE(t.endedAt, 49 + 1200);
    std::unique_ptr<SDK8129Evt> e(op.ToExpired());
    QCOMPARE(e->type, quint32(SDK8129Evt_AckMissed));
}

// Each confirmation starts the 1200 calls afresh. After 1000 of them a second one arrives, and the
// request then lives for another 1200, so a slow peer can keep it open by confirming again.
void TestSdk8129Operations::secondConfirmationRestartsWait()
{
    FakeOutgoingQueue q;
    QHostAddress peer = peerCopy();
    SDK8129RequestOut op(&peer, kPort, kTs, static_cast<SDK8129ProtocolCmdEnum>(kCmd), nullptr);
    tick(op, q, 1);
    offer(op, q, ',');
    QCOMPARE(tick(op, q, 1000, 2).endedAt, -1);
    offer(op, q, ',');
    QCOMPARE(q.count(';'), 2);
    QCOMPARE(tick(op, q, 2000).endedAt, 1200);
}

// The confirmation may get lost, so a response has to be accepted without it. It is acknowledged
// with an empty '.', reported at once, and the repeats of the request stop.
void TestSdk8129Operations::responseWithoutConfirmation()
{
    FakeOutgoingQueue q;
    QHostAddress peer = peerCopy();
    SDK8129RequestOut op(&peer, kPort, kTs, static_cast<SDK8129ProtocolCmdEnum>(kCmd), new QByteArray("req"));
    tick(op, q, 10);
    bool claimed = false;
    std::unique_ptr<SDK8129Evt> e = offer(op, q, 'S', &claimed, kTs, kCmd, kPeer, kPort, QByteArray("resp"));
    QVERIFY(claimed);
    QVERIFY(e);
    QCOMPARE(e->type, quint32(SDK8129Evt_AckOK));
    QCOMPARE(evtPayload(*e), QByteArray("req")); // the request's payload, not the response's
    QCOMPARE(q.count('.'), 1);
    QCOMPARE(payloadOf(q.datagrams().last()), QByteArray());
    const Ticks t = tick(op, q, 1000, 11);
    QVERIFY(t.sendCalls.isEmpty());
    // The answered request stays for another 600 calls, or 3000 ms, to acknowledge repeats in case
    // its '.' was lost. Answered after call 10, it ends on call 610.
    QCOMPARE(t.endedAt, 10 + 600);
    // The result was already reported when the response came, so the end of the stay must not give
    // a second event.
    QVERIFY(!std::unique_ptr<SDK8129Evt>(op.ToExpired()));
}

// During the stay any further response is claimed and acknowledged again, but not reported, even
// when its outcome differs from the first.
void TestSdk8129Operations::repeatedResponseDuringStay()
{
    FakeOutgoingQueue q;
    QHostAddress peer = peerCopy();
    SDK8129RequestOut op(&peer, kPort, kTs, static_cast<SDK8129ProtocolCmdEnum>(kCmd), nullptr);
    tick(op, q, 1);
    offer(op, q, ',');
    QVERIFY(offer(op, q, 'S'));
    tick(op, q, 100);
    bool claimed = false;
    QVERIFY(!offer(op, q, 'S', &claimed));
    QVERIFY(claimed);
    QVERIFY(!offer(op, q, 'F'));
    QCOMPARE(q.count('.'), 3);
    // 100 calls of the stay had passed before the repeats, and 500 follow, which makes 600:
    // repeats do not prolong it.
    QCOMPARE(tick(op, q, 1000).endedAt, 500);
    QVERIFY(!std::unique_ptr<SDK8129Evt>(op.ToExpired()));
}

// The event type equals the character code of the response: 83 is 'S', 70 is 'F' and 66 is 'B'.
void TestSdk8129Operations::outcomes_data()
{
    QTest::addColumn<char>("response");
    QTest::addColumn<uint>("evt");
    QTest::newRow("success") << 'S' << 83u;
    QTest::newRow("failure") << 'F' << 70u;
    QTest::newRow("busy") << 'B' << 66u;
}

void TestSdk8129Operations::outcomes()
{
    QFETCH(char, response);
    QFETCH(uint, evt);
    FakeOutgoingQueue q;
    QHostAddress peer = peerCopy();
    // The payload ends in a zero byte, so its length of 3 is passed explicitly.
    SDK8129RequestOut op(&peer, kPort, kTs, static_cast<SDK8129ProtocolCmdEnum>(kCmd),
                         new QByteArray("\x44\x07\x00", 3));
    tick(op, q, 3);
    offer(op, q, ',');
    std::unique_ptr<SDK8129Evt> e = offer(op, q, response);
    QVERIFY(e);
    QCOMPARE(e->type, evt);
    QCOMPARE(int(e->length), 3);
    QCOMPARE(e->cmd, uint(kCmd));
    QCOMPARE(int(e->timestamp), int(kTs));
    QCOMPARE(int(e->port), int(kPort));
}

// A confirmation that arrives after the answer, for example delivered out of order, puts the
// request back into its waiting state. One request can therefore give two events: a success
// followed by a missed acknowledgement or by another response.
void TestSdk8129Operations::confirmationAfterAnswer()
{
    FakeOutgoingQueue q;
    QHostAddress peer = peerCopy();
    SDK8129RequestOut op(&peer, kPort, kTs, static_cast<SDK8129ProtocolCmdEnum>(kCmd), nullptr);
    tick(op, q, 1);
    QVERIFY(offer(op, q, 'S'));
    tick(op, q, 10);
    offer(op, q, ','); // back to Confirmed, a new 6000 ms wait
    QCOMPARE(tick(op, q, 2000).endedAt, 1200);
    std::unique_ptr<SDK8129Evt> e(op.ToExpired());
    QCOMPARE(e->type, quint32(SDK8129Evt_AckMissed));

    SDK8129RequestOut again(&peer, kPort, kTs, static_cast<SDK8129ProtocolCmdEnum>(kCmd), nullptr);
    tick(again, q, 1);
    QVERIFY(offer(again, q, 'S'));
    offer(again, q, ',');
    // Since the confirmation reopened the request, this response counts as the first of a new wait
    // and is reported, unlike a repeat during the stay.
    std::unique_ptr<SDK8129Evt> second = offer(again, q, 'F');
    QVERIFY(second);
    QCOMPARE(second->type, quint32(SDK8129Evt_AckKO));
}

// The first rows have the right identity but types a waiting request has no use for; the last two
// have a usable type but come from the wrong port.
void TestSdk8129Operations::requestIgnoresOtherTypesAndPorts_data()
{
    QTest::addColumn<char>("type");
    QTest::addColumn<int>("port");
    for (char t : {'.', '!', '?', '*', ';', 'O'})
        QTest::addRow("type %c", t) << t << int(kPort);
    QTest::newRow("response from another port") << 'S' << kPort + 1;
    QTest::newRow("confirmation from another port") << ',' << kPort + 1;
}

void TestSdk8129Operations::requestIgnoresOtherTypesAndPorts()
{
    QFETCH(char, type);
    QFETCH(int, port);
    FakeOutgoingQueue q;
    QHostAddress peer = peerCopy();
    SDK8129RequestOut op(&peer, kPort, kTs, static_cast<SDK8129ProtocolCmdEnum>(kCmd), nullptr);
    tick(op, q, 1);
    // Starting from true, the check below passes only if offer() really wrote false.
    bool claimed = true;
    QVERIFY(!offer(op, q, type, &claimed, kTs, kCmd, kPeer, static_cast<quint16>(port)));
    QVERIFY(!claimed);
    QCOMPARE(q.datagrams().size(), 1); // nothing answered
    // The ignored packet must not touch the timing either: the request still ends on call 400.
    QCOMPARE(tick(op, q, 1000, 2).endedAt, 400);
}

// A refused push is tried again on the next call, so calls 1 to 3 fail and call 4 succeeds. The 20
// calls to the next send count from the accepted one, giving 24, while the total life still counts
// from the first call.
void TestSdk8129Operations::refusedRequestPushIsRetried()
{
    FakeOutgoingQueue q;
    q.refuseNext(3);
    QHostAddress peer = peerCopy();
    SDK8129RequestOut op(&peer, kPort, kTs, static_cast<SDK8129ProtocolCmdEnum>(kCmd), nullptr);
    const Ticks t = tick(op, q, 1000);
    QCOMPARE(t.sendCalls.first(), 4);
    QCOMPARE(t.sendCalls.at(1), 24);
    QCOMPARE(t.endedAt, 400);
    QCOMPARE(q.refused(), 3);
}

// The receiving side repeats its ',' on the same schedule until the peer acknowledges it. If that
// never happens, the exchange ends without an event, so the program does not see a request whose
// confirmation was never acknowledged.
void TestSdk8129Operations::requestInConfirmsUntilAck()
{
    FakeOutgoingQueue q;
    QHostAddress peer = peerCopy();
    SDK8129RequestIn op(&peer, kPort, kTs, static_cast<SDK8129ProtocolCmdEnum>(kCmd), nullptr);
    const Ticks t = tick(op, q, 1000);
    QCOMPARE(t.sendCalls, everyTwenty(1, 381));
    QCOMPARE(q.count(','), 20);
    QCOMPARE(payloadOf(q.datagrams().first()), QByteArray());
    QCOMPARE(t.endedAt, 400);
    QVERIFY(!std::unique_ptr<SDK8129Evt>(op.ToExpired()));
}

// A repeated request is claimed, which keeps it from opening a second exchange. It is not
// confirmed again at once because the timed repeats already do that.
void TestSdk8129Operations::requestInAbsorbsRepeats()
{
    FakeOutgoingQueue q;
    QHostAddress peer = peerCopy();
    SDK8129RequestIn op(&peer, kPort, kTs, static_cast<SDK8129ProtocolCmdEnum>(kCmd), nullptr);
    tick(op, q, 5);
    bool claimed = false;
    QVERIFY(!offer(op, q, '?', &claimed));
    QVERIFY(claimed);
    QCOMPARE(q.count(','), 1); // no extra confirmation
    QVERIFY(!offer(op, q, 'S', &claimed));
    QVERIFY(!claimed);
}

// Only the ';' from the peer releases the request to the program, with the payload that came with
// the original '?'. Port, timestamp and command differ from the shared constants, so a value taken
// from elsewhere would show.
void TestSdk8129Operations::requestInReportsOnce()
{
    FakeOutgoingQueue q;
    QHostAddress peer = peerCopy();
    SDK8129RequestIn op(&peer, 6001, 77, SDK8129Cmd_GetEndpointList, new QByteArray("ask"));
    tick(op, q, 1);
    bool claimed = false;
    std::unique_ptr<SDK8129Evt> e = offer(op, q, ';', &claimed, 77, 48, kPeer, 6001);
    QVERIFY(claimed);
    QVERIFY(e);
    QCOMPARE(e->type, quint32(SDK8129Evt_Request));
    QCOMPARE(evtPayload(*e), QByteArray("ask"));
    QCOMPARE(e->cmd, 48u);
    QCOMPARE(int(e->timestamp), 77);
    QCOMPARE(int(e->port), 6001);
    QCOMPARE(tick(op, q, 5).endedAt, 1); // ends in the same cycle
}

// Both directions give the same text, so a log line made from it does not tell who sent the
// request.
void TestSdk8129Operations::requestToString()
{
    QHostAddress peer(QStringLiteral("10.0.0.7"));
    SDK8129RequestOut out(&peer, 777, 42, SDK8129Cmd_StartCalibration, nullptr);
    SDK8129RequestIn in(&peer, 777, 42, SDK8129Cmd_StartCalibration, nullptr);
    const QString expected = QStringLiteral(" Request   Start calibration  ts: 42 Ip: 10.0.0.7 Port: 777");
    QCOMPARE(out.ToString(), expected);
    QCOMPARE(in.ToString(), expected);
}

void TestSdk8129Operations::ackOutAcknowledgedAtOnce()
{
    FakeOutgoingQueue q;
    QHostAddress peer = peerCopy();
    SDK8129NotificationOut op(&peer, kPort, SDK8129Cmd_BookingCall, new QByteArray("\x01\x02\x05\x06", 4));
    QCOMPARE(tick(op, q, 1).sendCalls, QList<int>{1});
    QCOMPARE(packetType(q.datagrams().first()), '!');
    bool claimed = false;
    // The notification chose its own timestamp, so the acknowledgement has to ask for it. The
    // payload of the acknowledgement is not passed on: the event carries what was sent.
    std::unique_ptr<SDK8129Evt> e =
        offer(op, q, '.', &claimed, op.GetTimestamp(), 152, kPeer, kPort, QByteArray("ignored"));
    QVERIFY(claimed);
    QCOMPARE(e->type, quint32(SDK8129Evt_AckOK));
    QCOMPARE(e->cmd, 152u);
    QCOMPARE(int(e->timestamp), int(op.GetTimestamp()));
    QCOMPARE(evtPayload(*e), QByteArray("\x01\x02\x05\x06", 4));
    // Unlike an answered request, an acknowledged notification does not stay on: it ends on the
    // very next call, without another send.
    QCOMPARE(tick(op, q, 5, 2).endedAt, 2);
    QVERIFY(!std::unique_ptr<SDK8129Evt>(op.ToExpired()));
    QCOMPARE(q.datagrams().size(), 1);
}

// Responses are repeated on the same schedule as requests: 20 sends up to call 381 and an end on
// call 400, here with an event because nobody acknowledged.
void TestSdk8129Operations::ackOutNeverAcknowledged()
{
    FakeOutgoingQueue q;
    QHostAddress peer = peerCopy();
    SDK8129SuccResponseOut op(&peer, kPort, kTs, static_cast<SDK8129ProtocolCmdEnum>(kCmd), nullptr);
    const Ticks t = tick(op, q, 1000);
    QCOMPARE(t.sendCalls, everyTwenty(1, 381));
    QCOMPARE(q.count('S'), 20);
    QCOMPARE(t.endedAt, 400);
    std::unique_ptr<SDK8129Evt> e(op.ToExpired());
    QCOMPARE(e->type, quint32(SDK8129Evt_AckMissed));
}

void TestSdk8129Operations::ackOutFirstPushRefused()
{
    FakeOutgoingQueue q;
    q.refuseNext(1);
    QHostAddress peer = peerCopy();
    SDK8129FailResponseOut op(&peer, kPort, kTs, static_cast<SDK8129ProtocolCmdEnum>(kCmd), nullptr);
    const Ticks t = tick(op, q, 1000);
    // The refused first call moves the whole schedule by one, to 2, 22 and so on up to 382, but
    // the end stays on call 400.
    QCOMPARE(t.sendCalls, everyTwenty(2, 382));
    QCOMPARE(t.endedAt, 400);
}

// Each of the first four rows changes one part of the identity; the last has the right identity
// but is not an acknowledgement.
void TestSdk8129Operations::ackOutIgnoresForeignAcks_data()
{
    QTest::addColumn<char>("type");
    QTest::addColumn<int>("ts");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("port");
    const QString p = kPeer.toString();
    QTest::newRow("other timestamp") << '.' << kTs + 1 << int(kCmd) << p << int(kPort);
    QTest::newRow("other command") << '.' << int(kTs) << kCmd + 1 << p << int(kPort);
    QTest::newRow("other address") << '.' << int(kTs) << int(kCmd) << QStringLiteral("127.0.0.8")
                                   << int(kPort);
    QTest::newRow("other port") << '.' << int(kTs) << int(kCmd) << p << kPort + 1;
    QTest::newRow("not an ack") << 'S' << int(kTs) << int(kCmd) << p << int(kPort);
}

void TestSdk8129Operations::ackOutIgnoresForeignAcks()
{
    QFETCH(char, type);
    QFETCH(int, ts);
    QFETCH(int, cmd);
    QFETCH(QString, from);
    QFETCH(int, port);
    FakeOutgoingQueue q;
    QHostAddress peer = peerCopy();
    SDK8129SuccResponseOut op(&peer, kPort, kTs, static_cast<SDK8129ProtocolCmdEnum>(kCmd), nullptr);
    tick(op, q, 1);
    bool claimed = true;
    QVERIFY(!offer(op, q, type, &claimed, static_cast<quint16>(ts), static_cast<quint8>(cmd),
                   QHostAddress(from), static_cast<quint16>(port)));
    QVERIFY(!claimed);
    QCOMPARE(tick(op, q, 1000, 2).endedAt, 400);
}

// A queue that never accepts must not keep an operation alive. Each one tries again on every call
// before its last and gives up without trying on the last, so there is one refusal fewer than
// calls: 399 of 400, 599 of 600 and 199 of 200.
void TestSdk8129Operations::unboundSocket()
{
    FakeOutgoingQueue q;
    q.setRefuseAll(true);
    QHostAddress peer = peerCopy();
    SDK8129NotificationOut out(&peer, kPort, SDK8129Cmd_Log, nullptr);
    QCOMPARE(tick(out, q, 1000).endedAt, 400);
    QCOMPARE(q.refused(), 399);
    std::unique_ptr<SDK8129Evt> e(out.ToExpired());
    QCOMPARE(e->type, quint32(SDK8129Evt_AckMissed));

    FakeOutgoingQueue q2;
    q2.setRefuseAll(true);
    SDK8129NotificationIn in(&peer, kPort, kTs, SDK8129Cmd_Log, nullptr);
    QCOMPARE(tick(in, q2, 1000).endedAt, 600);
    QCOMPARE(q2.refused(), 599);
    QVERIFY(!std::unique_ptr<SDK8129Evt>(in.ToExpired()));

    FakeOutgoingQueue q3;
    q3.setRefuseAll(true);
    SDK8129PulseOut pulse(&peer, kPort, SDK8129Cmd_C6From812x, nullptr);
    // A pulse normally ends with its first accepted push. If none is accepted it gives up after
    // 200 calls, or 1000 ms.
    QCOMPARE(tick(pulse, q3, 1000).endedAt, 200);
    QCOMPARE(q3.refused(), 199);
}

// The first acknowledgement is sent by the timer, later ones directly when a repeat arrives. The
// operation then lives on only so that those repeats find it and do not open a new exchange.
void TestSdk8129Operations::ackInAcknowledgesAndAbsorbsRepeats()
{
    FakeOutgoingQueue q;
    QHostAddress peer = peerCopy();
    SDK8129NotificationIn op(&peer, kPort, kTs, SDK8129Cmd_AlarmCall, new QByteArray("alarm"));
    QCOMPARE(tick(op, q, 1).sendCalls, QList<int>{1});
    QCOMPARE(packetType(q.datagrams().first()), '.');
    QCOMPARE(payloadOf(q.datagrams().first()), QByteArray("alarm")); // the ack echoes the payload
    QCOMPARE(tick(op, q, 100, 2).sendCalls, QList<int>{});           // the timed ack goes once
    bool claimed = false;
    QVERIFY(!offer(op, q, '!', &claimed, kTs, 151));
    QVERIFY(claimed);
    QCOMPARE(q.count('.'), 2);
    // 101 calls have been made by now, so the numbering goes on at 102 and the end is counted from
    // the very first call.
    QCOMPARE(tick(op, q, 1000, 102).endedAt, 600); // repeats do not extend the life
    QVERIFY(!std::unique_ptr<SDK8129Evt>(op.ToExpired()));
}

// An incoming exchange claims only repeats of its own packet type. A notification with the same
// identity is left for others, even though IsForMe would accept it.
void TestSdk8129Operations::ackInIgnoresOtherType()
{
    FakeOutgoingQueue q;
    QHostAddress peer = peerCopy();
    SDK8129SuccResponseIn op(&peer, kPort, kTs, static_cast<SDK8129ProtocolCmdEnum>(kCmd), nullptr);
    bool claimed = true;
    QVERIFY(!offer(op, q, '!', &claimed));
    QVERIFY(!claimed);
    QVERIFY(!offer(op, q, 'S', &claimed));
    QVERIFY(claimed);
}

void TestSdk8129Operations::pulseSentOnce()
{
    FakeOutgoingQueue q;
    QHostAddress peer = peerCopy();
    SDK8129PulseOut op(&peer, kPort, SDK8129Cmd_C6From812x, new QByteArray(48, 'c'));
    const Ticks t = tick(op, q, 10);
    QCOMPARE(t.sendCalls, QList<int>{1});
    // The pulse is over in the same call that sends it, because it expects no acknowledgement.
    QCOMPARE(t.endedAt, 1);
    QCOMPARE(packetType(q.datagrams().first()), '*');
    QCOMPARE(payloadOf(q.datagrams().first()), QByteArray(48, 'c'));
    bool claimed = true;
    // The packet carries the pulse's own timestamp and its command number, 150, so only the type
    // '.' can be the reason it is left unclaimed.
    QVERIFY(!offer(op, q, '.', &claimed, op.GetTimestamp(), 150));
    QVERIFY(!claimed);
    QVERIFY(!std::unique_ptr<SDK8129Evt>(op.ToExpired()));
}

// These two classes choose their own timestamp, which lies between 0 and 999. The value is not
// predictable, so the test checks the bound on many objects.
void TestSdk8129Operations::timestampsFromClock()
{
    QHostAddress peer = peerCopy();
    for (int i = 0; i < 20; ++i) {
        SDK8129NotificationOut n(&peer, kPort, SDK8129Cmd_Log, nullptr);
        SDK8129PulseOut p(&peer, kPort, SDK8129Cmd_C6From812x, nullptr);
        QVERIFY(n.GetTimestamp() <= 999);
        QVERIFY(p.GetTimestamp() <= 999);
    }
}

// The index selects the class to construct in the switch below, since a data table cannot hold a
// type.
void TestSdk8129Operations::subclassTypes_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<char>("sent");
    QTest::newRow("succ out") << 0 << 'S';
    QTest::newRow("fail out") << 1 << 'F';
    QTest::newRow("busy out") << 2 << 'B';
    QTest::newRow("notification out") << 3 << '!';
}

void TestSdk8129Operations::subclassTypes()
{
    QFETCH(int, which);
    QFETCH(char, sent);
    FakeOutgoingQueue q;
    QHostAddress peer = peerCopy();
    const auto cmd = static_cast<SDK8129ProtocolCmdEnum>(kCmd);
    std::unique_ptr<SDK8129Operation> op;
    switch (which) {
    case 0:
        op.reset(new SDK8129SuccResponseOut(&peer, kPort, kTs, cmd, nullptr));
        break;
    case 1:
        op.reset(new SDK8129FailResponseOut(&peer, kPort, kTs, cmd, nullptr));
        break;
    case 2:
        op.reset(new SDK8129BusyResponseOut(&peer, kPort, kTs, cmd, nullptr));
        break;
    default:
        // This constructor takes no timestamp, unlike the three responses, which have to repeat
        // the one from the request they answer.
        op.reset(new SDK8129NotificationOut(&peer, kPort, cmd, nullptr));
        break;
    }
    tick(*op, q, 1);
    QCOMPARE(packetType(q.datagrams().first()), sent);
}

void TestSdk8129Operations::ackToString()
{
    QHostAddress peer(QStringLiteral("10.0.0.7"));
    SDK8129FailResponseOut f(&peer, 777, 42, SDK8129Cmd_StartCalibration, nullptr);
    QCOMPARE(f.ToString(),
             QStringLiteral(" Failure Response   Start calibration  ts: 42 Ip: 10.0.0.7 Port: 777"));
    SDK8129NotificationIn n(&peer, 777, 42, SDK8129Cmd_Log, nullptr);
    QCOMPARE(n.ToString(), QStringLiteral(" Notification   Log  ts: 42 Ip: 10.0.0.7 Port: 777"));
    SDK8129PulseOut p(&peer, 777, SDK8129Cmd_C6From812x, nullptr);
    // The timestamp of a pulse is not known in advance, so only the text before it can be
    // compared.
    QVERIFY(p.ToString().startsWith(QStringLiteral(" Pulse  C6 from 812x ts: ")));
}

// No GUI application is created; a QCoreApplication is enough for these tests, which call the
// operations directly and wait for nothing.
QTEST_GUILESS_MAIN(TestSdk8129Operations)
#include "tst_sdk8129operations.moc"
