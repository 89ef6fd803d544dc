/*
 * Pins the bytes of the ".sbk" backup format by building headers and records through
 * BackupManager's static functions and comparing them with hand-computed values, then decoding
 * headers, blocks and settings images the same way. Each check stands alone: a data function
 * supplies rows of input and expected output, and the test of the same name runs once per row.
 * Only the offset table test uses a live manager, where the calls must come in order: header
 * first, then one call per device, each record's place following from the lengths before it. The
 * last tests cover BackupRecordIdentity, which ties a settings image to a MAC by the bytes 128
 * before its end.
 */
#include "backup/backupmanager.h"
#include "backup/backuprecordidentity.h"
#include "common/sbkfixture.h"

#include <QtTest>

// The ".sbk" layout as the backup manager builds and decodes it: header, records, CRC coverage, the
// checks of a record's offsets and blocks, and the device summary read from a settings image.
class tst_backupformat : public QObject
{
    Q_OBJECT
private slots:
    void initialHeader();
    // Qt Test finds the rows of a test by name: a slot with the suffix _data is not run as a test
    // itself but fills the table for the slot without it, so the two must be renamed together.
    void recordBytes_data();
    void recordBytes();
    void crcCoverageWrapsAt64KiB_data();
    void crcCoverageWrapsAt64KiB();
    void parseRecordHeader_data();
    void parseRecordHeader();
    void recordLayoutChecks_data();
    void recordLayoutChecks();
    void uncompressBlock_data();
    void uncompressBlock();
    void offsetTable();
    void summary();
    void summaryOfShortImages_data();
    void summaryOfShortImages();
    void modelOrder();
    void recordIdentity_data();
    void recordIdentity();
    void replacementMacPutIntoTheImage();
};

// The count is stored little-endian in two bytes after the six-byte tag: 300 is 0x012C, so 2C
// comes before 01. Everything after it starts as zero, and a zero table entry is what marks a free
// place later.
void tst_backupformat::initialHeader()
{
    const QByteArray h = BackupManager::InitialHeader(300);
    QCOMPARE(h.size(), 262166);
    QCOMPARE(h.left(8), QByteArray("TZBP10\x2C\x01", 8));
    QCOMPARE(h.mid(8), QByteArray(262158, '\0'));
    QCOMPARE(BackupManager::InitialHeader(0).mid(6, 2), QByteArray(2, '\0'));
}

// The expected records are written out in full: MAC, L, QSPI offset and FLASH offset fill the
// first 18 bytes, 14 zero bytes complete the 32-byte header, then come the blocks and the CRC, low
// byte first. L counts the blocks alone, without header or CRC, while the offsets count from the
// start of the record. A QSPI offset of zero means there is no such block.
void tst_backupformat::recordBytes_data()
{
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QByteArray>("qspi");
    QTest::addColumn<QByteArray>("expected");
    // E "E1", F "FFF": L 5, no QSPI, FLASH at 32 + 2; CRC-16/XMODEM of the 37 bytes is 0x1DC6.
    QTest::newRow("lower-case MAC, no QSPI") << "02:11:22:aa:bb:cc" << QByteArray()
                                             << QByteArray("\x02\x11\x22\xAA\xBB\xCC"
                                                           "\x05\x00\x00\x00"
                                                           "\x00\x00\x00\x00"
                                                           "\x22\x00\x00\x00",
                                                           18) +
                                                    QByteArray(14, '\0') + QByteArray("E1FFF\xC6\x1D", 7);
    // Q "QQ": L 6, QSPI at 34, FLASH at 36; CRC 0x630B.
    QTest::newRow("upper-case MAC, QSPI") << "02:11:22:AA:BB:CC" << QByteArray("QQ")
                                          << QByteArray("\x02\x11\x22\xAA\xBB\xCC"
                                                        "\x06\x00\x00\x00"
                                                        "\x22\x00\x00\x00"
                                                        "\x24\x00\x00\x00",
                                                        18) +
                                                 QByteArray(14, '\0') + QByteArray("E1QQFF\x0B\x63", 8);
}

void tst_backupformat::recordBytes()
{
    QFETCH(QString, mac);
    QFETCH(QByteArray, qspi);
    QFETCH(QByteArray, expected);
    // The FLASH block is not a column; it follows from the QSPI one, so a new row has to keep to
    // this pair: "FFF" without QSPI, "FF" with it.
    const QByteArray flash = qspi.isEmpty() ? QByteArray("FFF") : QByteArray("FF");
    const QByteArray r = BackupManager::BuildRecord(mac, "E1", qspi, flash);
    QCOMPARE(r.toHex(), expected.toHex());
    QVERIFY(BackupManager::CheckRecordCrc(0, r));
    QByteArray spoiled = r;
    // Byte 33 is the second byte of the settings block, just past the 32-byte header, so this
    // proves that the CRC covers the data too. The next check drops the last CRC byte, which must
    // fail rather than be read past the end.
    spoiled[33] = 'X';
    QVERIFY(!BackupManager::CheckRecordCrc(0, spoiled));
    QVERIFY(!BackupManager::CheckRecordCrc(0, r.left(r.size() - 1)));
    QVERIFY(!BackupManager::CheckRecordCrc(5, r));
}

// The number of covered bytes is 32 + L modulo 65536: 70000 - 65536 leaves 4464, exactly 65536
// leaves none, and 65535 is the largest record still covered in full.
void tst_backupformat::crcCoverageWrapsAt64KiB_data()
{
    QTest::addColumn<int>("dataLength");
    QTest::addColumn<int>("covered");
    QTest::newRow("32 + L = 70000") << 70000 - 32 << 4464;
    QTest::newRow("32 + L = 65536") << 65536 - 32 << 0;
    QTest::newRow("32 + L = 65535") << 65535 - 32 << 65535;
}

void tst_backupformat::crcCoverageWrapsAt64KiB()
{
    QFETCH(int, dataLength);
    QFETCH(int, covered);
    QByteArray flash(dataLength, '\0');
    // A varied pattern, since 7 is odd and the byte values repeat only after 256 steps; a CRC
    // taken over the wrong stretch would hardly match by chance as it could with constant data.
    for (int i = 0; i < dataLength; ++i)
        flash[i] = char(i * 7);
    const QByteArray r =
        BackupManager::BuildRecord(QStringLiteral("02:00:00:00:00:01"), QByteArray(), QByteArray(), flash);
    // With the other two blocks empty L is the FLASH length, so the CRC sits at 32 + L, low byte
    // first. The casts to uchar keep a byte above 0x7F from being sign-extended into the high
    // half.
    const quint16 stored = quint16(uchar(r.at(32 + dataLength)) | (uchar(r.at(33 + dataLength)) << 8));
    QCOMPARE(stored, SbkFixture::xmodem(r.left(covered)));
    // Damage beyond the covered bytes passes the check, as the format has it.
    QByteArray late = r;
    // Flips one bit of the last data byte. Only the 65535 row covers that byte, so only there must
    // the check fail; with 70000 the CRC stops at byte 4464 and the change goes unseen.
    late[32 + dataLength - 1] = char(late.at(32 + dataLength - 1) ^ 1);
    QCOMPARE(BackupManager::CheckRecordCrc(0, late), covered < 32 + dataLength);
}

// Lengths are not stored but derived from neighbouring offsets. In the first row the settings
// block runs from 32 to FLASH at 60, giving 28, and FLASH runs to 32 + 100, giving 72.
void tst_backupformat::parseRecordHeader_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("mac");
    QTest::addColumn<uint>("shift");
    QTest::addColumn<uint>("eepromLength");
    QTest::addColumn<bool>("hasQspi");
    QTest::addColumn<uint>("qspiOffset");
    QTest::addColumn<uint>("qspiLength");
    QTest::addColumn<uint>("flashOffset");
    QTest::addColumn<uint>("flashLength");
    QTest::addColumn<uint>("dataLength");
    const QByteArray mac("\x0A\x1B\x2C\x3D\x4E\x5F", 6);
    QTest::newRow("no QSPI") << mac + QByteArray("\x64\x00\x00\x00\x00\x00\x00\x00\x3C\x00\x00\x00", 12) +
                                    QByteArray(14, '\0')
                             << "0A:1B:2C:3D:4E:5F" << 0u << 28u << false << 0u << 0u << 60u << 72u << 100u;
    // With QSPI at 64 the settings block ends there: 64 - 32 = 32, QSPI has 128 - 64 = 64 and
    // FLASH 32 + 256 - 128 = 160. The shift of 4 at byte 18 is reported as the settings offset and
    // does not shorten the length.
    QTest::newRow("QSPI and shift")
        << mac + QByteArray("\x00\x01\x00\x00\x40\x00\x00\x00\x80\x00\x00\x00\x04\x00", 14) +
               QByteArray(12, '\0')
        << "0A:1B:2C:3D:4E:5F" << 4u << 32u << true << 64u << 64u << 128u << 160u << 256u;
}

void tst_backupformat::parseRecordHeader()
{
    QFETCH(QByteArray, header);
    const BackupRecordLayout l = BackupManager::ParseRecordHeader(header);
    QTEST(l.MacAddr, "mac");
    // QTEST needs the value to have exactly the column's type, hence the casts to uint.
    QTEST(uint(l.EepromOffset), "shift");
    QTEST(uint(l.EepromLength), "eepromLength");
    QTEST(l.HasQspi, "hasQspi");
    QTEST(uint(l.QspiOffset), "qspiOffset");
    QTEST(uint(l.QspiLength), "qspiLength");
    QTEST(uint(l.FlashOffset), "flashOffset");
    QTEST(uint(l.FlashLength), "flashLength");
    QTEST(uint(l.DataLength), "dataLength");
}

// With L 100 the data spans 32 to 132, and the offsets must stay inside it in the order QSPI,
// FLASH. An offset equal to the end is accepted, as it only describes an empty block.
void tst_backupformat::recordLayoutChecks_data()
{
    QTest::addColumn<uint>("dataLength");
    QTest::addColumn<uint>("qspi");
    QTest::addColumn<uint>("flash");
    QTest::addColumn<uint>("shift");
    QTest::addColumn<bool>("ok");
    QTest::newRow("ordered") << 100u << 50u << 80u << 0u << true;
    QTest::newRow("no QSPI") << 100u << 0u << 80u << 0u << true;
    QTest::newRow("empty blocks at the edges") << 0u << 0u << 32u << 0u << true;
    QTest::newRow("flash at the end") << 100u << 0u << 132u << 0u << true;
    QTest::newRow("flash before the data") << 100u << 0u << 31u << 0u << false;
    QTest::newRow("flash after the data") << 100u << 0u << 133u << 0u << false;
    QTest::newRow("QSPI before the data") << 100u << 20u << 80u << 0u << false;
    QTest::newRow("QSPI after FLASH") << 100u << 81u << 80u << 0u << false;
    // The settings block is 80 - 32 = 48 bytes long; shifted by 53 it would end at 32 + 53 + 48 =
    // 133, one past the data, while 52 ends exactly at 132.
    QTest::newRow("shifted image past the data") << 100u << 0u << 80u << 53u << false;
    QTest::newRow("shifted image at the edge") << 100u << 0u << 80u << 52u << true;
    QTest::newRow("offset near 4 GiB") << 100u << 0u << 0xFFFFFFFFu << 0u << false;
    // Offsets this large must not slip through by wrapping: in 32 bits, 0xFFFFFFF0 + 32 is only
    // 16.
    QTest::newRow("QSPI near 4 GiB") << 100u << 0xFFFFFFF0u << 80u << 0u << false;
}

void tst_backupformat::recordLayoutChecks()
{
    QFETCH(uint, dataLength);
    QFETCH(uint, qspi);
    QFETCH(uint, flash);
    QFETCH(uint, shift);
    QByteArray h(32, '\0');
    for (int i = 0; i < 4; ++i) {
        h[6 + i] = char((dataLength >> (8 * i)) & 0xFF);
        h[10 + i] = char((qspi >> (8 * i)) & 0xFF);
        h[14 + i] = char((flash >> (8 * i)) & 0xFF);
    }
    // Only the low byte of the shift is written, so rows must keep it below 256.
    h[18] = char(shift);
    QTEST(BackupManager::CheckRecordLayout(BackupManager::ParseRecordHeader(h)), "ok");
}

// A block is what qCompress returns: four bytes of big-endian length, then the zlib stream. Rows
// whose expected data is a null array check the refusal alone, whereas QByteArray("") is empty but
// not null and is therefore compared.
void tst_backupformat::uncompressBlock_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<uint>("limit");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("data");
    const QByteArray raw(5000, 'z');
    const QByteArray good = qCompress(raw);
    QTest::newRow("stored block") << good << 8192u << true << raw;
    QTest::newRow("empty block") << QByteArray() << 8192u << true << QByteArray("");
    QTest::newRow("three bytes") << QByteArray("\x00\x00\x01", 3) << 8192u << false << QByteArray();
    // The limit applies to the unpacked size: 5000 bytes against 4999 is refused, although the
    // packed block is far smaller.
    QTest::newRow("over the limit") << good << 4999u << false << QByteArray();
    QByteArray smaller = good;
    smaller[3] = char(uchar(smaller.at(3)) - 1); // declares 4999: the stream holds more
    QTest::newRow("declares less than it holds") << smaller << 8192u << false << QByteArray();
    QByteArray larger = good;
    // 5000 is 0x1388, so its last length byte goes from 0x88 to 0x89 and 5001 bytes are declared.
    // A length that disagrees with the stream in either direction is refused.
    larger[3] = char(uchar(larger.at(3)) + 1);
    QTest::newRow("declares more than it holds") << larger << 8192u << false << QByteArray();
    QByteArray broken = good;
    broken[10] = char(broken.at(10) ^ 0xFF);
    QTest::newRow("no zlib stream") << broken << 8192u << false << QByteArray();
    // The limit equals the declared length here, so comparing the two cannot refuse the block; the
    // call has to fail for another reason.
    QTest::newRow("declares 4 GiB") << QByteArray("\xFF\xFF\xFF\xFF", 4) + good.mid(4) << 0xFFFFFFFFu << false
                                    << QByteArray();
}

void tst_backupformat::uncompressBlock()
{
    QFETCH(QByteArray, block);
    QFETCH(uint, limit);
    QFETCH(QByteArray, data);
    // Starts non-empty so that the empty block row proves the output was really written, not just
    // left alone.
    QByteArray out = "untouched";
    QTEST(BackupManager::UncompressBlock(block, limit, &out), "ok");
    // QCOMPARE treats a null and an empty array as equal, so the difference needs its own check.
    // Wrapping the literal in QByteArray compares the text of the tag, not two pointers.
    if (QTest::currentDataTag() == QByteArray("empty block"))
        QVERIFY(!out.isNull());
    if (!data.isNull())
        QCOMPARE(out, data);
}

void tst_backupformat::offsetTable()
{
    BackupManager manager;
    // The manager's thread is stopped first; the calls below are made directly from the test's own
    // thread, so each result can be checked at once.
    manager.stopThread();
    QVERIFY(manager.OnBackupProcessInitHeader(2));
    QCOMPARE(manager.NextRecordOffset(), 262166u);
    // Settings images of 128 bytes, their factory area alone naming the device, stored by zlib without
    // compression: 4 + 2 + 5 + 128 + 4 = 143 bytes each. L = 145 (E 143, F 2), then L = 146 (E 143,
    // Q 1, F 2).
    auto imageOf = [](const QString& mac) {
        QByteArray image(128, '\0');
        image.replace(0, 6, SbkFixture::macBytes(mac));
        // Level 0 stores the bytes unpacked, which keeps the size predictable whatever the MAC is;
        // the offsets below depend on it.
        return qCompress(image, 0);
    };
    const QByteArray first = imageOf(QStringLiteral("02:00:00:00:00:01"));
    QCOMPARE(first.size(), 143);
    QVERIFY(manager.OnAddDeviceToSystemBackup(QStringLiteral("02:00:00:00:00:01"), true, "FF", true, first,
                                              false, QByteArray()));
    QVERIFY(manager.OnAddDeviceToSystemBackup(QStringLiteral("02:00:00:00:00:02"), true, "FF", true,
                                              imageOf(QStringLiteral("02:00:00:00:00:02")), true, "Q"));
    QCOMPARE(manager.GetRecordOffset(0), 262166u);
    // A record takes 34 + L bytes, 32 of header and 2 of CRC: 262166 + 34 + 145 = 262345. The next
    // free offset is then 262345 + 34 + 146 = 262525, and an entry not yet used reads as 0.
    QCOMPARE(manager.GetRecordOffset(1), 262166u + 34u + 145u);
    QCOMPARE(manager.GetRecordOffset(2), 0u);
    QCOMPARE(manager.NextRecordOffset(), 262166u + 34u + 145u + 34u + 146u);
    // 262166 = 0x00040016, 262345 = 0x000400C9, little-endian; the third entry free.
    QCOMPARE(manager.HeaderData().mid(16, 12),
             QByteArray("\x16\x00\x04\x00\xC9\x00\x04\x00\x00\x00\x00\x00", 12));
    manager.OnDiscardSystemBackup();
}

// The values are picked to show how fields are read: 4660 is 0x1234, so swapped bytes would give
// 13330, and a minor version of 0xFF comes out as -1 because the version bytes are signed.
void tst_backupformat::summary()
{
    SbkFixture::ImageFields f;
    f.size = 32768;
    f.type = 0xAA;
    f.modelId = 17;
    f.major = 2;
    f.minor = 0xFF;
    f.patch = 9;
    f.ip = QStringLiteral("10.0.0.200");
    f.id = 4660;
    f.description = QByteArray("Flat \xC3\xA8 #12 that is much longer than thirty-one bytes");
    const QByteArray image = SbkFixture::image(f);
    BackupRecordLayout layout;
    // The summary's MAC is the one handed over in the layout; none is set among the image fields
    // above.
    layout.MacAddr = QStringLiteral("02:00:00:00:00:09");
    const BaseDeviceInfoBackup s = BackupManager::SummaryOfRecord(layout, image);
    QCOMPARE(s.DeviceID, QStringLiteral("4660"));
    QCOMPARE(s.IpAddress, QStringLiteral("10.0.0.200"));
    QCOMPARE(s.MacAddr, QStringLiteral("02:00:00:00:00:09"));
    // The text is cut at 31 bytes, not characters: the accented letter takes two bytes in UTF-8,
    // so 30 characters remain.
    QCOMPARE(s.Description, QString::fromUtf8("Flat \xC3\xA8 #12 that is much longer"));
    QCOMPARE(s.ModelName, QStringLiteral("8113"));
    QCOMPARE(s.FwVersion, QStringLiteral("2.-1.9"));
    QCOMPARE(s.TypeOfDevice, 0xAA);
}

// Each row cuts the same image a little later, and a field appears only once the image reaches its
// bytes. Missing texts stay empty, except the model, which falls back to NO_MODEL_NAME, and a
// missing type is 0.
void tst_backupformat::summaryOfShortImages_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<int>("type");
    QTest::newRow("empty") << 0 << ""
                           << ""
                           << "NO_MODEL_NAME"
                           << "" << 0;
    QTest::newRow("type only") << 17 << ""
                               << ""
                               << "NO_MODEL_NAME"
                               << "" << 0xBB;
    QTest::newRow("up to the firmware") << 51 << ""
                                        << ""
                                        << "8107"
                                        << "2.8.0" << 0xBB;
    QTest::newRow("up to the IP") << 276 << ""
                                  << "192.168.1.20"
                                  << "8107"
                                  << "2.8.0" << 0xBB;
    QTest::newRow("up to the ID") << 290 << "100"
                                  << "192.168.1.20"
                                  << "8107"
                                  << "2.8.0" << 0xBB;
}

void tst_backupformat::summaryOfShortImages()
{
    QFETCH(int, size);
    const QByteArray image = SbkFixture::image(SbkFixture::ImageFields()).left(size);
    const BaseDeviceInfoBackup s = BackupManager::SummaryOfRecord(BackupRecordLayout(), image);
    QTEST(s.DeviceID, "id");
    QTEST(s.IpAddress, "ip");
    QTEST(s.ModelName, "model");
    QTEST(s.FwVersion, "firmware");
    QTEST(int(s.TypeOfDevice), "type");
    QVERIFY(s.Description.isEmpty());
}

// Names that are not plain numbers come before the numeric ones, so "8102V" does not land between
// 8101 and 8107. The order of those two among themselves is left open, which is why they are only
// looked for in the first two places.
void tst_backupformat::modelOrder()
{
    QList<BaseDeviceInfoBackup> list;
    for (const char* name : {"8113", "8101", "8102V", "NO_MODEL_NAME", "8107"}) {
        BaseDeviceInfoBackup d;
        d.ModelName = QString::fromLatin1(name);
        list << d;
    }
    std::sort(list.begin(), list.end(), BackupManager::LessThanByModelName);
    QStringList names;
    for (const BaseDeviceInfoBackup& d : list)
        names << d.ModelName;
    QCOMPARE(names.mid(2), (QStringList{"8101", "8107", "8113"}));
    QVERIFY(names.mid(0, 2).contains(QStringLiteral("8102V")));
    QVERIFY(names.mid(0, 2).contains(QStringLiteral("NO_MODEL_NAME")));
}

void tst_backupformat::recordIdentity_data()
{
    // A record is the device's of its MAC when its settings image's last 128 bytes begin with it.
    QTest::addColumn<QString>("mac");
    // The factory MAC is read from the image whatever MAC the record claims, so a row can expect a
    // valid one and still a mismatch.
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("factoryMac");
    QTest::addColumn<bool>("devices");
    QByteArray panel(32768, '\x5A');
    // 32640 is 32768 - 128, the start of the last 128 bytes.
    panel.replace(32640, 6, QByteArray("\x02\x4E\xC0\xA8\x01\x35", 6));
    QTest::newRow("its own image") << "02:4E:C0:A8:01:35" << panel << "02:4E:C0:A8:01:35" << true;
    QTest::newRow("its own image, the MAC in lower case")
        << "02:4e:c0:a8:01:35" << panel << "02:4E:C0:A8:01:35" << true;
    QTest::newRow("another device's image") << "02:4E:C0:A8:01:32" << panel << "02:4E:C0:A8:01:35" << false;
    // The MAC at 288 (where the ID is) or at the start of the image does not name the device.
    QByteArray elsewhere(32768, '\0');
    elsewhere.replace(0, 6, QByteArray("\x02\x4E\xC0\xA8\x01\x35", 6));
    QTest::newRow("the MAC elsewhere") << "02:4E:C0:A8:01:35" << elsewhere << "00:00:00:00:00:00" << false;
    QByteArray factoryOnly(128, '\0');
    factoryOnly.replace(0, 6, QByteArray("\x02\x4E\xC0\xA8\x01\x35", 6));
    QTest::newRow("a factory area alone") << "02:4E:C0:A8:01:35" << factoryOnly << "02:4E:C0:A8:01:35" << true;
    // With 127 bytes there is no complete factory area, so no MAC is returned at all, unlike the
    // zeroed area above, which yields 00:00:00:00:00:00.
    QTest::newRow("shorter than a factory area")
        << "02:4E:C0:A8:01:35" << factoryOnly.left(127) << QString() << false;
    QTest::newRow("no image") << "02:4E:C0:A8:01:35" << QByteArray() << QString() << false;
    // Five groups match the start of the image's MAC but must not count as a match.
    QTest::newRow("no MAC text") << "02:4E:C0:A8:01" << panel << "02:4E:C0:A8:01:35" << false;
    QTest::newRow("a MAC text with another separator") << "02-4E-C0-A8-01-35" << panel << "02:4E:C0:A8:01:35"
                                                       << false;
}

void tst_backupformat::recordIdentity()
{
    QFETCH(QString, mac);
    QFETCH(QByteArray, image);
    QFETCH(QString, factoryMac);
    QFETCH(bool, devices);
    QCOMPARE(BackupRecordIdentity::FactoryMac(image), factoryMac);
    QCOMPARE(BackupRecordIdentity::IsDevicesImage(mac, image), devices);
}

// In an image of 8192 bytes the MAC goes to 8064 to 8069, so the parts before 8064 and from 8070
// on are compared with the copy. An image under 128 bytes is refused and left as it was.
void tst_backupformat::replacementMacPutIntoTheImage()
{
    // The replacement's own MAC goes into the six bytes at size - 128; nothing else changes.
    QByteArray image(8192, '\x33');
    const QByteArray before = image;
    QVERIFY(BackupRecordIdentity::PutMac(QStringLiteral("02:00:00:00:07:07"), &image));
    QCOMPARE(image.mid(8064, 6), QByteArray("\x02\x00\x00\x00\x07\x07", 6));
    QCOMPARE(image.left(8064), before.left(8064));
    QCOMPARE(image.mid(8070), before.mid(8070));
    QByteArray tooShort(100, '\x33');
    QVERIFY(!BackupRecordIdentity::PutMac(QStringLiteral("02:00:00:00:07:07"), &tooShort));
    QCOMPARE(tooShort, QByteArray(100, '\x33'));
    QVERIFY(!BackupRecordIdentity::PutMac(QStringLiteral("no MAC"), &image));
}

// These checks need no window, so a QCoreApplication is enough. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_backupformat)
#include "tst_backupformat.moc"
