/*
 * Pins down the byte layout of Command frames. Expected headers are mostly written as 16 bytes of
 * hex, to which withCrc() adds a checksum computed by a local routine, so an error in the
 * program's own CRC cannot hide itself. The loading tests start from frames made by datagram() and
 * then damage, shorten or lengthen them. The builder rows compare whole headers, while the two
 * identity frames are checked offset by offset, including a second checksum inside their payload.
 */
#include "network/command.h"

#include <QtTest>

#include <functional>

// The device-protocol frame: header fields, checksum, serialising and loading, and every builder
// of the command set, checked against bytes written out by hand.
class tst_command : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the private slots in the order they are declared. A slot ending in _data is not
    // a test: it fills the rows for the slot of the same name, which then runs once per row.
    void referenceCrcIsXmodem();
    void newFrameCarriesOnlyTheMagic();
    void settersWriteLittleEndianFields_data();
    void settersWriteLittleEndianFields();
    void singleBytePositions();
    void clearHeaderZeroesAllEighteenBytes();
    void keepAliveFrame();
    void serialisedLengthDependsOnCode_data();
    void serialisedLengthDependsOnCode();
    void loadingChecksTheCrc();
    void loadingKeepsPayloadOfHeaderOnlyDatagram();
    void loadingRefusesBadSizes_data();
    void loadingRefusesBadSizes();
    void loadingFromBufferTakesPayloadOnlyWhenValid();
    void builders_data();
    void builders();
    void identity587();
    void identity587WithoutChanges();
    void relayNames588();
};

namespace {

// CRC-16 with polynomial 0x1021, a start value of 0 and the high bit first. It must stay separate
// from Command::HeaderCrc, since the expected frames are only an independent check while they do
// not use the code under test.
unsigned short referenceCrc(const QByteArray& data)
{
    unsigned short crc = 0;
    for (char ch : data) {
        crc ^= static_cast<unsigned short>(static_cast<unsigned char>(ch) << 8);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? static_cast<unsigned short>((crc << 1) ^ 0x1021)
                                 : static_cast<unsigned short>(crc << 1);
    }
    return crc;
}

// The 18 bytes a header must have: the 16 given (hex) and their CRC, low byte first.
QByteArray withCrc(const QByteArray& hex16)
{
    QByteArray h = QByteArray::fromHex(hex16);
    const unsigned short crc = referenceCrc(h);
    h.append(char(crc & 0xFF));
    h.append(char(crc >> 8));
    return h;
}

// The same address in binary and as text, because some builders take one form and some the other.
// The expected frames spell it out as 001a2b3c4d5e, so a change here has to be made in those
// strings as well.
const unsigned char kMac[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
const QString kMacText = QStringLiteral("00:1A:2B:3C:4D:5E");

QByteArray datagram(unsigned short code, const QByteArray& payload = QByteArray())
{
    Command c;
    // The source ID is set after the builder, because builders reset the header and would wipe an
    // earlier value. The payload is appended to the serialised header by hand, since ToByteArray()
    // emits only 18 bytes for the codes used with this helper.
    c.Build_Generic(12, code);
    c.SetSourceDeviceID(12);
    return c.ToByteArray() + payload;
}

} // namespace

void tst_command::referenceCrcIsXmodem()
{
    // 0x31C3 is the well-known check value of CRC-16/XMODEM for the text "123456789", so this line
    // validates the local routine before the other tests lean on it. HeaderCrc takes no length and
    // covers 16 bytes, hence the 16-character text in the second comparison.
    QCOMPARE(referenceCrc("123456789"), static_cast<unsigned short>(0x31C3));
    QCOMPARE(Command::HeaderCrc(reinterpret_cast<const unsigned char*>("123456789abcdefg")),
             referenceCrc("123456789abcdefg"));
}

void tst_command::newFrameCarriesOnlyTheMagic()
{
    Command c;
    QCOMPARE(c.GetCommandArraySingleByte(0), static_cast<unsigned char>('C'));
    QCOMPARE(c.GetCommandArraySingleByte(1), static_cast<unsigned char>('O'));
    // The range includes bytes 16 and 17: a new frame holds a zero checksum, which does not match
    // its "CO" start. The checksum becomes valid once a field is written.
    for (unsigned char i = 2; i < 18; ++i)
        QCOMPARE(c.GetCommandArraySingleByte(i), static_cast<unsigned char>(0));
    QCOMPARE(c.PayloadLength(), 0u);
}

void tst_command::settersWriteLittleEndianFields_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<quint32>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("bytes");
    // Positions are offsets into the serialised frame. For example, code 576 is 0x0240 and must
    // appear as 40 02 at offset 6, and the two 32-bit parameters fill bytes 8 to 11 and 12 to 15.
    QTest::newRow("source") << 0 << quint32(0x1234) << 2 << QByteArray::fromHex("3412");
    QTest::newRow("destination") << 1 << quint32(0xFFFF) << 4 << QByteArray::fromHex("ffff");
    QTest::newRow("code") << 2 << quint32(576) << 6 << QByteArray::fromHex("4002");
    QTest::newRow("param1") << 3 << quint32(0x01020304) << 8 << QByteArray::fromHex("04030201");
    QTest::newRow("param2") << 4 << quint32(0xA0B0C0D0) << 12 << QByteArray::fromHex("d0c0b0a0");
}

void tst_command::settersWriteLittleEndianFields()
{
    QFETCH(int, field);
    QFETCH(quint32, value);
    QFETCH(int, position);
    QFETCH(QByteArray, bytes);
    Command c;
    switch (field) {
    case 0:
        c.SetSourceDeviceID(quint16(value));
        break;
    case 1:
        c.SetDestinationDeviceID(quint16(value));
        break;
    case 2:
        c.SetCommandCode(quint16(value));
        break;
    case 3:
        c.SetParam1(value);
        break;
    default:
        c.SetParam2(value);
        break;
    }
    const QByteArray out = c.ToByteArray();
    QCOMPARE(out.mid(position, bytes.size()), bytes);
    QVERIFY(c.IsHeaderCrcValid());
    // Recomputes the checksum from the first 16 bytes sent and compares all 18, so a setter that
    // leaves a stale checksum fails here even if its field is right.
    QCOMPARE(out, withCrc(out.left(16).toHex()));
    if (field == 0)
        QCOMPARE(c.GetSourceDeviceID(), quint16(value));
    if (field == 2)
        QCOMPARE(c.GetCommandCode(), quint16(value));
    if (field == 3)
        QCOMPARE(c.GetParam1(), value);
    if (field == 4)
        QCOMPARE(c.GetParam2(), value);
}

void tst_command::singleBytePositions()
{
    Command c;
    c.Build_Generic(5, 527);
    // Writes to the two magic bytes must have no effect: the frame still starts with "CO"
    // afterwards.
    c.SetCommandArraySingleByte(0, 'X');
    c.SetCommandArraySingleByte(1, 'Y');
    QCOMPARE(c.ToByteArray().left(2), QByteArray("CO"));
    QVERIFY(c.IsHeaderCrcValid());

    c.SetCommandArraySingleByte(10, 'O');
    c.SetCommandArraySingleByte(11, 'K');
    QCOMPARE(c.GetCommandArraySingleByte(10), static_cast<unsigned char>('O'));
    // Bytes 10 and 11 are the upper half of the first parameter. 'O' is 0x4F and 'K' is 0x4B, so
    // the little-endian half reads 0x4B4F.
    QCOMPARE(c.GetParam1() >> 16, quint32('O' | ('K' << 8)));
    QVERIFY(c.IsHeaderCrcValid());

    // A write into the checksum does not survive the recomputation.
    const unsigned char crcLow = c.GetCommandArraySingleByte(16);
    c.SetCommandArraySingleByte(16, static_cast<unsigned char>(crcLow + 1));
    QCOMPARE(c.GetCommandArraySingleByte(16), crcLow);
    QVERIFY(c.IsHeaderCrcValid());

    // Reading past the last header byte, index 17, gives 0 instead of touching memory beyond the
    // header; 255 is the largest index the argument type can hold.
    QCOMPARE(c.GetCommandArraySingleByte(18), static_cast<unsigned char>(0));
    QCOMPARE(c.GetCommandArraySingleByte(255), static_cast<unsigned char>(0));
    c.SetCommandArraySingleByte(18, 0x77); // ignored, nothing past the header is touched
    QCOMPARE(c.ToByteArray().size(), 18);
}

void tst_command::clearHeaderZeroesAllEighteenBytes()
{
    Command c;
    c.Build_ReadEepromBlock(3, 1024, 1024);
    c.ClearHeader();
    // The magic is cleared too, so the result is not a usable frame. Its checksum still agrees,
    // because this CRC starts at 0 and gives 0 for sixteen zero bytes.
    QCOMPARE(c.ToByteArray(), QByteArray(18, '\0'));
    QCOMPARE(c.GetCommandCode(), quint16(0));
}

void tst_command::keepAliveFrame()
{
    Command c;
    c.SetSourceDeviceID(0);
    c.SetDestinationDeviceID(0xFFFF);
    c.SetCommandCode(584);
    c.SetParam1(0);
    c.SetParam2(0);
    QCOMPARE(c.ToByteArray(), withCrc("434f0000ffff48020000000000000000"));
}

void tst_command::serialisedLengthDependsOnCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("length");
    // The length follows from the code and not from the payload held. Code 587 carries 85 bytes
    // after the 18-byte header, 103 in all, and 588 carries 112, making 130. The other two codes
    // send the bare header although a payload is set.
    QTest::newRow("587") << 587 << 103;
    QTest::newRow("588") << 588 << 130;
    QTest::newRow("560 with payload") << 560 << 18;
    QTest::newRow("602 with payload") << 602 << 18;
}

void tst_command::serialisedLengthDependsOnCode()
{
    QFETCH(int, code);
    QFETCH(int, length);
    Command c;
    // The payload is set before the builder on purpose: the 0x5A bytes found after the header show
    // that Build_Generic resets the header but keeps the payload.
    c.SetPayload(QByteArray(1024, '\x5A'));
    c.Build_Generic(1, quint16(code));
    const QByteArray out = c.ToByteArray();
    QCOMPARE(out.size(), length);
    if (length > 18)
        QCOMPARE(out.mid(18), QByteArray(length - 18, '\x5A'));
}

void tst_command::loadingChecksTheCrc()
{
    QByteArray d = datagram(528);
    Command c;
    QVERIFY(c.FromByteArray(d));
    QCOMPARE(c.GetCommandCode(), quint16(528));
    QCOMPARE(c.GetSourceDeviceID(), quint16(12));

    // Byte 16 is the low byte of the checksum, so here the checksum is wrong and the data is
    // right. The second case below does the reverse by flipping a bit in byte 9, inside the first
    // parameter.
    d[16] = char(d[16] ^ 0x01);
    Command bad;
    QVERIFY(!bad.FromByteArray(d));
    // The header is loaded as received; the caller drops the frame.
    QCOMPARE(bad.ToByteArray(), d);

    QByteArray body = datagram(528);
    body[9] = char(body[9] ^ 0x40);
    QVERIFY(!bad.FromByteArray(body));
}

void tst_command::loadingKeepsPayloadOfHeaderOnlyDatagram()
{
    Command c;
    QVERIFY(c.FromByteArray(datagram(576, QByteArray(1024, 'a'))));
    QCOMPARE(c.PayloadLength(), 1024u);
    // A valid datagram without a payload does not clear the one loaded earlier. Code that receives
    // into the same Command must therefore not take PayloadLength() as proof that the latest frame
    // brought data.
    QVERIFY(c.FromByteArray(datagram(528)));
    QCOMPARE(c.PayloadLength(), 1024u);
    QCOMPARE(c.GetCommandCode(), quint16(528));
    QCOMPARE(c.PayloadBytes(), QByteArray(1024, 'a'));
}

void tst_command::loadingRefusesBadSizes_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("payload");
    // The last column is the payload length expected after loading. Refused rows keep the 7 bytes
    // set beforehand. The limit is 2048 payload bytes, a datagram of 2066, so 2049 is the first
    // length refused.
    QTest::newRow("empty") << QByteArray() << false << 7;
    QTest::newRow("17 bytes") << datagram(528).left(17) << false << 7;
    QTest::newRow("largest") << datagram(576, QByteArray(2048, 'b')) << true << 2048;
    QTest::newRow("one byte too long") << datagram(576, QByteArray(2049, 'b')) << false << 7;
    QTest::newRow("far too long") << datagram(576, QByteArray(65000, 'b')) << false << 7;
}

void tst_command::loadingRefusesBadSizes()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, accepted);
    QFETCH(int, payload);
    Command c;
    c.Build_Generic(9, 505);
    c.SetPayload(QByteArray(7, 'z'));
    const QByteArray before = c.ToByteArray();
    QCOMPARE(c.FromByteArray(input), accepted);
    QCOMPARE(int(c.PayloadLength()), payload);
    // A datagram of a bad size must leave the header untouched. This differs from a checksum
    // failure, where the received header does replace the old one.
    if (!accepted)
        QCOMPARE(c.ToByteArray(), before);

    Command f;
    f.Build_Generic(9, 505);
    f.SetPayload(QByteArray(7, 'z'));
    QCOMPARE(f.FromBuffer(reinterpret_cast<const unsigned char*>(input.constData()), input.size()), accepted);
    QCOMPARE(int(f.PayloadLength()), payload);
}

void tst_command::loadingFromBufferTakesPayloadOnlyWhenValid()
{
    QByteArray good = datagram(617, QByteArray(1024, 'q'));
    Command c;
    QVERIFY(c.FromBuffer(reinterpret_cast<const unsigned char*>(good.constData()), good.size()));
    QCOMPARE(c.PayloadBytes(), QByteArray(1024, 'q'));

    QByteArray bad = datagram(617, QByteArray(10, 'r'));
    // Breaks the high checksum byte. The 10 new bytes must not reach the payload, which stays at
    // the 1024 bytes of the earlier good frame.
    bad[17] = char(bad[17] ^ 0x10);
    QVERIFY(!c.FromBuffer(reinterpret_cast<const unsigned char*>(bad.constData()), bad.size()));
    QCOMPARE(c.PayloadLength(), 1024u);
    QCOMPARE(c.PayloadBytes().left(1), QByteArray("q"));
    // The size given is a plausible one, so it is the null pointer itself that has to be refused.
    QVERIFY(!c.FromBuffer(nullptr, 18));
}

void tst_command::builders_data()
{
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("expected");
    auto build = [](const std::function<void(Command&)>& f) {
        Command c;
        c.SetSourceDeviceID(0x7777); // every builder starts from a clean header
        f(c);
        return c.ToByteArray();
    };
    const unsigned char ip[4] = {192, 168, 1, 20};
    const unsigned char conf[4] = {172, 20, 0, 12};
    QTest::newRow("12 MAC announcement")
        << build([](Command& c) { c.Build_MacAddressCommand(0xFFFF, kMacText); })
        << withCrc("434f0000ffff0c00001a2b3c4d5e0000");
    // A MAC text that cannot be parsed still yields a complete frame with a valid checksum, only
    // with both parameters zero.
    QTest::newRow("12 bad MAC text") << build([](Command& c) {
        c.Build_MacAddressCommand(7, QStringLiteral("00:1A"));
    }) << withCrc("434f000007000c000000000000000000");
    QTest::newRow("500 DISCOVER") << build([](Command& c) { c.Build_Discover(0xFFFF); })
                                  << withCrc("434f0000fffff401" + QByteArray("DISCOVER").toHex());
    QTest::newRow("500 targeted") << build([](Command& c) { c.Build_Discover(101); })
                                  << withCrc("434f00006500f401" + QByteArray("DISCOVER").toHex());
    // The frame goes to destination 0xFFFF and carries the MAC in bytes 8 to 13. The new ID
    // follows in bytes 14 and 15: 300 is 0x012C, sent as 2c 01.
    QTest::newRow("502 SET DEVICE ID") << build([](Command& c) { c.Build_SetDeviceID(300, kMac); })
                                       << withCrc("434f0000fffff601001a2b3c4d5e2c01");
    QTest::newRow("502 from MAC text")
        << build([](Command& c) { c.Build_SetDeviceID_FromMacString(300, kMacText); })
        << withCrc("434f0000fffff601001a2b3c4d5e2c01");
    // The address goes out in its written order, 192 first as c0, unlike the little-endian numeric
    // fields.
    QTest::newRow("503 SET DEVICE IP") << build([&](Command& c) { c.Build_SetDeviceIP(ip, 101); })
                                       << withCrc("434f00006500f701c0a8011400000000");
    QTest::newRow("505 GET_DEVICE_IP") << build([](Command& c) { c.Build_GetDeviceIP(7); })
                                       << withCrc("434f00000700f901" + QByteArray(16, '0'));
    QTest::newRow("507 calling time") << build([](Command& c) { c.Build_SetCallingMaxTime(60); })
                                      << withCrc("434f0000fffffb013c00000000000000");
    QTest::newRow("508") << build([](Command& c) { c.Build_GetCallingMaxTime(5); })
                         << withCrc("434f00000500fc01" + QByteArray(16, '0'));
    QTest::newRow("510 ringing time") << build([](Command& c) { c.Build_SetRingingMaxTime(0x0102); })
                                      << withCrc("434f0000fffffe010201000000000000");
    QTest::newRow("511") << build([](Command& c) { c.Build_GetRingingMaxTime(5); })
                         << withCrc("434f00000500ff01" + QByteArray(16, '0'));
    // The parameter bytes are day, month, two-digit year, hour, minute, second, a zero and the
    // flag. The year is taken modulo 100: 2024 gives 0x18 and, in the next row, 1999 gives 0x63.
    QTest::newRow("513 SET DATETIME")
        << build([](Command& c) { c.Build_SetDateTime(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)), true); })
        << withCrc("434f0000ffff01020503180708090001");
    QTest::newRow("513 without flag") << build([](Command& c) {
        c.Build_SetDateTime(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)), false);
    }) << withCrc("434f0000ffff01021f0c63173b3a0000");
    QTest::newRow("515 join") << build([](Command& c) { c.Build_Join(9); })
                              << withCrc("434f000009000302" + QByteArray(16, '0'));
    QTest::newRow("523 release") << build([](Command& c) { c.Build_Release(); })
                                 << withCrc("434f0000ffff0b02" + QByteArray(16, '0'));
    QTest::newRow("527 GET_DEVICE_MODEL") << build([](Command& c) { c.Build_GetDeviceModel(9); })
                                          << withCrc("434f000009000f02" + QByteArray(16, '0'));
    // A description is sent as four frames of 8 characters, with code 532 plus the part number.
    // Ten characters fill part 1, leave "IJ" and zeros in part 2, and make parts 3 and 4 all
    // zeros; those are still valid frames.
    const QString ten = QStringLiteral("ABCDEFGHIJ");
    QTest::newRow("533 part 1") << build([&](Command& c) { c.Build_SetDeviceDescriptionPart(4, 1, ten); })
                                << withCrc("434f000004001502" + QByteArray("ABCDEFGH").toHex());
    QTest::newRow("534 part 2") << build([&](Command& c) { c.Build_SetDeviceDescriptionPart(4, 2, ten); })
                                << withCrc("434f000004001602" + QByteArray("IJ").toHex() + "000000000000");
    QTest::newRow("535 part 3") << build([&](Command& c) { c.Build_SetDeviceDescriptionPart(4, 3, ten); })
                                << withCrc("434f000004001702" + QByteArray(16, '0'));
    QTest::newRow("536 part 4") << build([&](Command& c) { c.Build_SetDeviceDescriptionPart(4, 4, ten); })
                                << withCrc("434f000004001802" + QByteArray(16, '0'));
    // Texts travel in the devices' code page, Windows-1252: e-acute 0xE9, en dash 0x96, euro sign
    // 0x80, right quote 0x92. A character it lacks is refused where it is typed; should one reach a
    // frame, it goes as "?" and never as a NUL that would end the text there.
    const QString codePage = QStringLiteral("A\u00e9\u2013\u20ac\u2019B");
    QTest::newRow("533 Latin-1 and code-page characters")
        << build([&](Command& c) { c.Build_SetDeviceDescriptionPart(4, 1, codePage); })
        << withCrc("434f000004001502"
                   "41e996809242"
                   "0000");
    const QString lacking = QStringLiteral("A\u0100B");
    QTest::newRow("533 a character the code page lacks")
        << build([&](Command& c) { c.Build_SetDeviceDescriptionPart(4, 1, lacking); })
        << withCrc("434f000004001502"
                   "413f42"
                   "0000000000");
    // "Ingresso" is exactly 8 characters and belongs to part 1, so part 2 starts at the en dash.
    // The code page uses one byte per character, which keeps character and byte offsets equal.
    const QString secondPart = QStringLiteral("Ingresso\u2013Nord\u20ac");
    QTest::newRow("534 code-page characters of the second part")
        << build([&](Command& c) { c.Build_SetDeviceDescriptionPart(4, 2, secondPart); })
        << withCrc("434f000004001602"
                   "964e6f726480"
                   "0000");
    // The text has 34 characters. Part 4 takes characters 25 to 32, the digits, and the final "ZZ"
    // is dropped.
    QTest::newRow("536 beyond 32 characters") << build([](Command& c) {
        c.Build_SetDeviceDescriptionPart(4, 4, QString(24, QLatin1Char('x')) + QStringLiteral("12345678ZZ"));
    }) << withCrc("434f000004001802" + QByteArray("12345678").toHex());
    QTest::newRow("576 image block") << build([](Command& c) { c.Build_ReadEepromBlock(16, 0x400, 1024); })
                                     << withCrc("434f00001000400200040000"
                                                "00040000");
    // After the four address bytes only four are left for the MAC, so its last four are sent and
    // the leading 00 1A is omitted.
    QTest::newRow("582 CONF IP") << build([&](Command& c) { c.Build_SetDeviceConfigurationIP(conf, kMac); })
                                 << withCrc("434f0000ffff4602ac14000c2b3c4d5e");
    QTest::newRow("586 generic") << build([](Command& c) { c.Build_Generic(7, 586); })
                                 << withCrc("434f000007004a02" + QByteArray(16, '0'));
}

void tst_command::builders()
{
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, expected);
    // Compared as hex so that a failure prints readable bytes, not binary data.
    QCOMPARE(built.toHex(), expected.toHex());
}

void tst_command::identity587()
{
    const unsigned char ip[4] = {10, 0, 0, 7};
    Command c;
    c.Build_DeviceIdentity587(0x0102, ip, QStringLiteral("Caf\u00e9 \u20ac door panel with a long name!"),
                              kMacText, 0xBB, QStringLiteral("300"), QStringLiteral("10.0.0.8"),
                              QStringLiteral("New\u0101name"));
    QCOMPARE(c.GetCommandCode(), quint16(587));
    // All three new values, ID, address and description, are given here and the first parameter is
    // 7. With none given it is 0, as the next test shows.
    QCOMPARE(c.GetParam1(), 7u);
    QCOMPARE(c.GetParam2(), 0u);
    QCOMPARE(c.PayloadLength(), 85u);
    const QByteArray out = c.ToByteArray();
    QCOMPARE(out.size(), 103);
    QCOMPARE(out.left(8).toHex(), QByteArray("434f0000ffff4b02"));
    const QByteArray p = out.mid(18);
    QCOMPARE(p.mid(0, 2).toHex(), QByteArray("0201"));
    QCOMPARE(p.mid(2, 4).toHex(), QByteArray("0a000007"));
    // Windows-1252: e-acute 0xE9, euro sign 0x80; cut to 31 bytes, zero-padded.
    QCOMPARE(p.mid(6, 5).toHex(), QByteArray("436166e920"));
    QCOMPARE(quint8(p.at(11)), quint8(0x80));
    // The description field spans bytes 6 to 37. The 35-character text is cut to 31, which leaves
    // byte 37 as the terminating NUL.
    QCOMPARE(p.mid(6, 31).size(), 31);
    QVERIFY(!p.mid(6, 31).contains('\0'));
    QCOMPARE(p.at(37), '\0');
    QCOMPARE(p.mid(38, 6).toHex(), QByteArray("001a2b3c4d5e"));
    QCOMPARE(quint8(p.at(44)), quint8(0xBB));
    QCOMPARE(p.mid(45, 2).toHex(), QByteArray("2c01"));
    QCOMPARE(p.mid(47, 4).toHex(), QByteArray("0a000008"));
    QCOMPARE(p.mid(51, 8), QByteArray("New?name", 8)); // never a NUL inside the text
    QCOMPARE(p.mid(59, 24), QByteArray(24, '\0'));
    // The payload ends with its own checksum, low byte first, over the 83 bytes before it. It is
    // separate from the header's, so a change to the payload layout moves both this range and the
    // offsets 83 and 84.
    const unsigned short crc = referenceCrc(p.left(83));
    QCOMPARE(quint8(p.at(83)), quint8(crc & 0xFF));
    QCOMPARE(quint8(p.at(84)), quint8(crc >> 8));
    QVERIFY(c.IsHeaderCrcValid());
}

void tst_command::identity587WithoutChanges()
{
    const unsigned char ip[4] = {10, 0, 0, 7};
    Command c;
    c.Build_DeviceIdentity587(5, ip, QStringLiteral("DP__5"), kMacText, 0xBB, QString(), QString(),
                              QString());
    QCOMPARE(c.GetParam1(), 0u);
    const QByteArray p = c.ToByteArray().mid(18);
    // The 38 bytes are the three fields for new values: 2 for the ID, 4 for the address and 32 for
    // the description. They stay zero when the texts are empty.
    QCOMPARE(p.mid(45, 38), QByteArray(38, '\0'));
}

void tst_command::relayNames588()
{
    Command c;
    c.Build_DeviceIdentity588(QStringLiteral("101"), QStringLiteral("192.168.1.101"),
                              QStringLiteral("MOD__101"), kMacText, 0xCC, 0xBEEF, 0x03,
                              QStringLiteral("Gate"), QStringLiteral("Door\u20ac"));
    QCOMPARE(c.GetCommandCode(), quint16(588));
    QCOMPARE(c.GetParam1(), 0u);
    QCOMPARE(c.GetParam2(), 0xBEEFu);
    const QByteArray out = c.ToByteArray();
    QCOMPARE(out.size(), 130);
    const QByteArray p = out.mid(18);
    QCOMPARE(p.mid(0, 2).toHex(), QByteArray("6500"));
    QCOMPARE(p.mid(2, 4).toHex(), QByteArray("c0a80165"));
    QCOMPARE(p.mid(6, 9), QByteArray("MOD__101\0", 9));
    QCOMPARE(p.mid(38, 6).toHex(), QByteArray("001a2b3c4d5e"));
    QCOMPARE(quint8(p.at(44)), quint8(0xCC));
    QCOMPARE(quint8(p.at(45)), quint8(0x03));
    // The explicit length keeps the NUL in the comparison, so the test also checks that the name
    // ends there. The two names start at 46 and 78, 32 bytes apart.
    QCOMPARE(p.mid(46, 5), QByteArray("Gate\0", 5));
    QCOMPARE(p.mid(78, 6), QByteArray("Door\x80\0", 6)); // the euro sign in the code page
    const unsigned short crc = referenceCrc(p.left(110));
    QCOMPARE(quint8(p.at(110)), quint8(crc & 0xFF));
    QCOMPARE(quint8(p.at(111)), quint8(crc >> 8));

    Command none;
    none.Build_DeviceIdentity588(QStringLiteral("1"), QStringLiteral("10.0.0.1"), QString(), kMacText, 0, 0,
                                 0, QStringLiteral("Gate"), QStringLiteral("Door"));
    // With 0 in place of 0x03 as the seventh argument, both name fields stay blank although names
    // are passed. The 64 bytes are the two 32-byte fields, up to the payload checksum at offset
    // 110.
    QCOMPARE(none.ToByteArray().mid(18 + 46, 64), QByteArray(64, '\0'));
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_command)
#include "tst_command.moc"
