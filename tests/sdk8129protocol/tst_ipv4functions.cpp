// IPv4 header fields, checksum and address helpers.
#include "sdk8129protocol/ipv4functions.h"

#include <QtTest>

namespace {
unsigned char* u(QByteArray& b)
{
    return reinterpret_cast<unsigned char*>(b.data());
}
const unsigned char* cu(const QByteArray& b)
{
    return reinterpret_cast<const unsigned char*>(b.constData());
}
} // namespace

class TestIpV4Functions : public QObject
{
    Q_OBJECT
private slots:
    void versionAndHeaderLength_data();
    void versionAndHeaderLength();
    void headerLengthRead();
    void fields();
    void protocol_data();
    void protocol();
    void checksum_data();
    void checksum();
    void setChecksumIgnoresOldValueAndOptions();
    void swapAddresses();
    void sameClass_data();
    void sameClass();
    void freeAndBroadcast();
    void addressToString();
    void addressToUint32();
};

void TestIpV4Functions::versionAndHeaderLength_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("lengthBytes");
    QTest::addColumn<int>("byte0");
    QTest::newRow("usual") << 0 << 0x40 << 20 << 0x45;
    QTest::newRow("version 4 given low is ignored") << 0 << 4 << 0 << 0x00;
    QTest::newRow("0x45 ORs only 0x40") << 0 << 0x45 << 0 << 0x40;
    QTest::newRow("23 bytes round down to 5 words") << 0 << 0 << 23 << 0x05;
    QTest::newRow("64 bytes overflow the nibble") << 0 << 0 << 64 << 0x00;
    QTest::newRow("bits are never cleared") << 0x0F << 0x40 << 20 << 0x4F;
}

void TestIpV4Functions::versionAndHeaderLength()
{
    QFETCH(int, start);
    QFETCH(int, version);
    QFETCH(int, lengthBytes);
    QFETCH(int, byte0);
    QByteArray h(20, '\0');
    h[0] = static_cast<char>(start);
    IpV4SetVersion(u(h), static_cast<quint8>(version));
    IpV4SetHeaderLength(u(h), static_cast<quint8>(lengthBytes));
    QCOMPARE(int(uchar(h.at(0))), byte0);
}

void TestIpV4Functions::headerLengthRead()
{
    QByteArray h(20, '\0');
    h[0] = 0x46;
    QCOMPARE(int(IpV4GetHeaderLength(cu(h))), 24);
}

void TestIpV4Functions::fields()
{
    QByteArray h(20, '\0');
    IpV4SetTotalLength(u(h), 0x1234);
    IpV4SetIdentification(u(h), 0xABCD);
    IpV4SetFragmentOffset(u(h), 0x4000);
    IpV4SetProtocol(u(h), 17);
    QCOMPARE(h.mid(2, 6), QByteArray::fromHex("1234abcd4000"));
    QCOMPARE(int(IpV4GetTotalLength(cu(h))), 0x1234);
    QCOMPARE(int(uchar(h.at(9))), 17);
}

void TestIpV4Functions::protocol_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("read");
    QTest::newRow("icmp") << 1 << 1;
    QTest::newRow("tcp") << 6 << 6;
    QTest::newRow("udp") << 17 << 17;
    QTest::newRow("igmp unlisted") << 2 << 0;
}

void TestIpV4Functions::protocol()
{
    QFETCH(int, value);
    QFETCH(int, read);
    QByteArray h(20, '\0');
    IpV4SetProtocol(u(h), static_cast<quint8>(value));
    QCOMPARE(int(IpV4GetProtocol(cu(h))), read);
}

void TestIpV4Functions::checksum_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("sum");
    QTest::newRow("empty") << QByteArray() << 0xFFFF;
    QTest::newRow("odd single byte") << QByteArray::fromHex("01") << 0xFEFF;
    // RFC 1071 example words 0001 f203 f4f5 f6f7: sum ddf2, complement 220d.
    QTest::newRow("rfc1071") << QByteArray::fromHex("0001f203f4f5f6f7") << 0x220D;
    QTest::newRow("carry folded") << QByteArray::fromHex("ffffffff") << 0x0000;
}

void TestIpV4Functions::checksum()
{
    QFETCH(QByteArray, data);
    QFETCH(int, sum);
    QCOMPARE(int(IpV4CalculateChecksum(cu(data), static_cast<quint16>(data.size()))), sum);
}

void TestIpV4Functions::setChecksumIgnoresOldValueAndOptions()
{
    // A well-known header: 4500 0073 0000 4000 4011 b861 c0a8 0001 c0a8 00c7.
    QByteArray h = QByteArray::fromHex("450000730000400040110000c0a80001c0a800c7");
    IpV4SetChecksum(u(h));
    QCOMPARE(h.mid(10, 2), QByteArray::fromHex("b861"));
    QByteArray again = h;
    IpV4SetChecksum(u(again));
    QCOMPARE(again, h);
    QByteArray withOptions = h + QByteArray(4, '\x7f');
    withOptions[0] = 0x46; // says 24 bytes: the sum still covers 20
    IpV4SetChecksum(u(withOptions));
    QCOMPARE(IpV4CalculateChecksum(cu(withOptions), 20), quint16(0));
}

void TestIpV4Functions::swapAddresses()
{
    QByteArray h = QByteArray::fromHex("45000000000000000000000001020304"
                                       "0a0b0c0d");
    IpV4SwapAddresses(u(h));
    QCOMPARE(h.mid(12, 8), QByteArray::fromHex("0a0b0c0d01020304"));
}

void TestIpV4Functions::sameClass_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<QByteArray>("mask");
    QTest::addColumn<bool>("same");
    const QByteArray x = QByteArray::fromHex("c0a8010a");
    const QByteArray y = QByteArray::fromHex("c0a801c8");
    QTest::newRow("/24") << x << y << QByteArray::fromHex("ffffff00") << true;
    QTest::newRow("/25") << x << y << QByteArray::fromHex("ffffff80") << false;
    QTest::newRow("no mask") << x << QByteArray::fromHex("0a000001") << QByteArray(4, '\0') << true;
}

void TestIpV4Functions::sameClass()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(QByteArray, mask);
    QFETCH(bool, same);
    QCOMPARE(IsTheSameClass(cu(a), cu(b), cu(mask)), same);
}

void TestIpV4Functions::freeAndBroadcast()
{
    const QByteArray zero(4, '\0');
    const QByteArray all(4, '\xff');
    const QByteArray some = QByteArray::fromHex("ffffff00");
    QVERIFY(IpV4IsFree(cu(zero)));
    QVERIFY(!IpV4IsFree(cu(some)));
    QVERIFY(IpV4IsBroadcast(cu(all)));
    QVERIFY(!IpV4IsBroadcast(cu(some)));
}

void TestIpV4Functions::addressToString()
{
    const QByteArray a = QByteArray::fromHex("0a000007");
    char text[32] = "ip=";
    IpV4Address_ToString(cu(a), text);
    QCOMPARE(QByteArray(text), QByteArray("ip=10.0.0.7"));
    const QByteArray widest(4, '\xff');
    char wide[32] = "";
    IpV4Address_ToString(cu(widest), wide);
    QCOMPARE(QByteArray(wide), QByteArray("255.255.255.255"));
}

void TestIpV4Functions::addressToUint32()
{
    const QByteArray a = QByteArray::fromHex("01020304");
    QCOMPARE(IpV4Address_ToUint32(cu(a)), quint32(0x01020304));
}

QTEST_GUILESS_MAIN(TestIpV4Functions)
#include "tst_ipv4functions.moc"
