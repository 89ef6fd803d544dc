/*
 * Drives Intel_Hex_FileDecoder from three sources: literal records in data tables, text from
 * FwTest::hexText, and files exchanged with the srec_cat program. Each _data slot fills the rows
 * that the slot of the same base name fetches, one call per row. Every test builds its own
 * decoder, so results carry over only where a test decodes twice on purpose. The last two tests
 * need srec_cat to be startable and pass their files through a temporary folder.
 */
#include "fwtestsupport.h"
#include "fwupdater/intel_hex_filedecoder.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Intel HEX reader: records, addresses, checksums, and the flash image laid out by address. Files
// written by srecord (srec_cat) serve as an independent writer.
class tst_fwintelhex : public QObject
{
    Q_OBJECT
private slots:
    void decodes_data();
    void decodes();
    void refuses_data();
    void refuses();
    void failedDecodeKeepsPreviousResult();
    void imageFillsGapsFromFlashStart();
    void srecordWrittenFileDecodes();
    void ourWriterMatchesSrecordReading();
};

void tst_fwintelhex::decodes_data()
{
    QTest::addColumn<QByteArray>("text");
    // Cells must have exactly the column's type, which QTest checks at run time. This is why the
    // addresses below carry a u suffix: a plain 0 would be an int.
    QTest::addColumn<quint32>("min");
    QTest::addColumn<quint32>("max");
    QTest::addColumn<QByteArray>("values");
    QTest::newRow("no linear address record")
        << QByteArray(":03001000010203E7\n:00000001FF\n") << 0x10u << 0x12u << QByteArray::fromHex("010203");
    // The type 04 record supplies the upper 16 address bits: 0x0800 shifted left by 16, plus
    // offset 0, gives 0x08000000. Four data bytes then end at 0x08000003, as the maximum is
    // inclusive.
    QTest::newRow("linear address") << QByteArray(":020000040800F2\n:04000000AABBCCDDEE\n:00000001FF\n")
                                    << 0x08000000u << 0x08000003u << QByteArray::fromHex("aabbccdd");
    QTest::newRow("data after an end record, then the final one")
        << QByteArray(":00000001FF\n:01002000558A\n:00000001FF\n") << 0x20u << 0x20u << QByteArray::fromHex("55");
    // A type 02 segment counts in units of 16 bytes, so 0x1000 gives 0x10000. Shifting it by 16,
    // as for type 04, would give 0x10000000.
    QTest::newRow("segment address") << QByteArray(":020000021000EC\n:0100000011EE\n:00000001FF\n") << 0x10000u
                                     << 0x10000u << QByteArray::fromHex("11");
    QTest::newRow("crlf and lower case")
        << QByteArray(":01000000aa55\r\n:00000001ff\r\n") << 0u << 0u << QByteArray::fromHex("aa");
}

void tst_fwintelhex::decodes()
{
    QFETCH(QByteArray, text);
    QFETCH(quint32, min);
    QFETCH(quint32, max);
    QFETCH(QByteArray, values);
    Intel_Hex_FileDecoder d;
    QVERIFY2(d.DecodeHexFile(reinterpret_cast<const unsigned char*>(text.constData()), uint32_t(text.size())),
             qPrintable(d.LastError()));
    QCOMPARE(d.GetHexFileMinAddress(), min);
    QCOMPARE(d.GetHexFileMaxAddress(), max);
    QByteArray got;
    // Only values are gathered here. The addresses are covered by the minimum and maximum above,
    // since each row's data is one contiguous run.
    for (const HexFileByte& b : d.HexFileBytes())
        got.append(char(b.Value));
    QCOMPARE(got, values);
    QVERIFY(d.IsHexFileDecoded());
}

void tst_fwintelhex::refuses_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("nine bytes") << QByteArray(":00000001");
    QTest::newRow("bad checksum") << QByteArray(":03001000010203E8\n:00000001FF\n");
    // The checksum fits the bytes present (04+10+01+02+03 = 1A, and 100-1A = E6). The count
    // promises four data bytes, but only three stand before the checksum.
    QTest::newRow("count longer than record") << QByteArray(":04001000010203E6\n");
    QTest::newRow("not hex") << QByteArray(":030010000102ZZE7\n");
    QTest::newRow("no colon") << QByteArray("03001000010203E7\n");
    // The checksum is right (0A+F6 = 100) and an end record follows, which leaves the type as the
    // reason to refuse.
    QTest::newRow("unknown type 0A") << QByteArray(":0000000AF6\n:00000001FF\n");
    // Cut at a line boundary: every record left is whole, the end record is gone.
    QTest::newRow("no end-of-file record") << QByteArray(":020000040800F2\n:04000000AABBCCDDEE\n");
    // Two parts, the second cut at a line boundary: the end record of the first is not the file's end.
    QTest::newRow("cut after an earlier end record")
        << QByteArray(":020000040800F2\n:04000000AABBCCDDEE\n:00000001FF\n:020000040800F2\n:0100100011DE\n");
    QTest::newRow("data after the end record, no final one") << QByteArray(":00000001FF\n:01002000558A\n");
}

void tst_fwintelhex::refuses()
{
    QFETCH(QByteArray, text);
    Intel_Hex_FileDecoder d;
    QVERIFY(
        !d.DecodeHexFile(reinterpret_cast<const unsigned char*>(text.constData()), uint32_t(text.size())));
    QCOMPARE(d.HexFileBytesCount(), 0u);
}

void tst_fwintelhex::failedDecodeKeepsPreviousResult()
{
    Intel_Hex_FileDecoder d;
    const QByteArray good = FwTest::hexText(0x08000000, FwTest::pattern(40, 1));
    QVERIFY(d.DecodeHexFile(reinterpret_cast<const unsigned char*>(good.constData()), uint32_t(good.size())));
    QByteArray bad = good;
    // Past the first newline come the colon (+1), count (+2), address (+4), type (+8) and data
    // (+10), so +12 is the high digit of the second data byte. Changing that one digit shifts the
    // record's sum by a nonzero multiple of 16 below 256, so the old checksum cannot match.
    bad[bad.indexOf('\n') + 12] = bad.at(bad.indexOf('\n') + 12) == '0' ? '1' : '0';
    QVERIFY(!d.DecodeHexFile(reinterpret_cast<const unsigned char*>(bad.constData()), uint32_t(bad.size())));
    // 40 means the failed decode neither cleared the earlier bytes (0) nor added to them.
    QCOMPARE(d.HexFileBytesCount(), 40u);
}

void tst_fwintelhex::imageFillsGapsFromFlashStart()
{
    // Two records far apart: the image keeps them at their addresses with erased flash between.
    const QByteArray text = FwTest::hexText(0x08000010, QByteArray("\x01\x02", 2)) +
                            FwTest::hexText(0x08001000, QByteArray("\x03", 1));
    Intel_Hex_FileDecoder d;
    QVERIFY(d.DecodeHexFile(reinterpret_cast<const unsigned char*>(text.constData()), uint32_t(text.size())));
    const QByteArray image = d.BuildImage(0x08000000);
    // The image runs from the given start through the highest byte, 0x08001000, inclusive: 0x1000
    // + 1 bytes.
    QCOMPARE(image.size(), 0x1001);
    QCOMPARE(image.left(0x10), QByteArray(0x10, char(0xFF)));
    QCOMPARE(image.mid(0x10, 2), QByteArray("\x01\x02", 2));
    QCOMPARE(image.mid(0x12, 0x1000 - 0x12), QByteArray(0x1000 - 0x12, char(0xFF)));
    QCOMPARE(image.at(0x1000), char(3));
    // The lowest byte lies at 0x08000010, below this start. The result is empty, not an image with
    // that byte cut off.
    QVERIFY(d.BuildImage(0x08000011).isEmpty());
}

void tst_fwintelhex::srecordWrittenFileDecodes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // From 0x0800FF00, 70000 bytes reach 0x0802106F, crossing 64 KiB boundaries at 0x08010000 and
    // 0x08020000. A record's own offset has 16 bits, so the upper address must change twice within
    // the file.
    const QByteArray data = FwTest::pattern(70000, 7);
    QVERIFY(FwTest::writeFile(dir.filePath("in.bin"), data));
    QProcess p;
    p.start(QStringLiteral("srec_cat"), {dir.filePath("in.bin"), "-binary", "-offset", "0x0800FF00", "-o",
                                         dir.filePath("out.hex"), "-intel", "-output_block_size=32"});
    // If srec_cat cannot be started, waitForFinished returns false and the test fails; it is not
    // skipped.
    QVERIFY2(p.waitForFinished(30000) && p.exitCode() == 0, p.readAllStandardError().constData());
    Intel_Hex_FileDecoder d;
    QVERIFY2(d.DecodeHexFile(dir.filePath("out.hex")), qPrintable(d.LastError()));
    QCOMPARE(d.GetHexFileMinAddress(), 0x0800FF00u);
    QCOMPARE(d.GetHexFileMaxAddress(), 0x0800FF00u + 70000u - 1u);
    QCOMPARE(d.BuildImage(0x0800FF00), data);
}

void tst_fwintelhex::ourWriterMatchesSrecordReading()
{
    // The test fixtures' own HEX writer, read back by srecord: both agree on every byte.
    QTemporaryDir dir;
    // Starting at 0x0801FFF0, only 16 bytes fit before 0x08020000, so the writer has to change the
    // upper address early in the data.
    const QByteArray data = FwTest::pattern(5000, 9);
    QVERIFY(FwTest::writeFile(dir.filePath("ours.hex"), FwTest::hexText(0x0801FFF0, data)));
    QProcess p;
    // Binary output is laid out from address 0. The negative offset moves the first byte there;
    // otherwise about 128 MiB of filler would precede the data.
    p.start(QStringLiteral("srec_cat"), {dir.filePath("ours.hex"), "-intel", "-offset", "-0x0801FFF0", "-o",
                                         dir.filePath("back.bin"), "-binary"});
    QVERIFY2(p.waitForFinished(30000) && p.exitCode() == 0, p.readAllStandardError().constData());
    QFile back(dir.filePath("back.bin"));
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), data);
}

QTEST_GUILESS_MAIN(tst_fwintelhex)
#include "tst_fwintelhex.moc"
