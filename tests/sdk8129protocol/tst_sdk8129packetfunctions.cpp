// Packet format, CRC, header fields and display texts; the command and datagram item classes.
#include "sdk8129protocol/sdk8129command.h"
#include "sdk8129protocol/sdk8129incomingcmd.h"
#include "sdk8129protocol/sdk8129outgoingcmd.h"
#include "sdk8129protocol/sdk8129protocolfunctions.h"

#include <QtTest>

#include <cstring>

namespace {
QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}
unsigned char* bytesOf(QByteArray& b)
{
    return reinterpret_cast<unsigned char*>(b.data());
}
} // namespace

class TestSdk8129PacketFunctions : public QObject
{
    Q_OBJECT
private slots:
    void crc_data();
    void crc();
    void appendCrcWritesHighByteFirst();
    void appendCrcOnTwoBytesWritesZeros();
    void getCrcReadsStoredBytes();
    void setHeader_data();
    void setHeader();
    void packetType_data();
    void packetType();
    void headerPointersAndFields();
    void packetLength();
    void cmdToString_data();
    void cmdToString();
    void typeToString_data();
    void typeToString();
    void longestTextsFitTheirBounds();

    void command_data();
    void command();
    void emptyPayloadEqualsNullPayload();
    void commandCutsOversizedPayload();
    void setContentReplacesEverything();
    void outgoingItemPointsAtCommandBytes();
    void itemDestructionLeavesBytes();
    void incomingFieldsAndIntegrity_data();
    void incomingFieldsAndIntegrity();
};

void TestSdk8129PacketFunctions::crc_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("crc");
    QTest::newRow("empty") << QByteArray() << 0;
    // CRC-16/XMODEM check value.
    QTest::newRow("123456789") << QByteArray("123456789") << 0x31C3;
    QTest::newRow("ten-byte packet head") << hex("434d00013f300000") << 0x9EB0;
    QTest::newRow("abc packet head") << hex("434d12343f310003616263") << 0xA564;
}

void TestSdk8129PacketFunctions::crc()
{
    QFETCH(QByteArray, data);
    QFETCH(int, crc);
    QCOMPARE(int(SDK8129ProtocolCalculateCRC(reinterpret_cast<const unsigned char*>(data.constData()),
                                             static_cast<unsigned short>(data.size()))),
             crc);
}

void TestSdk8129PacketFunctions::appendCrcWritesHighByteFirst()
{
    QByteArray p = hex("434d00013f3000000000");
    SDK8129ProtocolAppendCRC(bytesOf(p), 10);
    QCOMPARE(p, hex("434d00013f3000009eb0"));
}

void TestSdk8129PacketFunctions::appendCrcOnTwoBytesWritesZeros()
{
    QByteArray p = hex("abcd");
    SDK8129ProtocolAppendCRC(bytesOf(p), 2);
    QCOMPARE(p, hex("0000"));
}

void TestSdk8129PacketFunctions::getCrcReadsStoredBytes()
{
    QByteArray p = hex("434d00013f3000009eb0");
    QCOMPARE(int(SDK8129ProtocolGetCRC(bytesOf(p), 10)), 0x9EB0);
}

void TestSdk8129PacketFunctions::setHeader_data()
{
    QTest::addColumn<uint>("header");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("0") << 0u << QByteArray("CM");
    QTest::newRow("AU") << 1u << QByteArray("AU");
    QTest::newRow("VI") << 2u << QByteArray("VI");
    QTest::newRow("CM") << 3u << QByteArray("CM");
    QTest::newRow("7") << 7u << QByteArray("CM");
}

void TestSdk8129PacketFunctions::setHeader()
{
    QFETCH(uint, header);
    QFETCH(QByteArray, magic);
    QByteArray p(4, 'x');
    SDK8129ProtocolSetHeader(bytesOf(p), static_cast<SDK8129ProtocolHeaderEnum>(header));
    QCOMPARE(p.left(2), magic);
    QCOMPARE(p.mid(2), QByteArray("xx"));
}

void TestSdk8129PacketFunctions::packetType_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("type");
    QTest::newRow("AU") << QByteArray("AU") << 1u;
    QTest::newRow("VI") << QByteArray("VI") << 2u;
    QTest::newRow("CM with tail") << QByteArray("CMxyz") << 3u;
    QTest::newRow("second letter wrong") << hex("4358") << 0u;
    QTest::newRow("lower case") << hex("636d") << 0u;
    QTest::newRow("swapped") << hex("4d43") << 0u;
}

void TestSdk8129PacketFunctions::packetType()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, type);
    QCOMPARE(uint(SDK8129ProtocolGetPacketType(reinterpret_cast<const unsigned char*>(bytes.constData()))),
             type);
}

void TestSdk8129PacketFunctions::headerPointersAndFields()
{
    QByteArray p(20, '\0');
    unsigned char* header = SDK8129GetCmdHeader(bytesOf(p));
    QCOMPARE(header, bytesOf(p) + 2);
    QCOMPARE(SDK8129GetCmdPayload(header), bytesOf(p) + 8);
    SDK8129ProtocolCmdSetTimestamp(header, 0x1234);
    QCOMPARE(p.mid(2, 2), hex("1234"));
    QCOMPARE(int(SDK8129ProtocolCmdGetTimestamp(header)), 0x1234);
    SDK8129ProtocolCmdSetPayloadLength(header, 0xABCD);
    QCOMPARE(p.mid(6, 2), hex("abcd"));
    QCOMPARE(int(SDK8129ProtocolCmdGetPayloadLength(header)), 0xABCD);
    SDK8129CmdHeaderClear(); // exported, does nothing
    QCOMPARE(int(SDK8129ProtocolCmdGetPayloadLength(header)), 0xABCD);
}

void TestSdk8129PacketFunctions::packetLength()
{
    QByteArray p(10, '\0');
    SDK8129ProtocolCmdSetPayloadLength(SDK8129GetCmdHeader(bytesOf(p)), 1420);
    QCOMPARE(SDK8129ProtocolCmdGetPacketLength(bytesOf(p)), 1430u);
    SDK8129ProtocolCmdSetPayloadLength(SDK8129GetCmdHeader(bytesOf(p)), 0);
    QCOMPARE(SDK8129ProtocolCmdGetPacketLength(bytesOf(p)), 10u);
}

void TestSdk8129PacketFunctions::cmdToString_data()
{
    QTest::addColumn<uint>("cmd");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("log") << 49u << QByteArray(" Log ");
    QTest::newRow("add endpoint") << 51u << QByteArray(" Add endpoint ro Syslogger");
    QTest::newRow("bypass") << 54u << QByteArray("Bypass call");
    QTest::newRow("door call apt has none") << 153u << QByteArray("*** Unknown !!! ***");
    QTest::newRow("start calibration") << 231u << QByteArray(" Start calibration ");
    QTest::newRow("stop calibration") << 232u << QByteArray(" Stop calibration ");
    QTest::newRow("set volume") << 234u << QByteArray(" Set Volume ");
    QTest::newRow("whole value compared") << 39u + 256u << QByteArray("*** Unknown !!! ***");
    QTest::newRow("unknown") << 1u << QByteArray("*** Unknown !!! ***");
}

void TestSdk8129PacketFunctions::cmdToString()
{
    QFETCH(uint, cmd);
    QFETCH(QByteArray, text);
    char buf[64] = "before:";
    SDK8129ProtocolCmdToString(static_cast<SDK8129ProtocolCmdEnum>(cmd), nullptr, 0, buf);
    QCOMPARE(QByteArray(buf), QByteArray("before:") + text);
}

void TestSdk8129PacketFunctions::typeToString_data()
{
    QTest::addColumn<uint>("type");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("!") << uint('!') << QByteArray(" Notification ");
    QTest::newRow("*") << uint('*') << QByteArray(" Pulse ");
    QTest::newRow(",") << uint(',') << QByteArray(" Confirmation ");
    QTest::newRow(".") << uint('.') << QByteArray(" Ack ");
    QTest::newRow(";") << uint(';') << QByteArray(" +++ Invalid +++ ");
    QTest::newRow("?") << uint('?') << QByteArray(" Request ");
    QTest::newRow("B") << uint('B') << QByteArray(" +++ Invalid +++ ");
    QTest::newRow("C") << uint('C') << QByteArray(" Push file request ");
    QTest::newRow("P") << uint('P') << QByteArray(" Push file request ");
    QTest::newRow("F") << uint('F') << QByteArray(" Failure Response ");
    QTest::newRow("S") << uint('S') << QByteArray(" Successful Response ");
    QTest::newRow("f") << uint('f') << QByteArray("  ");
    QTest::newRow("low byte only") << 289u << QByteArray(" Notification ");
    QTest::newRow("unknown") << uint('Z') << QByteArray(" +++ Invalid +++ ");
}

void TestSdk8129PacketFunctions::typeToString()
{
    QFETCH(uint, type);
    QFETCH(QByteArray, text);
    char buf[64] = "x";
    SDK8129ProtocolTypeToString(static_cast<SDK8129ProtocolTypeEnum>(type), buf);
    QCOMPARE(QByteArray(buf), QByteArray("x") + text);
}

void TestSdk8129PacketFunctions::longestTextsFitTheirBounds()
{
    size_t longestCmd = 0;
    size_t longestType = 0;
    for (uint code = 0; code < 512; ++code) {
        char a[64] = "";
        SDK8129ProtocolCmdToString(static_cast<SDK8129ProtocolCmdEnum>(code), nullptr, 0, a);
        longestCmd = qMax(longestCmd, std::strlen(a));
        char b[64] = "";
        SDK8129ProtocolTypeToString(static_cast<SDK8129ProtocolTypeEnum>(code), b);
        longestType = qMax(longestType, std::strlen(b));
    }
    QCOMPARE(longestCmd, size_t(26));
    QCOMPARE(longestType, size_t(22));
}

void TestSdk8129PacketFunctions::command_data()
{
    QTest::addColumn<int>("timestamp");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("nullPayload");
    QTest::addColumn<QByteArray>("datagram");
    QTest::newRow("no payload") << 1 << 0x3F << 0x30 << QByteArray() << true << hex("434d00013f3000009eb0");
    QTest::newRow("abc") << 0x1234 << 0x3F << 0x31 << QByteArray("abc") << false
                         << hex("434d12343f310003616263a564");
}

void TestSdk8129PacketFunctions::command()
{
    QFETCH(int, timestamp);
    QFETCH(int, type);
    QFETCH(int, cmd);
    QFETCH(QByteArray, payload);
    QFETCH(bool, nullPayload);
    QFETCH(QByteArray, datagram);
    SDK8129Command c(static_cast<ushort>(timestamp), static_cast<uchar>(type), static_cast<uchar>(cmd),
                     nullPayload ? nullptr : &payload);
    QCOMPARE(c.Bytes(), datagram);
    QCOMPARE(payload, nullPayload ? QByteArray() : QByteArray("abc")); // the caller's payload is untouched
}

void TestSdk8129PacketFunctions::emptyPayloadEqualsNullPayload()
{
    QByteArray empty;
    SDK8129Command a(7, '!', 49, &empty);
    SDK8129Command b(7, '!', 49, nullptr);
    QCOMPARE(a.Bytes(), b.Bytes());
    QCOMPARE(a.Bytes().size(), 10);
}

void TestSdk8129PacketFunctions::commandCutsOversizedPayload()
{
    QByteArray big(70000, 'x');
    SDK8129Command c(1, '?', 49, &big);
    QCOMPARE(c.Bytes().size(), SDK8129_MAX_PAYLOAD + 10);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(c.Bytes().constData());
    QCOMPARE(int(SDK8129ProtocolCmdGetPayloadLength(p + 2)), SDK8129_MAX_PAYLOAD);
    QCOMPARE(SDK8129ProtocolCalculateCRC(p, SDK8129_MAX_PAYLOAD + 8),
             SDK8129ProtocolGetCRC(p, SDK8129_MAX_PAYLOAD + 10));
}

void TestSdk8129PacketFunctions::setContentReplacesEverything()
{
    SDK8129Command c(1, '?', 48, nullptr);
    QByteArray content = hex("0001");
    c.setContent(SDK8129Header_AU, &content);
    QByteArray expected = QByteArray("AU") + hex("0001") + QByteArray(2, '\0');
    SDK8129ProtocolAppendCRC(bytesOf(expected), 6);
    QCOMPARE(c.Bytes(), expected);
}

void TestSdk8129PacketFunctions::outgoingItemPointsAtCommandBytes()
{
    auto* c = new SDK8129Command(5, '!', 49, nullptr);
    auto* item = new SDK8129OutgoingCmd(c, QHostAddress(QStringLiteral("127.0.0.9")), 4321);
    QCOMPARE(item->datagram, c->Datagram());
    QCOMPARE(item->address, QHostAddress(QStringLiteral("127.0.0.9")));
    QCOMPARE(int(item->port), 4321);
    QCOMPARE(item->Command(), c);
    SDK8129OutgoingCmd::Dispose(item); // command first, then the item: no leak under ASan
}

void TestSdk8129PacketFunctions::itemDestructionLeavesBytes()
{
    auto* bytes = new QByteArray(hex("434d00013f3000009eb0"));
    auto* item = new SDK8129IncomingCmd(bytes, QHostAddress::LocalHost, 1);
    QVERIFY(!item->handled);
    delete item;
    QCOMPARE(*bytes, hex("434d00013f3000009eb0"));
    delete bytes;
}

void TestSdk8129PacketFunctions::incomingFieldsAndIntegrity_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<bool>("intact");
    QTest::addColumn<int>("available");
    const QByteArray good = hex("434d12343f310003616263a564");
    QTest::newRow("good") << good << true << 3;
    QByteArray badCrc = good;
    badCrc[12] = 0x65;
    QTest::newRow("wrong crc") << badCrc << false << 3;
    QTest::newRow("shorter than its header says") << good.left(11) << false << 3;
    QTest::newRow("payload cut") << good.left(9) << false << 1;
    QTest::newRow("header only") << good.left(8) << false << 0;
    QTest::newRow("too short for a header") << good.left(5) << false << 0;
    QTest::newRow("trailing bytes ignored") << good + "zz" << true << 3;
    QByteArray huge = hex("434d0001213fffff"); // declares 65535 payload bytes
    QTest::newRow("declared length beyond datagram") << huge + QByteArray(4, 'x') << false << 4;
}

void TestSdk8129PacketFunctions::incomingFieldsAndIntegrity()
{
    QFETCH(QByteArray, raw);
    QFETCH(bool, intact);
    QFETCH(int, available);
    SDK8129IncomingCmd* c = new SDK8129IncomingCmd(new QByteArray(raw), QHostAddress::LocalHost, 9);
    QCOMPARE(c->IsIntact(), intact);
    QCOMPARE(c->AvailablePayload(), available);
    if (raw.size() >= 8) {
        QCOMPARE(int(c->Timestamp()), (uchar(raw.at(2)) << 8) | uchar(raw.at(3)));
        QCOMPARE(int(c->PacketType()), int(uchar(raw.at(4))));
    } else {
        QCOMPARE(int(c->PacketType()), 0);
    }
    SDK8129IncomingCmd::Dispose(c);
}

QTEST_GUILESS_MAIN(TestSdk8129PacketFunctions)
#include "tst_sdk8129packetfunctions.moc"
