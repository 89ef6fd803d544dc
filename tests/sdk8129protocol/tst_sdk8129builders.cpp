// Ready-made calibration, call, log, C6 and request operations: what their first packet carries.
#include "sdk8129testqueues.h"

#include "sdk8129protocol/sdk8129_bookingcall.h"
#include "sdk8129protocol/sdk8129_c6_8128.h"
#include "sdk8129protocol/sdk8129_geteps.h"
#include "sdk8129protocol/sdk8129_log.h"
#include "sdk8129protocol/sdk8129_setlogger.h"
#include "sdk8129protocol/sdk8129_startaptcalibration.h"
#include "sdk8129protocol/sdk8129_startdoorcalibration.h"
#include "sdk8129protocol/sdk8129_stopaptcalibration.h"
#include "sdk8129protocol/sdk8129_stopdoorcalibration.h"

#include "bridgesimpacket.h"

#include <QtTest>

#include <memory>

namespace {
const QHostAddress kPeer(QStringLiteral("127.0.0.7"));
constexpr quint16 kPort = 6100;

// The first packet the operation sends.
BridgeSimPacket firstPacket(SDK8129Operation* raw)
{
    std::unique_ptr<SDK8129Operation> op(raw);
    FakeOutgoingQueue q;
    op->OnTimeout(5, &q);
    if (q.datagrams().isEmpty())
        return BridgeSimPacket();
    return BridgeSimPacket::fromRaw(q.datagrams().first(), q.addresses().first(), q.ports().first());
}
} // namespace

class TestSdk8129Builders : public QObject
{
    Q_OBJECT
private slots:
    void calibration_data();
    void calibration();
    void requestsWithoutPayload();
    void calls_data();
    void calls();
    void log_data();
    void log();
    void c6Layout();
    void c6DottedText_data();
    void c6DottedText();
    void c6Text_data();
    void c6Text();
    void notificationTimestampFromClock();
};

void TestSdk8129Builders::calibration_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("start apt") << 0 << 231 << QByteArray("\x41\x03\x09", 3);
    QTest::newRow("start door") << 1 << 231 << QByteArray("\x44\x07\x00", 3);
    QTest::newRow("stop apt") << 2 << 232 << QByteArray("\x41\x00\x00", 3);
    QTest::newRow("stop door") << 3 << 232 << QByteArray("\x44\x00\x00", 3);
}

void TestSdk8129Builders::calibration()
{
    QFETCH(int, which);
    QFETCH(int, cmd);
    QFETCH(QByteArray, payload);
    QHostAddress peer = kPeer;
    SDK8129RequestOut* op = nullptr;
    switch (which) {
    case 0:
        op = SDK8129_StartAptCalibration::GetOperation(&peer, kPort, 500, 3, 9);
        break;
    case 1:
        op = SDK8129_StartDoorCalibration::GetOperation(&peer, kPort, 500, 7);
        break;
    case 2:
        op = SDK8129_StopAptCalibration::GetOperation(&peer, kPort, 500);
        break;
    default:
        op = SDK8129_StopDoorCalibration::GetOperation(&peer, kPort, 500);
        break;
    }
    const BridgeSimPacket p = firstPacket(op);
    QVERIFY(p.intact);
    QCOMPARE(p.type, '?');
    QCOMPARE(int(p.cmd), cmd);
    QCOMPARE(int(p.timestamp), 500);
    QCOMPARE(p.payload, payload);
    QCOMPARE(p.address, kPeer);
    QCOMPARE(int(p.port), int(kPort));
}

void TestSdk8129Builders::requestsWithoutPayload()
{
    QHostAddress peer = kPeer;
    const BridgeSimPacket eps = firstPacket(new SDK8129_GetEPs(&peer, kPort, 11));
    QCOMPARE(eps.raw.size(), 10);
    QCOMPARE(eps.type, '?');
    QCOMPARE(int(eps.cmd), 48);
    QCOMPARE(int(eps.timestamp), 11);
    const BridgeSimPacket logger = firstPacket(new SDK8129_SetLogger(&peer, kPort, 12));
    QCOMPARE(logger.raw.size(), 10);
    QCOMPARE(int(logger.cmd), 50);
}

void TestSdk8129Builders::calls_data()
{
    addCallNotificationRows();
}

void TestSdk8129Builders::calls()
{
    QFETCH(int, which);
    QFETCH(int, cmd);
    QFETCH(QByteArray, payload);
    QHostAddress peer = kPeer;
    SDK8129NotificationOut* op = callNotification(which, &peer, kPort);
    if (which == 3)
        QVERIFY(op->ToString().contains(QStringLiteral("*** Unknown !!! ***")));
    const BridgeSimPacket p = firstPacket(op);
    QCOMPARE(p.type, '!');
    QCOMPARE(int(p.cmd), cmd);
    QCOMPARE(p.payload, payload);
}

void TestSdk8129Builders::log_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("short tag") << "abc"
                               << "hello"
                               << QByteArray("\x00\x07"
                                             "abc\0\0\0"
                                             "hello",
                                             13);
    QTest::newRow("long tag cut to six") << "abcdefgh"
                                         << "m"
                                         << QByteArray("\x00\x07"
                                                       "abcdef"
                                                       "m",
                                                       9);
    QTest::newRow("empty") << ""
                           << "" << QByteArray("\x00\x07\0\0\0\0\0\0", 8);
    QTest::newRow("utf-8 length counts") << "t" << QString::fromUtf8("\xc3\xa8\xc3\xa8")
                                         << QByteArray("\x00\x07"
                                                       "t\0\0\0\0\0"
                                                       "\xc3\xa8\xc3\xa8",
                                                       12);
    QTest::newRow("cut to the payload limit") << "t" << QString(2000, QLatin1Char('x'))
                                              << QByteArray("\x00\x07"
                                                            "t\0\0\0\0\0",
                                                            8) +
                                                     QByteArray(1412, 'x');
}

void TestSdk8129Builders::log()
{
    QFETCH(QString, tag);
    QFETCH(QString, message);
    QFETCH(QByteArray, payload);
    QHostAddress peer = kPeer;
    const BridgeSimPacket p = firstPacket(SDK8129_Log::GetOperation(&peer, kPort, 7, tag, message));
    QCOMPARE(p.type, '!');
    QCOMPARE(int(p.cmd), 49);
    QCOMPARE(p.payload, payload);
}

void TestSdk8129Builders::c6Layout()
{
    QHostAddress peer = kPeer;
    const BridgeSimPacket p = firstPacket(SDK8129_C6_8128::GetOperation(
        &peer, kPort, 0x0102, 3, 4, QHostAddress(QStringLiteral("192.168.1.10")), QHostAddress(),
        QStringLiteral("255.255.255.0"), QStringLiteral("abcde")));
    QCOMPARE(p.type, '*');
    QCOMPARE(int(p.cmd), 150);
    QCOMPARE(p.payload.size(), 48);
    QCOMPARE(p.payload.left(4), QByteArray("\x01\x02\x03\x04", 4));
    QCOMPARE(p.payload.mid(4, 4), QByteArray("\xc0\xa8\x01\x0a", 4));
    QCOMPARE(p.payload.mid(8, 4), QByteArray(4, '\0'));
    QCOMPARE(p.payload.mid(12, 4), QByteArray("\xff\xff\xff\x00", 4));
    QCOMPARE(p.payload.mid(16, 5), QByteArray("abcde"));
    QCOMPARE(p.payload.mid(21), QByteArray(27, '\0'));
}

void TestSdk8129Builders::c6DottedText_data()
{
    QTest::addColumn<QString>("dotted");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty part") << "10.0..1" << QByteArray("\x0a\x00\x00\x01", 4);
    QTest::newRow("extra parts ignored") << "1.2.3.4.5" << QByteArray("\x01\x02\x03\x04", 4);
    QTest::newRow("low eight bits") << "300.-1.x.7" << QByteArray("\x2c\xff\x00\x07", 4);
    QTest::newRow("missing parts are zero") << "9.8" << QByteArray("\x09\x08\x00\x00", 4);
    QTest::newRow("empty text") << "" << QByteArray(4, '\0');
}

void TestSdk8129Builders::c6DottedText()
{
    QFETCH(QString, dotted);
    QFETCH(QByteArray, bytes);
    QHostAddress peer = kPeer;
    const BridgeSimPacket p = firstPacket(SDK8129_C6_8128::GetOperation(&peer, kPort, 0, 0, 0, QHostAddress(),
                                                                        QHostAddress(), dotted, QString()));
    QCOMPARE(p.payload.mid(12, 4), bytes);
}

void TestSdk8129Builders::c6Text_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("field");
    const QString forty = QStringLiteral("0123456789012345678901234567890123456789");
    QTest::newRow("cut at 32") << forty << forty.left(32).toLatin1();
    QTest::newRow("exactly 32, no terminator") << forty.left(32) << forty.left(32).toLatin1();
    QTest::newRow("ipv6 address field zero") << QString() << QByteArray(32, '\0');
}

void TestSdk8129Builders::c6Text()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, field);
    QHostAddress peer = kPeer;
    const BridgeSimPacket p = firstPacket(SDK8129_C6_8128::GetOperation(
        &peer, kPort, 0, 0, 0, QHostAddress(QStringLiteral("fe80::1")), QHostAddress(), QString(), text));
    QCOMPARE(p.payload.size(), 48);
    QCOMPARE(p.payload.mid(4, 4), QByteArray(4, '\0')); // no IPv4 form
    QCOMPARE(p.payload.mid(16), field);
}

void TestSdk8129Builders::notificationTimestampFromClock()
{
    QHostAddress peer = kPeer;
    for (int i = 0; i < 10; ++i) {
        const BridgeSimPacket p = firstPacket(SDK8129_BookingCall::GetOperation(&peer, kPort, 1, 2, 3));
        QVERIFY(p.timestamp <= 999);
    }
}

QTEST_GUILESS_MAIN(TestSdk8129Builders)
#include "tst_sdk8129builders.moc"
