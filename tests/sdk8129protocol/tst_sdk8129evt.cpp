// Event record, its texts and the payload accessors.
#include "sdk8129protocol/sdk8129evt.h"

#include <QtTest>

#include <cstring>
#include <memory>

class TestSdk8129Evt : public QObject
{
    Q_OBJECT
private slots:
    void initClearsEverything();
    void toStringOfFreshRecord();
    void toStringOfFilledRecord();
    void copyTakesOnlyValidPayload();
    void copyClampsOversizedLength();
    void fromOperationIdTouchesOnlyItsFields();
    void typeToString_data();
    void typeToString();
    void addEndpointAccessors();
    void setLoggerAccessors();
    void logAccessors_data();
    void logAccessors();
    void calibrationAndRmsAccessors();
};

void TestSdk8129Evt::initClearsEverything()
{
    auto evt = std::make_unique<SDK8129Evt>();
    std::memset(evt.get(), 0xAB, sizeof(SDK8129Evt));
    SDK8129EvtInit(evt.get());
    const auto* raw = reinterpret_cast<const unsigned char*>(evt.get());
    for (size_t i = 0; i < sizeof(SDK8129Evt); ++i)
        QCOMPARE(int(raw[i]), 0);
    QCOMPARE(evt->type, quint32(SDK8129Evt_NoOp));
}

void TestSdk8129Evt::toStringOfFreshRecord()
{
    SDK8129Evt evt;
    SDK8129EvtInit(&evt);
    char text[128] = "";
    SDK8129EvtToString(&evt, text);
    QCOMPARE(QByteArray(text), QByteArray("*** Unknown !!! *** No Op IP: 0.0.0.0; Port: 0; Timestamp: 0 "));
}

void TestSdk8129Evt::toStringOfFilledRecord()
{
    SDK8129Evt evt;
    SDK8129EvtInit(&evt);
    evt.cmd = 51;
    evt.type = SDK8129Evt_AckMissed;
    const unsigned char ip[4] = {255, 255, 255, 255};
    std::memcpy(evt.ip, ip, 4);
    evt.port = 65535;
    evt.timestamp = 65535;
    char text[128] = "";
    SDK8129EvtToString(&evt, text);
    const QByteArray expected =
        " Add endpoint ro Syslogger ACK Missed  IP: 255.255.255.255; Port: 65535; Timestamp: 65535 ";
    QCOMPARE(QByteArray(text), expected);
    QVERIFY(std::strlen(text) <= 92);
}

void TestSdk8129Evt::copyTakesOnlyValidPayload()
{
    SDK8129Evt src;
    SDK8129EvtInit(&src);
    src.type = SDK8129Evt_AckOK;
    src.cmd = 231;
    src.port = 777;
    src.timestamp = 42;
    src.ip[0] = 10;
    src.ip[3] = 7;
    src.length = 3;
    std::memset(src.payload, 0x11, sizeof src.payload);
    src.handled = 1;
    SDK8129Evt dst;
    SDK8129EvtInit(&dst);
    std::memset(dst.payload, 0x77, sizeof dst.payload);
    dst.handled = 0;
    SDK8129EvtCopy(&dst, &src);
    QCOMPARE(dst.type, src.type);
    QCOMPARE(dst.cmd, src.cmd);
    QCOMPARE(dst.port, src.port);
    QCOMPARE(dst.timestamp, src.timestamp);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(dst.ip), 4), QByteArray("\x0a\x00\x00\x07", 4));
    QCOMPARE(int(dst.length), 3);
    QCOMPARE(int(dst.payload[2]), 0x11);
    QCOMPARE(int(dst.payload[3]), 0x77);
    QCOMPARE(int(dst.handled), 0);
}

void TestSdk8129Evt::copyClampsOversizedLength()
{
    // A record with a corrupt length never makes the copy run past the payload.
    auto src = std::make_unique<SDK8129Evt>();
    SDK8129EvtInit(src.get());
    src->length = 60000;
    auto dst = std::make_unique<SDK8129Evt>();
    SDK8129EvtInit(dst.get());
    SDK8129EvtCopy(dst.get(), src.get());
    QCOMPARE(int(dst->length), SDK8129_MAX_PAYLOAD);
}

void TestSdk8129Evt::fromOperationIdTouchesOnlyItsFields()
{
    SDK8129Evt evt;
    SDK8129EvtInit(&evt);
    evt.type = SDK8129Evt_AckKO;
    evt.length = 2;
    evt.payload[0] = 9;
    evt.handled = 1;
    SDK8129OperationId id;
    id.timestamp = 500;
    id.ip[0] = 192;
    id.ip[1] = 168;
    id.ip[2] = 1;
    id.ip[3] = 10;
    id.port = 6000;
    id.cmd = 232;
    SDK8129EvtFromOperationId(&evt, &id);
    QCOMPARE(evt.cmd, 232u);
    QCOMPARE(int(evt.timestamp), 500);
    QCOMPARE(int(evt.port), 6000);
    QCOMPARE(int(evt.ip[0]), 192);
    QCOMPARE(int(evt.ip[3]), 10);
    QCOMPARE(evt.type, quint32(SDK8129Evt_AckKO));
    QCOMPARE(int(evt.length), 2);
    QCOMPARE(int(evt.payload[0]), 9);
    QCOMPARE(int(evt.handled), 1);
}

void TestSdk8129Evt::typeToString_data()
{
    QTest::addColumn<uint>("type");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("noop") << 0u << QByteArray(" No Op");
    QTest::newRow("missed") << 16u << QByteArray(" ACK Missed ");
    QTest::newRow("notification") << 33u << QByteArray(" Notification ");
    QTest::newRow("request") << 63u << QByteArray(" Request ");
    QTest::newRow("busy") << 66u << QByteArray(" ACK Busy ");
    QTest::newRow("ko") << 70u << QByteArray(" ACK KO ");
    QTest::newRow("ok") << 83u << QByteArray(" ACK OK ");
    QTest::newRow("whole value compared") << 339u << QByteArray(" Invalid ");
}

void TestSdk8129Evt::typeToString()
{
    QFETCH(uint, type);
    QFETCH(QByteArray, text);
    char buf[64] = "[";
    SDK8129EvtTypeToString(type, buf);
    QCOMPARE(QByteArray(buf), QByteArray("[") + text);
}

void TestSdk8129Evt::addEndpointAccessors()
{
    QByteArray p = QByteArray::fromHex("0102"
                                       "c0a8010a"
                                       "1f90"
                                       "0a000001"
                                       "ffffff00");
    p += QByteArray("desc\0rest", 9) + QByteArray(23, 'z');
    QCOMPARE(p.size(), 48);
    const auto* b = reinterpret_cast<const unsigned char*>(p.constData());
    QCOMPARE(int(SDK8129_AddEp_GetId(b)), 0x0102);
    unsigned char ip[4];
    SDK8129_AddEp_GetPublicIP(b, ip);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(ip), 4), QByteArray::fromHex("c0a8010a"));
    QCOMPARE(int(SDK8129_AddEp_GetPort(b)), 8080);
    SDK8129_AddEp_GetLANIP(b, ip);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(ip), 4), QByteArray::fromHex("0a000001"));
    SDK8129_AddEp_GetSubnet(b, ip);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(ip), 4), QByteArray::fromHex("ffffff00"));
    char desc[33];
    desc[32] = '#';
    SDK8129_AddEp_GetDescription(b, reinterpret_cast<unsigned char*>(desc));
    QCOMPARE(QByteArray(desc, 32), p.mid(16, 32)); // all 32 bytes, past the zero byte
    QCOMPARE(desc[32], '#');                       // and no terminator added
}

void TestSdk8129Evt::setLoggerAccessors()
{
    const QByteArray p = QByteArray::fromHex("7f000001"
                                             "0203");
    const auto* b = reinterpret_cast<const unsigned char*>(p.constData());
    unsigned char ip[4];
    SDK8129SetLogger_GetIP(b, ip);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(ip), 4), QByteArray::fromHex("7f000001"));
    QCOMPARE(int(SDK8129SetLogger_GetPort(b)), 0x0203);
}

void TestSdk8129Evt::logAccessors_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("copied");
    QTest::newRow("message") << 13 << 5;
    QTest::newRow("no message") << 8 << 0;
    QTest::newRow("shorter than the header") << 3 << 0;
    QTest::newRow("full payload") << SDK8129_MAX_PAYLOAD << SDK8129_MAX_PAYLOAD - 8;
    QTest::newRow("corrupt length clamped") << 65535 << SDK8129_MAX_PAYLOAD - 8;
}

void TestSdk8129Evt::logAccessors()
{
    QFETCH(int, length);
    QFETCH(int, copied);
    auto evt = std::make_unique<SDK8129Evt>();
    SDK8129EvtInit(evt.get());
    const QByteArray head = QByteArray::fromHex("0102") + QByteArray("tag\0\0\0", 6);
    std::memcpy(evt->payload, head.constData(), 8);
    std::memset(evt->payload + 8, 'm', SDK8129_MAX_PAYLOAD - 8);
    evt->length = static_cast<quint16>(length);
    QCOMPARE(int(SDK8129_Log_GetId(evt->payload)), 0x0102);
    unsigned char tag[7];
    tag[6] = '#';
    SDK8129_Log_GetTag(evt->payload, tag);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(tag), 7), QByteArray("tag\0\0\0#", 7));
    QByteArray out(SDK8129_MAX_PAYLOAD + 16, '#');
    SDK8129_Log_GetMsg(evt.get(), reinterpret_cast<unsigned char*>(out.data()));
    QCOMPARE(out.indexOf('#'), copied);
}

void TestSdk8129Evt::calibrationAndRmsAccessors()
{
    const QByteArray cal = QByteArray::fromHex("410309");
    const auto* c = reinterpret_cast<const unsigned char*>(cal.constData());
    QCOMPARE(int(SDK8129StartCalibration_GetChannel(c)), 'A');
    QCOMPARE(int(SDK8129StartCalibration_GetTZ8130_Id1(c)), 3);
    QCOMPARE(int(SDK8129StartCalibration_GetTZ8130_Id2(c)), 9);
    const QByteArray rms = QByteArray::fromHex("44012c");
    const auto* r = reinterpret_cast<const unsigned char*>(rms.constData());
    QCOMPARE(int(SDK8129GetRms_GetChannel(r)), 68);
    QCOMPARE(int(SDK8129GetRms_GetValue(r)), 300);
}

QTEST_GUILESS_MAIN(TestSdk8129Evt)
#include "tst_sdk8129evt.moc"
