/*
 * Exercises update packages from the cipher up: AES-CBC with padding, the archive container round
 * it, the file-system image inside, then the instruction text, version rules and file reading that
 * steer an update. Image bytes are turned into a package by goodPackage or by the separate
 * command-line tool, then read back, and damaged copies must give a particular error text. The
 * tests share one key file, in a temporary folder that initTestCase makes the data folder, so that
 * slot must succeed before a package can be built. The test that takes the key away has to point
 * the data folder back for those after it.
 */
#include "common/testenv.h"
#include "fwtestsupport.h"
#include "fwupdater/binaryfile.h"
#include "fwupdater/fwplatform.h"
#include "fwupdater/norvaarchive.h"
#include "fwupdater/norvacrypto.h"
#include "fwupdater/tzfsimage.h"
#include "fwupdater/update_device_procedure.h"
#include "fwupdater/versioncompare.h"
#include "packagebuilder.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Update packages: cipher, container, file-system image, instructions, versions, whole-file reading.
class tst_fwpackage : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this slot once before the tests, then the others in the order declared; a slot
    // ending in _data fills the rows for the test it is named after. There is no init slot here,
    // so a platform setting changed by one test lasts into the next.
    void initTestCase();
    void nistCbcAes256Vectors();
    void paddingAndRoundTrip();
    void archiveRoundTrip();
    void archiveRefuses_data();
    void archiveRefuses();
    void crcCoversOnlyFirst64k();
    void missingKeyIsAClearError();
    void toolWritesReadablePackage();
    void tzfsLayout();
    void tzfsCheck_data();
    void tzfsCheck();
    void tzfsLookups();
    void instructions_data();
    void instructions();
    void qspiQuestions_data();
    void qspiQuestions();
    void versions_data();
    void versions();
    void binaryFile();

private:
    // Holds the key file for the whole run; the folder is deleted with the test object.
    QTemporaryDir m_dir;
    // Packs an image with the shared key; a failure is only warned about, because QVERIFY ends in
    // a bare return, which does not fit a function with a result.
    QByteArray goodPackage(const QByteArray& image);
};

void tst_fwpackage::initTestCase()
{
    // Checked first, because an invalid temporary folder has no usable path for the key.
    QVERIFY(m_dir.isValid());
    FwPlatform::setDataFolder(m_dir.path());
    QVERIFY(FwTest::makeKey(m_dir.path()));
}

// Fixed vectors check the cipher against outside values, which a round trip cannot do: an error
// made alike in both directions would cancel out. The Raw calls add no padding, so 64 bytes give
// exactly 64. Four blocks are needed to see the chaining, as the first depends on the IV alone.
void tst_fwpackage::nistCbcAes256Vectors()
{
    // SP 800-38A, F.2.5 / F.2.6.
    const QByteArray key =
        QByteArray::fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const QByteArray iv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    const QByteArray plain = QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172a"
                                                 "ae2d8a571e03ac9c9eb76fac45af8e51"
                                                 "30c81c46a35ce411e5fbc1191a0a52ef"
                                                 "f69f2445df4f9b17ad2b417be66c3710");
    const QByteArray cipher = QByteArray::fromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"
                                                  "9cfc4e967edb808d679f777bc6702c7d"
                                                  "39f23369a9d9bacfa530e26304231461"
                                                  "b2eb05e2c39be9fcda6c19078c6a9d1b");
    QCOMPARE(NorvaCrypto::CbcEncryptRaw(key, iv, plain).toHex(), cipher.toHex());
    QCOMPARE(NorvaCrypto::CbcDecryptRaw(key, iv, cipher).toHex(), plain.toHex());
}

void tst_fwpackage::paddingAndRoundTrip()
{
    // 0 to 48 takes in each remainder modulo 16 and the block edges at 16, 32 and 48.
    for (int length = 0; length <= 48; ++length) {
        const QByteArray data = FwTest::pattern(length, quint32(length));
        const QByteArray body = NorvaCrypto::Encrypt(data);
        QCOMPARE(body.size() % 16, 0);
        // Padding adds at least one byte and at most a block. For length 16 the only multiple of
        // 16 from 17 to 32 is 32, so these bounds and the check above fix the size exactly.
        QVERIFY(body.size() >= length + 1 && body.size() <= length + 16);
        QCOMPARE(NorvaCrypto::Decrypt(body), data);
    }
    // The count byte alone completes the block, or fifteen zeros follow it.
    QCOMPARE(NorvaCrypto::Encrypt(QByteArray(15, 'a')).size(), 16);
    // A full last block leaves no room for the count byte, so a whole further block is added.
    QCOMPARE(NorvaCrypto::Encrypt(QByteArray(16, 'a')).size(), 32);
    // 17 bytes are not a whole number of blocks, so the result is empty.
    QVERIFY(NorvaCrypto::Decrypt(QByteArray(17, 'x')).isEmpty());
}

QByteArray tst_fwpackage::goodPackage(const QByteArray& image)
{
    QByteArray package;
    QString error;
    if (NorvaArchive::ConvertTzfsToArchive(image, &package, &error) != 0)
        qWarning() << error;
    return package;
}

void tst_fwpackage::archiveRoundTrip()
{
    const QByteArray image = FwTest::pattern(3000, 3);
    const QByteArray package = goodPackage(image);
    // The header is 128 bytes: eight of magic, the version at byte 8, and zeros from 9 to 127 (9 +
    // 119 = 128).
    QVERIFY(package.startsWith("ARCHIVE \x01"));
    QCOMPARE(package.mid(9, 119), QByteArray(119, '\0'));
    QByteArray back;
    QString error;
    QCOMPARE(NorvaArchive::ExtractTzfsFromArchive(package, &back, &error), 0);
    QCOMPARE(back, image);
    // The converter refuses an image this short; 0 means success and 1 failure, with the reason in
    // the error text.
    QCOMPARE(NorvaArchive::ConvertTzfsToArchive(QByteArray(4, 'x'), &back, &error), 1);
    QCOMPARE(error, QStringLiteral("TZFS TOO SHORT"));
}

// Rows with two faults or a short package pin the order of the checks, since only the first
// failure is reported. Changing that order changes the texts expected here.
void tst_fwpackage::archiveRefuses_data()
{
    QTest::addColumn<QByteArray>("package");
    QTest::addColumn<QString>("error");
    QByteArray good = goodPackage(FwTest::pattern(100, 4));
    QByteArray v2 = good;
    v2[8] = 2;
    // With both bytes wrong the version error must win, so the version is judged before the magic.
    v2[0] = 'X';
    QTest::newRow("version 2, bad magic too") << v2 << "UNSUPPORTED PACKAGE VERSION";
    QByteArray lower = good;
    lower.replace(0, 7, "archive");
    QTest::newRow("magic in lower case") << lower << "BAD HEADER";
    // One byte less than the smallest package, which is 128 header bytes and 2 CRC bytes.
    QTest::newRow("129 bytes") << good.left(129) << "PACKAGE LEN ERROR";
    // Five bytes do not reach the version at byte 8, so the length must be reported before that
    // byte is read.
    QTest::newRow("shorter than the version byte") << good.left(5) << "PACKAGE LEN ERROR";
    QByteArray header9 = good;
    // A reserved header byte has no check of its own; the damage is caught because the CRC covers
    // the header too.
    header9[9] = 1;
    QTest::newRow("header byte 9") << header9 << "CHECKSUM ERROR";
    // The key is random: a package whose two CRC bytes differ, or swapping them changes nothing.
    const auto crcBytesEqual = [](const QByteArray& p) { return p.at(p.size() - 1) == p.at(p.size() - 2); };
    // Puts the CRC's high byte first, where the format has the low byte first. Equal bytes would
    // leave the package valid and fail the row, so other images are packed until the two differ.
    QByteArray swapped = good;
    for (quint32 seed = 5; crcBytesEqual(swapped) && seed < 40; ++seed)
        swapped = goodPackage(FwTest::pattern(100, seed));
    const char last = swapped.at(swapped.size() - 1);
    swapped[swapped.size() - 1] = swapped.at(swapped.size() - 2);
    swapped[swapped.size() - 2] = last;
    QTest::newRow("crc bytes swapped") << swapped << "CHECKSUM ERROR";
}

void tst_fwpackage::archiveRefuses()
{
    QFETCH(QByteArray, package);
    QFETCH(QString, error);
    // Filled beforehand to prove that a refused package leaves the caller's image untouched.
    QByteArray image("unchanged");
    QString got;
    QCOMPARE(NorvaArchive::ExtractTzfsFromArchive(package, &image, &got), 1);
    QCOMPARE(got, error);
    QCOMPARE(image, QByteArray("unchanged"));
}

void tst_fwpackage::crcCoversOnlyFirst64k()
{
    QByteArray package = goodPackage(FwTest::pattern(80000, 5));
    // The covered length is taken modulo 65536, so it can be far below 64 KiB: a package of 80146
    // bytes gives 80144 % 65536 = 14608. Byte 70000 lies beyond it whatever the size.
    const int covered = (package.size() - 2) % 65536;
    QVERIFY(covered < 70000);
    package[70000] = char(package.at(70000) ^ 0xFF);
    QByteArray image;
    QString error;
    // In CBC a damaged cipher byte spoils its own 16-byte block and one byte of the next. The
    // padding at the far end stays whole, so extraction succeeds with a wrong image.
    QCOMPARE(NorvaArchive::ExtractTzfsFromArchive(package, &image, &error), 0);
    // The damage shows up in the image, whose own entry checks then refuse it.
    QVERIFY(image != FwTest::pattern(80000, 5));

    // Exactly 130 bytes with a good CRC: an empty image.
    QByteArray empty(128, '\0');
    // Nine bytes replace nine, so the header keeps its 128 bytes.
    empty.replace(0, 9, "ARCHIVE \x01");
    const quint16 crc = NorvaArchive::PackageCrc(empty, 128);
    empty.append(char(crc & 0xFF)).append(char(crc >> 8));
    // Starts non-empty, so the check below shows that a successful extraction replaces the old
    // content.
    image = "x";
    QCOMPARE(NorvaArchive::ExtractTzfsFromArchive(empty, &image, &error), 0);
    QVERIFY(image.isEmpty());
}

void tst_fwpackage::missingKeyIsAClearError()
{
    // Packed while the key is still in place; only the extraction is meant to miss it.
    const QByteArray package = goodPackage(FwTest::pattern(100, 6));
    QTemporaryDir other;
    FwPlatform::setDataFolder(other.path());
    // Without this a key loaded earlier could still decrypt the package, and the empty folder
    // would go unnoticed.
    NorvaCrypto::ClearKey();
    QByteArray image;
    QString error;
    QCOMPARE(NorvaArchive::ExtractTzfsFromArchive(package, &image, &error), 1);
    QVERIFY2(error.contains(QStringLiteral("key file missing")), qPrintable(error));
    // The key file beside the device table brings it back.
    FwPlatform::setDataFolder(m_dir.path());
    // Works without another ClearKey, so the failed lookup is not remembered.
    QCOMPARE(NorvaArchive::ExtractTzfsFromArchive(package, &image, &error), 0);
    QCOMPARE(image, FwTest::pattern(100, 6));
}

// Runs the packaging tool as its own process and reads its output with the library, so the two
// must agree on key file, container and image format. The last argument gives the name inside the
// image, then the file its content comes from.
void tst_fwpackage::toolWritesReadablePackage()
{
    QTemporaryDir dir;
    QVERIFY(FwTest::writeFile(dir.filePath("a.txt"), "hello"));
    QProcess p;
    p.start(TestEnv::toolPath("fwpackage"),
            {"build", "--key-file", m_dir.filePath("UPDATE_PACKAGE_KEY.CFG"), "--out", dir.filePath("p.tzfw"),
             "HELLO.TXT=" + dir.filePath("a.txt")});
    // A tool that fails to start also makes waitForFinished return false, so that ends the test
    // too.
    QVERIFY2(p.waitForFinished(30000) && p.exitCode() == 0, p.readAllStandardError().constData());
    QByteArray image;
    QString error;
    QCOMPARE(
        NorvaArchive::ExtractTzfsFromArchive(BinaryFile::ReadFile(dir.filePath("p.tzfw")), &image, &error),
        0);
    TzfsImage tzfs;
    tzfs.Format();
    tzfs.SetImage(image);
    QCOMPARE(tzfs.Check(&error), 0);
    QCOMPARE(tzfs.FileData("HELLO.TXT"), QByteArray("hello"));
}

void tst_fwpackage::tzfsLayout()
{
    TzfsImage t;
    t.Format();
    QCOMPARE(t.GetImageSize(), 8192);
    QString error;
    QCOMPARE(t.Check(&error), 0);
    QCOMPARE(t.GetFileCount(), quint16(0));
    // Sizes just below, on and past a multiple of four show the rounding. The entries are plain
    // zeros, as AddFile places the bytes without judging them.
    for (int size : {171, 172, 175})
        t.AddFile(QByteArray(size, '\0'));
    const QByteArray image = t.GetImage();
    // Reads the low three bytes of an entry's offset from the table at byte 256, four bytes a
    // slot, low byte first. The quint8 casts matter: 8364 is 0x20AC, and 0xAC as a signed char
    // would spread ones into the higher bits.
    auto slot = [&image](int i) {
        return quint32(quint8(image.at(256 + 4 * i))) | (quint32(quint8(image.at(257 + 4 * i))) << 8) |
               (quint32(quint8(image.at(258 + 4 * i))) << 16);
    };
    QCOMPARE(slot(0), 8192u);
    // 8192 + 171 = 8363, rounded up to 8364. The next entry, 172 long, ends on 8536 and needs no
    // filling; the last ends at 8711, so the image is filled up to 8712.
    QCOMPARE(slot(1), 8364u);
    QCOMPARE(slot(2), 8536u);
    QCOMPARE(image.size(), 8712);
}

// Two small files make the good image, and the other rows damage a copy of it. The offsets count
// from the first entry at 8192, whose data starts 160 bytes in and is three bytes long, so
// changing the name or content of "A" can move them.
void tst_fwpackage::tzfsCheck_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("error");
    TzfsImage t;
    t.Format();
    t.AddFile(TzfsImage::MakeFileEntry("A", "alp"));
    t.AddFile(TzfsImage::MakeFileEntry("B", "beta"));
    const QByteArray good = t.GetImage();
    QTest::newRow("good") << good << QString();
    QByteArray v2 = good;
    v2[4] = 2;
    QTest::newRow("version 2") << v2 << "Wrong FS Version";
    QByteArray magic = good;
    magic[0] = 'X';
    // The version is wrong as well, yet the header error is expected: here the magic is judged
    // first, the reverse of the package container.
    magic[4] = 2;
    QTest::newRow("first byte") << magic << "Wrong FS Header";
    QByteArray many = good;
    // The file count is at bytes 6 and 7, low byte first: 0x0200 = 512.
    many[6] = char(0x00);
    many[7] = char(0x02);
    QTest::newRow("512 files") << many << "Wrong Number of Files";
    QByteArray trailer = good;
    trailer[8192 + 160 + 3 + 3] = 1;
    QTest::newRow("trailer byte") << trailer << "Wrong Checksum";
    QByteArray alignment = good;
    // 8192 + 160 + 3 + 11 = 8366 is filling before the second entry at 8368. No checksum covers
    // it, so the image still passes.
    alignment[8192 + 160 + 3 + 11] = 7;
    QTest::newRow("alignment byte") << alignment << QString();
    QTest::newRow("shorter than its header") << good.left(4000) << "Wrong FS Size";
    QTest::newRow("entry cut short") << good.left(good.size() - 20) << "Wrong File Entry";
    QByteArray offset = good;
    // The top byte of the second slot turns 8368 (0x20B0) into 0x7F0020B0, so the bounds check has
    // to come before the entry is read.
    offset[256 + 4 + 3] = char(0x7F);
    QTest::newRow("entry offset beyond the image") << offset << "Wrong File Entry";
    QByteArray length = good;
    length[8192 + 140 + 3] = char(0xFF);
    QTest::newRow("data length beyond the image") << length << "Wrong File Entry";
}

void tst_fwpackage::tzfsCheck()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, error);
    TzfsImage t;
    t.Format();
    t.SetImage(image);
    QString got;
    // An empty expected text marks a good image: Check returns 0 and leaves the error empty.
    QCOMPARE(t.Check(&got), error.isEmpty() ? 0 : 1);
    QCOMPARE(got, error);
}

void tst_fwpackage::tzfsLookups()
{
    TzfsImage t;
    t.Format();
    t.AddFile(TzfsImage::MakeFileEntry("CONF", "first"));
    t.AddFile(TzfsImage::MakeFileEntry("CONF", "second"));
    // Duplicate names are allowed, and a lookup by name finds the earlier entry.
    QCOMPARE(t.IndexOfFile("CONF"), 0);
    QCOMPARE(t.FileData("CONF"), QByteArray("first"));
    QCOMPARE(t.GetFileDataSize("CONF"), 5u);
    QVERIFY(!t.HasFile("conf"));
    QCOMPARE(t.GetFileData("conf"), nullptr);
    // Index 2 is one past the two files; it gives 0 instead of reading on.
    QCOMPARE(t.ComputeFileCrc(2), quint16(0));
    // Blank flash reads as a file count of 0xFFFF: no files, no reads outside the bytes.
    TzfsImage blank;
    blank.Format();
    blank.SetImage(QByteArray(8192, char(0xFF)));
    // Taken literally, 65535 slots of four bytes would run far past the 8192 bytes present.
    QCOMPARE(blank.UsableFileCount(), 0);
    QVERIFY(!blank.HasFile("CONF"));
}

void tst_fwpackage::instructions_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // A line counts only as KEY=VALUE closed by a semicolon; a key not found gives an empty value.
    QTest::newRow("flag") << QByteArray("UPDATE_DEVICE_FLASH=1;\n") << "UPDATE_DEVICE_FLASH"
                          << "1";
    QTest::newRow("no semicolon skipped") << QByteArray("UPDATE_DEVICE_FLASH=1\n") << "UPDATE_DEVICE_FLASH"
                                          << "";
    QTest::newRow("spaces are part of the key") << QByteArray("PACKAGE_VERSION = 1;\n") << "PACKAGE_VERSION"
                                                << "";
    // Also shows that a carriage return before the line feed does no harm.
    QTest::newRow("first line counts")
        << QByteArray("DEVICE_MODEL_ID=16;\r\nDEVICE_MODEL_ID=17;\r\n") << "DEVICE_MODEL_ID"
        << "16";
    QTest::newRow("remark after semicolon")
        << QByteArray("free text\nDEVICE_BOOTLOADER_ID=12; remark=3;\n") << "DEVICE_BOOTLOADER_ID"
        << "12";
    QTest::newRow("empty text") << QByteArray() << "PACKAGE_VERSION"
                                << "";
}

void tst_fwpackage::instructions()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, key);
    QFETCH(QString, value);
    Update_Device_Procedure p;
    p.SetInstructions(text);
    QCOMPARE(p.GetValue(key), value);
    // An empty value converts to 0, so a missing key and a written 0 look the same through
    // GetNumber.
    QCOMPARE(p.GetNumber(key), value.toUInt());
}

// The last three columns are the answers expected from the three questions, in the order the test
// asks them. All are asked in each row, so a row also shows that one instruction does not sway the
// others.
void tst_fwpackage::qspiQuestions_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<bool>("eraseInit");
    QTest::newRow("minor below") << QByteArray("UPDATE_QSPI_IF_FW_VER_ON_DEVICE_IS_MINOR_THAN_VER=2.6.0;\n")
                                 << "2.5.7" << true << false << false;
    // 2.5.7 and 2.5.9 differ only in the patch field, so they count as equal and no update is
    // needed.
    QTest::newRow("patch not compared")
        << QByteArray("UPDATE_QSPI_IF_FW_VER_ON_DEVICE_IS_MINOR_THAN_VER=2.5.9;\n") << "2.5.7" << false
        << false << false;
    QTest::newRow("version zero") << QByteArray("UPDATE_QSPI_IF_FW_VER_ON_DEVICE_IS_MINOR_THAN_VER=0.0.0;\n")
                                  << "1.0.0" << false << true << false;
    // A threshold of 0 turns the question off, even for a device version that cannot be read.
    QTest::newRow("erase threshold 0")
        << QByteArray("ERASE_AND_INIT_QSPI_IF_FW_VER_ON_DEVICE_IS_MINOR_THAN_VER=0;\n") << "bad" << false
        << false << false;
    QTest::newRow("erase below threshold")
        << QByteArray("ERASE_AND_INIT_QSPI_IF_FW_VER_ON_DEVICE_IS_MINOR_THAN_VER=3.0.0;\n") << "2.9.9"
        << false << false << true;
    QTest::newRow("forced") << QByteArray("FORCE_QSPI_ERASE_AND_INIT=1;\n") << "9.9.9" << false << false
                            << true;
    // The flag is compared as text: 01 equals 1 as a number but does not force the erase.
    QTest::newRow("forced needs exactly 1")
        << QByteArray("FORCE_QSPI_ERASE_AND_INIT=01;\n") << "1.0.0" << false << false << false;
}

void tst_fwpackage::qspiQuestions()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, device);
    QFETCH(bool, update);
    QFETCH(bool, zero);
    QFETCH(bool, eraseInit);
    Update_Device_Procedure p;
    p.SetInstructions(text);
    QCOMPARE(p.IsQspiUpdateNeeded(device), update);
    QCOMPARE(p.IsQspiUpdateVersionZero(), zero);
    QCOMPARE(p.IsQspiEraseAndInitNeeded(device), eraseInit);
}

void tst_fwpackage::versions_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("patch");
    QTest::addColumn<int>("compare");
    QTest::addColumn<bool>("atLeast");
    QTest::newRow("patch ignored") << "2.0.8"
                                   << "2.0.9" << false << 0 << true;
    QTest::newRow("patch compared") << "2.0.8"
                                    << "2.0.9" << true << -1 << false;
    QTest::newRow("minor higher") << "2.1.0"
                                  << "2.0.9" << false << 1 << true;
    QTest::newRow("minor higher with patch") << "2.1.0"
                                             << "2.0.9" << true << 1 << true;
    // A version without exactly three fields compares as 0, just like equal versions, so 0 alone
    // does not prove a match. IsVersionAtLeast tells them apart by answering false.
    QTest::newRow("two fields") << "2.0"
                                << "1.0.0" << false << 0 << false;
    QTest::newRow("four fields") << "2.0.8.1"
                                 << "1.0.0" << false << 0 << false;
    // Each field keeps its low 8 bits: 256 becomes 0, which makes the versions equal.
    QTest::newRow("low 8 bits") << "2.256.0"
                                << "2.0.0" << true << 0 << true;
    // A field that is no number counts as 0 and, unlike a wrong field count, does not make the
    // version refused.
    QTest::newRow("not a number") << "2.x.0"
                                  << "2.0.0" << true << 0 << true;
}

void tst_fwpackage::versions()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, patch);
    QFETCH(int, compare);
    QFETCH(bool, atLeast);
    QCOMPARE(CompareVersions(first, second, patch), compare);
    QCOMPARE(IsVersionAtLeast(first, second, patch), atLeast);
}

void tst_fwpackage::binaryFile()
{
    QTemporaryDir dir;
    QVERIFY(FwTest::writeFile(dir.filePath("empty"), QByteArray()));
    QVERIFY(BinaryFile::ReadFile(dir.filePath("empty")).isEmpty());
    // A missing file reads just like an empty one, so a caller that must know the difference has
    // to check for the file itself.
    QVERIFY(BinaryFile::ReadFile(dir.filePath("missing")).isEmpty());
    QVERIFY(FwTest::writeFile(dir.filePath("data"), "12345"));
    QCOMPARE(BinaryFile::ReadFile(dir.filePath("data")), QByteArray("12345"));
}

// Runs the tests under a QCoreApplication, without a display. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_fwpackage)
#include "tst_fwpackage.moc"
