/*
 * Pins the bootloader message's 18-byte header to known bytes, and checks how received datagrams
 * are loaded, refused or kept. The tests build a message with the setters, serialise it with
 * ToByteArray, then compare the bytes or feed them to a second message's FromByteArray. The CRC
 * routine that these comparisons lean on is itself held to a published check value in the last
 * test.
 */
#include "fwupdater/bootloadercommand.h"

#include <QtTest>

// The bootloader protocol's message: header layout, CRCs, loading of received datagrams.
class tst_fwbootloadercommand : public QObject
{
    Q_OBJECT
private slots:
    void releaseHeaderBytes();
    void codes_data();
    void codes();
    void singleByteAccess();
    void fromByteArrayChecksCrcAndKeepsData();
    void refusesArraysOutsideTheBuffer();
    void crcMatchesXmodemCheckValue();
};

void tst_fwbootloadercommand::releaseHeaderBytes()
{
    BootloaderCommand c;
    c.SetSourceDeviceID(0xFFFF);
    c.SetDestinationDeviceID(0xFFFF);
    c.SetCommandCode(BootloaderCommand::Code('R', 'P'));
    c.SetParam1(0);
    c.SetParam2(0);
    // Bytes 0-1 are "CO", 2-5 the two IDs, 6-7 the code, 8-15 the parameters and 16-17 the CRC,
    // low byte first: 0c 08 is 0x080C.
    QCOMPARE(c.ToByteArray().toHex(), QByteArray("434fffffffff525000000000000000000c08"));
}

void tst_fwbootloadercommand::codes_data()
{
    QTest::addColumn<quint16>("code");
    QTest::addColumn<quint8>("byte6");
    QTest::addColumn<quint8>("byte7");
    // The code goes high byte first, unlike the parameters and the CRC: 0x423F puts 0x42 in byte 6
    // and 0x3F in byte 7.
    QTest::newRow("B?") << quint16(0x423F) << quint8('B') << quint8('?');
    QTest::newRow("qspi read") << quint16(0x0246) << quint8(0x02) << quint8(0x46);
    QTest::newRow("qspi write") << quint16(0x0746) << quint8(0x07) << quint8(0x46);
}

void tst_fwbootloadercommand::codes()
{
    QFETCH(quint16, code);
    QFETCH(quint8, byte6);
    QFETCH(quint8, byte7);
    BootloaderCommand c;
    c.SetCommandCode(code);
    QCOMPARE(c.GetCommandArraySingleByte(6), byte6);
    QCOMPARE(c.GetCommandArraySingleByte(7), byte7);
    QCOMPARE(c.GetCommandArrayCmd(), code);
}

void tst_fwbootloadercommand::singleByteAccess()
{
    BootloaderCommand c;
    c.SetCommandCode(BootloaderCommand::Code('S', 'I'));
    const QByteArray before = c.ToByteArray();
    // Neither the fixed first byte nor an index past the last header byte (17) may change what is
    // sent.
    c.SetCommandArraySingleByte(0, 'X');
    c.SetCommandArraySingleByte(18, 7);
    QCOMPARE(c.ToByteArray(), before);
    QCOMPARE(c.GetCommandArraySingleByte(18), quint8(0));
    c.SetParam1(0xC0A80105);
    // Parameters go low byte first, so 0xC0A80105 is sent as 05 01 a8 c0.
    QCOMPARE(c.ToByteArray().mid(8, 4).toHex(), QByteArray("0501a8c0"));
    // A CRC byte written by hand does not last: once the header is serialised, bytes 16 and 17
    // hold the CRC of the first 16 bytes again.
    c.SetCommandArraySingleByte(16, 0);
    const quint16 crc = BootloaderCommand::CalculateCrc16(
        16, 0, reinterpret_cast<const quint8*>(c.ToByteArray().constData()));
    QCOMPARE(c.GetCommandArraySingleByte(16), quint8(crc & 0xFF));
    QCOMPARE(c.GetCommandArraySingleByte(17), quint8(crc >> 8));
}

void tst_fwbootloadercommand::fromByteArrayChecksCrcAndKeepsData()
{
    BootloaderCommand reply;
    reply.SetCommandCode(BootloaderCommand::Code('R', 'E'));
    // The status text is read from the low byte up: 'O' lands in byte 8 and 'K' in byte 9.
    reply.SetParam1(quint32('O') | (quint32('K') << 8));
    QByteArray datagram = reply.ToByteArray() + QByteArray("abcdef");

    BootloaderCommand loaded;
    QVERIFY(loaded.FromByteArray(datagram));
    QCOMPARE(loaded.GetDataLength(), quint32(6));
    QVERIFY(loaded.IsStatusOk());
    // A header-only message afterwards leaves the data of the previous one in place.
    QVERIFY(loaded.FromByteArray(reply.ToByteArray()));
    QCOMPARE(loaded.GetDataLength(), quint32(6));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(loaded.GetData()), 6), QByteArray("abcdef"));

    // One flipped bit in the CRC's high byte; the rest of the header stays valid, so the CRC alone
    // causes the refusal.
    datagram[17] = char(datagram.at(17) ^ 0x01);
    QVERIFY(!loaded.FromByteArray(datagram));
    // The stored CRC is the computed one afterwards.
    QCOMPARE(loaded.ToByteArray(), reply.ToByteArray());
    QCOMPARE(loaded.ToByteArray().size(), 18);
}

void tst_fwbootloadercommand::refusesArraysOutsideTheBuffer()
{
    BootloaderCommand c;
    c.SetCommandCode(BootloaderCommand::Code('G', 'M'));
    const QByteArray header = c.ToByteArray();
    BootloaderCommand loaded;
    // The refused loads come before the accepted one because the same object is reused: code 0 and
    // length 0 show that they left nothing behind.
    QVERIFY(!loaded.FromByteArray(header.left(17)));
    QCOMPARE(loaded.GetCommandArrayCmd(), quint16(0));
    QVERIFY(!loaded.FromByteArray(header + QByteArray(2001, 'x')));
    QCOMPARE(loaded.GetDataLength(), quint32(0));
    // 2000 data bytes is the most a message holds; 2001 was refused above.
    QVERIFY(loaded.FromByteArray(header + QByteArray(2000, 'x')));
    QCOMPARE(loaded.GetDataLength(), quint32(2000));
}

void tst_fwbootloadercommand::crcMatchesXmodemCheckValue()
{
    const QByteArray check("123456789");
    QCOMPARE(BootloaderCommand::Crc16(check), quint16(0x31C3));
    // With length 0 the starting register comes back unchanged and the null data pointer is not
    // read.
    QCOMPARE(BootloaderCommand::CalculateCrc16(0, 0x1234, nullptr), quint16(0x1234));
    // A full block, and the same block in two parts (the second starting from the first's register).
    QByteArray block(1024, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char((i * 7 + 3) & 0xFF);
    QCOMPARE(BootloaderCommand::Crc16(block), quint16(0x7BE2));
    const auto* p = reinterpret_cast<const quint8*>(block.constData());
    // The arguments are length, starting register and data: the first 3 bytes give the register
    // from which the other 1021 continue.
    QCOMPARE(BootloaderCommand::CalculateCrc16(1021, BootloaderCommand::CalculateCrc16(3, 0, p), p + 3),
             quint16(0x7BE2));
}

// The class is declared in this source file, so its moc output has to be included below for the
// test to link.
QTEST_GUILESS_MAIN(tst_fwbootloadercommand)
#include "tst_fwbootloadercommand.moc"
