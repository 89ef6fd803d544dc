// The facade's life (start, stop, restart, teardown) and every exchange end to end against the
// simulated bridge over real UDP on loopback, with lost, repeated, late and damaged packets.
#include "bridgerig.h"
#include "sdk8129testqueues.h"

#include "sdk8129protocol/istatemachine.h"
#include "sdk8129protocol/sdk8129_alarmcall.h"
#include "sdk8129protocol/sdk8129_bookingcall.h"
#include "sdk8129protocol/sdk8129_c6_8128.h"
#include "sdk8129protocol/sdk8129_geteps.h"
#include "sdk8129protocol/sdk8129_log.h"
#include "sdk8129protocol/sdk8129_operationmanager.h"
#include "sdk8129protocol/sdk8129_setlogger.h"
#include "sdk8129protocol/sdk8129_socketmanager.h"
#include "sdk8129protocol/sdk8129_startaptcalibration.h"
#include "sdk8129protocol/sdk8129_startdoorcalibration.h"
#include "sdk8129protocol/sdk8129_stopaptcalibration.h"
#include "sdk8129protocol/sdk8129_stopdoorcalibration.h"
#include "sdk8129protocol/sdk8129succresponseout.h"
#include "sdk8129protocol/statemachinemanager.h"

#include <QtTest>

namespace {
QByteArray payloadOf(const SDK8129Evt& e)
{
    return QByteArray(reinterpret_cast<const char*>(e.payload), e.length);
}

QList<BridgeSimPacket> ofType(const QList<BridgeSimPacket>& log, char type)
{
    QList<BridgeSimPacket> l;
    for (const BridgeSimPacket& p : log) {
        if (p.type == type)
            l.append(p);
    }
    return l;
}
// A client procedure: start the apartment calibration, wait for its outcome and for three RMS
// values, stop it, and finish on the stop's outcome.
class CalibrationProcedure : public IStateMachine
{
public:
    CalibrationProcedure(QHostAddress bridge, quint16 port, std::atomic<int>& rmsSeen,
                         std::atomic<bool>& done)
        : bridge(std::move(bridge)), port(port), rmsSeen(rmsSeen), done(done)
    {
    }
    ~CalibrationProcedure() override { done = true; }
    bool OnTick(ISDK8129OperationList_Push* operations) override
    {
        if (step == 0 &&
            operations->Push(SDK8129_StartAptCalibration::GetOperation(&bridge, port, 600, 1, 2), 10))
            step = 1;
        if (step == 2 && rmsSeen >= 3 &&
            operations->Push(SDK8129_StopAptCalibration::GetOperation(&bridge, port, 601), 10))
            step = 3;
        return false;
    }
    bool OnEvt(SDK8129Evt* evt, ISDK8129OperationList_Push*) override
    {
        if (evt->type == SDK8129Evt_AckOK && evt->cmd == 231 && evt->timestamp == 600) {
            evt->handled = 1;
            step = 2;
        } else if (evt->type == SDK8129Evt_Notification && evt->cmd == 231) {
            evt->handled = 1;
            ++rmsSeen;
        } else if (evt->type == SDK8129Evt_AckOK && evt->cmd == 232 && evt->timestamp == 601) {
            evt->handled = 1;
            return true;
        }
        return false;
    }

private:
    QHostAddress bridge;
    quint16 port;
    std::atomic<int>& rmsSeen;
    std::atomic<bool>& done;
    int step = 0;
};
} // namespace

class TestSdk8129Protocol : public QObject
{
    Q_OBJECT
private slots:
    // Facade life
    void getHostAddress();
    void destroyedWithoutListening();
    void pushBeforeListening();
    void readyOnceAcrossRestart();
    void startStopCycles();
    void boundToAnyMatchesIpv4Peers();
    void stateMachineDrivesCalibration();
    void destroyedWhileExchangesRun();

    // Calibration operations end to end
    void calibration_data();
    void calibration();
    void finalResponses_data();
    void finalResponses();
    void requestsWithoutPayload();

    // Faults on the wire
    void requestSurvives_data();
    void requestSurvives();
    void silentBridge_data();
    void silentBridge();
    void confirmedButNeverAnswered();

    // Notifications and pulse sent by the library
    void callNotifications_data();
    void callNotifications();
    void logNotification();
    void c6Pulse();

    // Exchanges opened by the bridge
    void bridgeRequestAnswered();
    void bridgeNotificationOnce();
    void bridgePulse();
    void damagedFromBridgeRaisesNothing();
};

void TestSdk8129Protocol::getHostAddress()
{
    uchar a[4] = {192, 168, 1, 10};
    std::unique_ptr<QHostAddress> h(SDK8129Protocol::getHostAddress(a));
    QCOMPARE(*h, QHostAddress(QStringLiteral("192.168.1.10")));
    uchar z[4] = {0, 0, 0, 0};
    std::unique_ptr<QHostAddress> any(SDK8129Protocol::getHostAddress(z));
    QCOMPARE(*any, QHostAddress(QHostAddress::AnyIPv4));
}

void TestSdk8129Protocol::destroyedWithoutListening()
{
    auto p = std::make_unique<SDK8129Protocol>();
    QVERIFY(!p->SocketManager()->isRunning());
    QVERIFY(!p->OperationManager()->isRunning());
    QVERIFY(!p->Pop(0));
    QVERIFY(p->stopListen());
    p.reset();
}

void TestSdk8129Protocol::pushBeforeListening()
{
    SDK8129Protocol p;
    QHostAddress peer(QStringLiteral("127.0.0.9"));
    QVERIFY(p.Push(new SDK8129_GetEPs(&peer, 9, 1), 100)); // waits for the engine; freed with the facade
    QCOMPARE(p.OperationManager()->Count(), 1);
    QVERIFY(!p.Pop(0));
}

void TestSdk8129Protocol::readyOnceAcrossRestart()
{
    BridgeRig rig;
    QVERIFY(rig.up());
    QCOMPARE(rig.ready->count(), 1);
    QHostAddress again = rig.libraryAddress;
    QVERIFY(!rig.protocol->startListen(&again, 0)); // already bound
    QVERIFY(rig.protocol->stopListen());
    QVERIFY(!rig.protocol->SocketManager()->IsBound());
    QVERIFY(rig.listen());
    QTest::qWait(50);
    QCOMPARE(rig.ready->count(), 1);
    QHostAddress bridge = rig.bridgeAddress;
    QVERIFY(rig.push(SDK8129_BookingCall::GetOperation(&bridge, rig.bridge->port(), 1, 2, 3)));
    QVERIFY(rig.waitFor(SDK8129Evt_AckOK, 152));
}

void TestSdk8129Protocol::startStopCycles()
{
    BridgeRig rig;
    QVERIFY(rig.up());
    QHostAddress bridge = rig.bridgeAddress;
    for (int round = 0; round < 5; ++round) {
        QVERIFY(rig.protocol->stopListen());
        QVERIFY(rig.listen());
        QVERIFY(rig.push(new SDK8129_GetEPs(&bridge, rig.bridge->port(), static_cast<quint16>(100 + round))));
        QVERIFY(rig.waitFor(SDK8129Evt_AckOK, 48));
        rig.events.clear();
    }
}

void TestSdk8129Protocol::boundToAnyMatchesIpv4Peers()
{
    BridgeRig rig;
    rig.libraryAddress = QHostAddress::Any; // dual stack: peers arrive as ::ffff:a.b.c.d
    QVERIFY(rig.up());
    QHostAddress bridge = rig.bridgeAddress;
    QVERIFY(rig.push(new SDK8129_GetEPs(&bridge, rig.bridge->port(), 44)));
    QVERIFY(rig.waitFor(SDK8129Evt_AckOK, 48));
}

void TestSdk8129Protocol::stateMachineDrivesCalibration()
{
    BridgeRig rig;
    QVERIFY(rig.up());
    BridgeSimKnobs k;
    k.rmsPeriodMs = 50;
    rig.bridge->setKnobs(k);
    std::atomic<int> rmsSeen{0};
    std::atomic<bool> done{false};
    StateMachineManager machines(rig.protocol.get(), rig.protocol.get(), nullptr);
    QVERIFY(machines.Add(new CalibrationProcedure(rig.bridgeAddress, rig.bridge->port(), rmsSeen, done)));
    QVERIFY(waitUntil([&] { return done.load(); }, 30000));
    QVERIFY(rmsSeen >= 3);
    QCOMPARE(rig.bridge->activeCalibrations(), 0);
    machines.Stop(); // before the facade goes
}

void TestSdk8129Protocol::destroyedWhileExchangesRun()
{
    BridgeRig rig;
    QVERIFY(rig.up());
    BridgeSimKnobs k;
    k.responseDelayMs = 5000; // keep the requests open
    rig.bridge->setKnobs(k);
    QHostAddress bridge = rig.bridgeAddress;
    for (quint16 ts = 1; ts <= 10; ++ts)
        QVERIFY(rig.push(SDK8129_StartAptCalibration::GetOperation(&bridge, rig.bridge->port(), ts, 1, 2)));
    QVERIFY(waitUntil([&] { return rig.bridge->countReceived(';') >= 10; }));
    QElapsedTimer clock;
    clock.start();
    rig.protocol.reset(); // every thread ends before anything is released; ASan checks the rest
    QVERIFY(clock.elapsed() < 5000);
}

void TestSdk8129Protocol::calibration_data()
{
    QTest::addColumn<bool>("apartment");
    QTest::addColumn<QByteArray>("startPayload");
    QTest::addColumn<char>("channel");
    QTest::newRow("apartment") << true << QByteArray("\x41\x03\x09", 3) << 'A';
    QTest::newRow("door") << false << QByteArray("\x44\x07\x00", 3) << 'D';
}

void TestSdk8129Protocol::calibration()
{
    QFETCH(bool, apartment);
    QFETCH(QByteArray, startPayload);
    QFETCH(char, channel);
    BridgeRig rig;
    QVERIFY(rig.up());
    BridgeSimKnobs k;
    k.rmsPeriodMs = 50;
    rig.bridge->setKnobs(k);
    QHostAddress bridge = rig.bridgeAddress;
    const quint16 port = rig.bridge->port();
    SDK8129RequestOut* start = apartment ? SDK8129_StartAptCalibration::GetOperation(&bridge, port, 500, 3, 9)
                                         : SDK8129_StartDoorCalibration::GetOperation(&bridge, port, 500, 7);
    QVERIFY(rig.push(start));
    auto ok = rig.waitFor(SDK8129Evt_AckOK, 231);
    QVERIFY(ok);
    QCOMPARE(int(ok->timestamp), 500);
    QCOMPARE(payloadOf(*ok), startPayload);
    QCOMPARE(int(ok->port), int(port));
    QCOMPARE(QHostAddress(QString::asprintf("%d.%d.%d.%d", ok->ip[0], ok->ip[1], ok->ip[2], ok->ip[3])),
             bridge);
    const auto asked = ofType(rig.bridge->received(), '?');
    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.first().payload, startPayload);
    QCOMPARE(rig.bridge->activeCalibrations(), 1);

    // While calibrating the bridge reports RMS values as notifications.
    QVERIFY(waitUntil([&] { return (rig.collect(), rig.count(SDK8129Evt_Notification, 231) >= 3); }));
    for (const auto& e : rig.events) {
        if (e->type != SDK8129Evt_Notification)
            continue;
        QCOMPARE(char(SDK8129GetRms_GetChannel(e->payload)), channel);
        QVERIFY(SDK8129GetRms_GetValue(e->payload) >= 300);
    }
    QVERIFY(waitUntil([&] { return rig.bridge->notificationAcked(231, 1000); }));

    SDK8129RequestOut* stop = apartment ? SDK8129_StopAptCalibration::GetOperation(&bridge, port, 501)
                                        : SDK8129_StopDoorCalibration::GetOperation(&bridge, port, 501);
    QVERIFY(rig.push(stop));
    QVERIFY(rig.waitFor(SDK8129Evt_AckOK, 232));
    // The acknowledgement may reach us before the bridge has counted the stop.
    QTRY_COMPARE_WITH_TIMEOUT(rig.bridge->activeCalibrations(), 0, 2000);
}

void TestSdk8129Protocol::finalResponses_data()
{
    QTest::addColumn<char>("final");
    QTest::addColumn<uint>("evt");
    QTest::newRow("failure") << 'F' << 70u;
    QTest::newRow("busy") << 'B' << 66u;
}

void TestSdk8129Protocol::finalResponses()
{
    QFETCH(char, final);
    QFETCH(uint, evt);
    BridgeRig rig;
    QVERIFY(rig.up());
    BridgeSimKnobs k;
    k.finalType = final;
    rig.bridge->setKnobs(k);
    QHostAddress bridge = rig.bridgeAddress;
    QVERIFY(rig.push(SDK8129_StartAptCalibration::GetOperation(&bridge, rig.bridge->port(), 77, 1, 2)));
    QVERIFY(rig.waitFor(evt, 231));
    QVERIFY(waitUntil([&] { return rig.bridge->countReceived('.') >= 1; })); // the response is acknowledged
    QCOMPARE(rig.bridge->activeCalibrations(), 0);
}

void TestSdk8129Protocol::requestsWithoutPayload()
{
    BridgeRig rig;
    QVERIFY(rig.up());
    QHostAddress bridge = rig.bridgeAddress;
    QVERIFY(rig.push(new SDK8129_GetEPs(&bridge, rig.bridge->port(), 31)));
    QVERIFY(rig.push(new SDK8129_SetLogger(&bridge, rig.bridge->port(), 32)));
    QVERIFY(rig.waitFor(SDK8129Evt_AckOK, 48));
    QVERIFY(rig.waitFor(SDK8129Evt_AckOK, 50));
    for (const BridgeSimPacket& p : ofType(rig.bridge->received(), '?'))
        QCOMPARE(p.raw.size(), 10);
}

void TestSdk8129Protocol::requestSurvives_data()
{
    QTest::addColumn<BridgeSimKnobs>("knobs");
    BridgeSimKnobs k;
    k.dropIncoming['?'] = 3;
    QTest::newRow("first requests lost") << k;
    k = BridgeSimKnobs();
    k.dropOutgoing[','] = 2;
    QTest::newRow("confirmations lost") << k;
    k = BridgeSimKnobs();
    k.dropIncoming[';'] = 2;
    QTest::newRow("confirmation acks lost") << k;
    k = BridgeSimKnobs();
    k.dropOutgoing['S'] = 2;
    QTest::newRow("final responses lost") << k;
    k = BridgeSimKnobs();
    k.dropIncoming['.'] = 2;
    QTest::newRow("acks of the response lost") << k;
    k = BridgeSimKnobs();
    k.repeatOutgoing = 3;
    QTest::newRow("every packet repeated") << k;
    k = BridgeSimKnobs();
    k.lateMs = 300;
    QTest::newRow("late answers") << k;
    k = BridgeSimKnobs();
    k.damageOutgoing[','] = 2;
    k.damageOutgoing['S'] = 2;
    QTest::newRow("damaged answers") << k;
    k = BridgeSimKnobs();
    k.skipConfirmation = true;
    QTest::newRow("response without confirmation") << k;
}

void TestSdk8129Protocol::requestSurvives()
{
    QFETCH(BridgeSimKnobs, knobs);
    BridgeRig rig;
    QVERIFY(rig.up());
    rig.bridge->setKnobs(knobs);
    QHostAddress bridge = rig.bridgeAddress;
    QVERIFY(rig.push(SDK8129_StartDoorCalibration::GetOperation(&bridge, rig.bridge->port(), 900, 4)));
    QVERIFY(rig.waitFor(SDK8129Evt_AckOK, 231));
    // Exactly one outcome, however often the bridge repeated itself.
    QTest::qWait(300);
    rig.collect();
    QCOMPARE(rig.count(SDK8129Evt_AckOK, 231), 1);
    QCOMPARE(rig.count(SDK8129Evt_AckMissed), 0);
}

void TestSdk8129Protocol::silentBridge_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("cmd");
    QTest::newRow("request") << 0 << 231;
    QTest::newRow("notification") << 1 << 151;
    QTest::newRow("response") << 2 << 48;
}

void TestSdk8129Protocol::silentBridge()
{
    QFETCH(int, which);
    QFETCH(int, cmd);
    BridgeRig rig;
    QVERIFY(rig.up());
    BridgeSimKnobs k;
    k.silent = true;
    rig.bridge->setKnobs(k);
    QHostAddress bridge = rig.bridgeAddress;
    const quint16 port = rig.bridge->port();
    SDK8129Operation* op = nullptr;
    if (which == 0)
        op = SDK8129_StartAptCalibration::GetOperation(&bridge, port, 5, 1, 2);
    else if (which == 1)
        op = SDK8129_AlarmCall::GetOperation(&bridge, port, 1, 2, 3, 4);
    else
        op = new SDK8129SuccResponseOut(&bridge, port, 6, SDK8129Cmd_GetEndpointList, nullptr);
    QVERIFY(rig.push(op));
    QVERIFY(rig.waitFor(SDK8129Evt_AckMissed, cmd, 30000));
    const char type = which == 0 ? '?' : which == 1 ? '!' : 'S';
    const int sent = rig.bridge->countReceived(type);
    QVERIFY2(sent >= 10 && sent <= 20, qPrintable(QString::number(sent)));
    QVERIFY(waitUntil([&] { return rig.protocol->OperationManager()->Count() == 0; }));
}

void TestSdk8129Protocol::confirmedButNeverAnswered()
{
    BridgeRig rig;
    QVERIFY(rig.up());
    BridgeSimKnobs k;
    k.finalType = 0;
    rig.bridge->setKnobs(k);
    QHostAddress bridge = rig.bridgeAddress;
    QVERIFY(rig.push(SDK8129_StopAptCalibration::GetOperation(&bridge, rig.bridge->port(), 8)));
    QVERIFY(rig.waitFor(SDK8129Evt_AckMissed, 232, 60000));
    QVERIFY(rig.bridge->countReceived(';') >= 1);
    QCOMPARE(rig.count(SDK8129Evt_AckOK), 0);
}

void TestSdk8129Protocol::callNotifications_data()
{
    addCallNotificationRows();
}

void TestSdk8129Protocol::callNotifications()
{
    QFETCH(int, which);
    QFETCH(int, cmd);
    QFETCH(QByteArray, payload);
    BridgeRig rig;
    QVERIFY(rig.up());
    BridgeSimKnobs k;
    k.dropIncoming['!'] = 1; // the first one is lost on the way
    rig.bridge->setKnobs(k);
    QHostAddress bridge = rig.bridgeAddress;
    QVERIFY(rig.push(callNotification(which, &bridge, rig.bridge->port())));
    auto ok = rig.waitFor(SDK8129Evt_AckOK, cmd);
    QVERIFY(ok);
    QCOMPARE(payloadOf(*ok), payload);
    const auto got = ofType(rig.bridge->received(), '!');
    QVERIFY(got.size() >= 2);
    QCOMPARE(got.last().payload, payload);
}

void TestSdk8129Protocol::logNotification()
{
    BridgeRig rig;
    QVERIFY(rig.up());
    QHostAddress bridge = rig.bridgeAddress;
    QVERIFY(rig.push(SDK8129_Log::GetOperation(&bridge, rig.bridge->port(), 7, QStringLiteral("cal"),
                                               QStringLiteral("door channel ok"))));
    auto ok = rig.waitFor(SDK8129Evt_AckOK, 49);
    QVERIFY(ok);
    QCOMPARE(int(SDK8129_Log_GetId(ok->payload)), 7);
    QByteArray msg(ok->length - 8, '\0');
    SDK8129_Log_GetMsg(ok.get(), reinterpret_cast<unsigned char*>(msg.data()));
    QCOMPARE(msg, QByteArray("door channel ok"));
}

void TestSdk8129Protocol::c6Pulse()
{
    BridgeRig rig;
    QVERIFY(rig.up());
    QHostAddress bridge = rig.bridgeAddress;
    QVERIFY(rig.push(SDK8129_C6_8128::GetOperation(&bridge, rig.bridge->port(), 1, 2, 3, rig.libraryAddress,
                                                   QHostAddress(), QStringLiteral("1.2.3.4"),
                                                   QStringLiteral("c6"))));
    QVERIFY(waitUntil([&] { return rig.bridge->countReceived('*', 150) == 1; }));
    QCOMPARE(ofType(rig.bridge->received(), '*').first().payload.size(), 48);
    QVERIFY(waitUntil([&] { return rig.protocol->OperationManager()->Count() == 0; }));
    QTest::qWait(100);
    QCOMPARE(rig.bridge->countReceived('*'), 1); // sent once, never repeated
    rig.collect();
    QVERIFY(rig.events.isEmpty());
}

void TestSdk8129Protocol::bridgeRequestAnswered()
{
    BridgeRig rig;
    QVERIFY(rig.up());
    BridgeSimKnobs k;
    k.repeatOutgoing = 2;
    rig.bridge->setKnobs(k);
    rig.bridge->openRequest(rig.libraryAddress, rig.libraryPort(), 48, 4321, QByteArray("list?"));
    auto req = rig.waitFor(SDK8129Evt_Request, 48);
    QVERIFY(req);
    QCOMPARE(payloadOf(*req), QByteArray("list?"));
    QCOMPARE(int(req->timestamp), 4321);
    QCOMPARE(int(req->port), int(rig.bridge->port()));
    // The client answers with the request's identity.
    std::unique_ptr<QHostAddress> peer(SDK8129Operation::GetIp(&req->ip));
    QCOMPARE(*peer, rig.bridgeAddress);
    QVERIFY(rig.push(new SDK8129SuccResponseOut(peer.get(), req->port, req->timestamp,
                                                SDK8129Cmd_GetEndpointList, new QByteArray("eps"))));
    QVERIFY(rig.waitFor(SDK8129Evt_AckOK, 48));
    QVERIFY(waitUntil([&] { return rig.bridge->requestOutcome(48, 4321) == 'S'; }));
    QTest::qWait(300);
    rig.collect();
    QCOMPARE(rig.count(SDK8129Evt_Request), 1); // repeats of the '?' are absorbed
}

void TestSdk8129Protocol::bridgeNotificationOnce()
{
    BridgeRig rig;
    QVERIFY(rig.up());
    BridgeSimKnobs k;
    k.repeatOutgoing = 3;
    k.dropIncoming['.'] = 1; // the bridge misses the first ack and repeats
    rig.bridge->setKnobs(k);
    rig.bridge->openNotification(rig.libraryAddress, rig.libraryPort(), 231, 77,
                                 QByteArray("\x44\x01\x2c", 3));
    auto n = rig.waitFor(SDK8129Evt_Notification, 231);
    QVERIFY(n);
    QCOMPARE(int(SDK8129GetRms_GetValue(n->payload)), 300);
    QVERIFY(waitUntil([&] { return rig.bridge->notificationAcked(231, 77); }));
    QTest::qWait(300);
    rig.collect();
    QCOMPARE(rig.count(SDK8129Evt_Notification), 1);
}

void TestSdk8129Protocol::bridgePulse()
{
    BridgeRig rig;
    QVERIFY(rig.up());
    rig.bridge->sendPulse(rig.libraryAddress, rig.libraryPort(), 150, 3, QByteArray(48, 'p'));
    auto n = rig.waitFor(SDK8129Evt_Notification, 150);
    QVERIFY(n);
    QCOMPARE(int(n->length), 48);
    QTest::qWait(100);
    QCOMPARE(rig.bridge->countReceived('.'), 0); // nobody acknowledges a pulse
}

void TestSdk8129Protocol::damagedFromBridgeRaisesNothing()
{
    BridgeRig rig;
    QVERIFY(rig.up());
    const QByteArray good = BridgeSimPacket::build('!', 49, 10, "msg");
    QByteArray badCrc = good;
    badCrc[badCrc.size() - 1] = static_cast<char>(badCrc.at(badCrc.size() - 1) ^ 0x11);
    QByteArray lying = BridgeSimPacket::build('?', 48, 11, QByteArray());
    lying[7] = 100; // declares a payload it does not carry
    for (const QByteArray& d : {badCrc, lying, good.left(9), QByteArray("AU") + good.mid(2)})
        rig.bridge->sendRaw(rig.libraryAddress, rig.libraryPort(), d);
    rig.bridge->sendPulse(rig.libraryAddress, rig.libraryPort(), 150, 12);
    QVERIFY(rig.waitFor(SDK8129Evt_Notification, 150));
    QTest::qWait(100);
    rig.collect();
    QCOMPARE(rig.events.size(), 1);
    QCOMPARE(rig.bridge->countReceived(','), 0);
    QCOMPARE(rig.bridge->countReceived('.'), 0);
}

QTEST_GUILESS_MAIN(TestSdk8129Protocol)
#include "tst_sdk8129protocol.moc"
