/*
 * Checks the firmware helpers of GENLIB against tables of inputs and expected results: checksum,
 * model table, language names, version comparison and version strings. QtTest runs a slot ending
 * in _data first and then its namesake once per row, where QFETCH turns the row's columns into
 * locals. The expected values are literals, so a changed table entry or error text in the helpers
 * shows up as a failing row. initTestCase runs before the other slots and has to turn the debug
 * lines on, because unknownModelName waits for one of them.
 */
#include "common/testenv.h"
#include "registry/genlib.h"

#include <QtTest>

class tst_genlib_firmware : public QObject
{
    Q_OBJECT
private slots:
    // Some cases expect the program's debug lines.
    void initTestCase() { TestEnv::showDebugLines(); }
    // A test and its _data slot are tied by name alone; renaming one of the two leaves the QFETCH
    // calls without data.
    void crc_data();
    void crc();
    void crcStartsFromInitialValue();
    void crcNullData();
    void modelTable_data();
    void modelTable();
    void unknownModelName();
    void deviceLanguageName_data();
    void deviceLanguageName();
    void applicationLanguageName_data();
    void applicationLanguageName();
    void versionAtLeast_data();
    void versionAtLeast();
    void compatibility_data();
    void compatibility();
    void validVersionString_data();
    void validVersionString();
    void versionStringToBytes_data();
    void versionStringToBytes();
};

void tst_genlib_firmware::crc_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("crc");
    QTest::newRow("empty") << QByteArray() << 0x0000;
    // 0x31C3 is the well-known check value for these nine digits of the CRC-16 with polynomial
    // 0x1021, start value 0 and no bit reflection.
    QTest::newRow("check value") << QByteArray("123456789") << 0x31C3;
    QTest::newRow("abc") << QByteArray("abc") << 0x9DD6;
    // Where char is signed, 0x80 is -128; sign extension inside the calculation would disturb the
    // upper bits and give another result than 0x9188.
    QTest::newRow("high byte is unsigned") << QByteArray("\x80", 1) << 0x9188;
    // With start value 0 a zero byte leaves the CRC at 0, so leading zeros cannot be told from
    // missing ones. The length must be passed, as a plain literal would end at the NUL.
    QTest::newRow("zero byte") << QByteArray(1, '\0') << 0x0000;
    QTest::newRow("0xFF") << QByteArray("\xFF", 1) << 0x1EF0;
}

void tst_genlib_firmware::crc()
{
    QFETCH(QByteArray, data);
    QFETCH(int, crc);
    // The function is overloaded for char and unsigned char data; both must give the same result
    // for the same bytes.
    QCOMPARE(int(GENLIB__Crc16(static_cast<unsigned short>(data.size()), 0, data.constData())), crc);
    QCOMPARE(int(GENLIB__Crc16(static_cast<unsigned short>(data.size()), 0,
                               reinterpret_cast<const unsigned char*>(data.constData()))),
             crc);
}

void tst_genlib_firmware::crcStartsFromInitialValue()
{
    // No bytes: the initial value comes back unchanged.
    QCOMPARE(int(GENLIB__Crc16(0, 0x1234, "abc")), 0x1234);
    // Chaining: the CRC of "abc" continued over "def" equals the CRC of "abcdef".
    const unsigned short part = GENLIB__Crc16(3, 0, "abc");
    // The result of one block is the start value of the next, so data that arrives in pieces can
    // be summed without joining it first.
    QCOMPARE(GENLIB__Crc16(3, part, "def"), GENLIB__Crc16(6, 0, "abcdef"));
    // Only `length` bytes are covered.
    QCOMPARE(GENLIB__Crc16(3, 0, "abcXYZ"), GENLIB__Crc16(3, 0, "abc"));
    // A full 1024-byte block, as the file transfer uses.
    QByteArray block(1024, '\0');
    // 31 is odd, so i * 31 cut to 8 bits runs through all 256 byte values before repeating. The
    // last byte, at i = 1023, becomes 0xE1, and leaving it out has to change the CRC.
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 31);
    QVERIFY(GENLIB__Crc16(1024, 0, block.constData()) != GENLIB__Crc16(1023, 0, block.constData()));
}

void tst_genlib_firmware::crcNullData()
{
    // The start value 7 comes back although the length says 10: the null check goes before the
    // length. The cast picks one of the two pointer overloads; a bare nullptr would be ambiguous.
    QCOMPARE(int(GENLIB__Crc16(10, 7, static_cast<const char*>(nullptr))), 7);
}

void tst_genlib_firmware::modelTable_data()
{
    QTest::addColumn<int>("modelId");
    QTest::addColumn<QString>("name");
    // The u suffix in the rows is needed: QtTest compares the type of a value with that of its
    // column, and a plain 0x8000 is an int.
    QTest::addColumn<uint>("imageSize");
    QTest::newRow("16") << 16 << "8107" << 0x8000u;
    QTest::newRow("17") << 17 << "8113" << 0x8000u;
    QTest::newRow("18") << 18 << "8102V" << 0x8000u;
    QTest::newRow("19") << 19 << "8114" << 0x8000u;
    QTest::newRow("20") << 20 << "8127" << 0x2000u;
    QTest::newRow("21") << 21 << "8115" << 0x8000u;
    QTest::newRow("22") << 22 << "8118" << 0x8000u;
    QTest::newRow("23") << 23 << "8128" << 0x400u;
    QTest::newRow("24") << 24 << "8117" << 0x20000u;
    QTest::newRow("25") << 25 << "8109" << 0x20000u;
    QTest::newRow("26") << 26 << "8106V" << 0x20000u;
    QTest::newRow("27") << 27 << "8116" << 0x20000u;
    QTest::newRow("28") << 28 << "8101" << 0x20000u;
}

void tst_genlib_firmware::modelTable()
{
    QFETCH(int, modelId);
    QFETCH(QString, name);
    QFETCH(uint, imageSize);
    QCOMPARE(GENLIB__GetDeviceModelNameFromModelID(static_cast<unsigned short>(modelId)), name);
    QCOMPARE(uint(GENLIB__GetEepromSizeFromModelID(static_cast<unsigned short>(modelId))), imageSize);
    // Ids 16 to 28 have no gap. A new model needs its name and its size, and has to be known to
    // this check too; unknownModelName must then move its upper bound of 29.
    QVERIFY(isKnownDeviceModelId(static_cast<unsigned short>(modelId)));
}

void tst_genlib_firmware::unknownModelName()
{
    // 15 and 29 are the direct neighbours of the known range 16 to 28; 0 and 0xFFFF are the ends
    // of the unsigned short range.
    for (unsigned short id : {0, 15, 29, 0xFFFF}) {
        // Must stand before the call that prints the line. QtTest fails the test if the announced
        // message does not come, so this also proves that the name lookup reports the unknown id.
        QTest::ignoreMessage(QtDebugMsg, "ERROR IN GENLIB__GetDeviceModelNameFromModelID");
        QCOMPARE(GENLIB__GetDeviceModelNameFromModelID(id), QStringLiteral("NO_MODEL_FOUND"));
        // The size for an unknown id is not 0 but 0x8000000, 1024 times the largest size in the
        // table (0x20000). Code that uses the size must check the id first.
        QCOMPARE(uint(GENLIB__GetEepromSizeFromModelID(id)), 0x8000000u);
        QVERIFY(!isKnownDeviceModelId(id));
    }
}

void tst_genlib_firmware::deviceLanguageName_data()
{
    QTest::addColumn<int>("modelId");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    // An index has a meaning only together with its model: Norwegian is 4 for model 25 but 5 for
    // model 26.
    QTest::newRow("8102 combined") << 18 << 0 << "English (COMBINED)";
    QTest::newRow("8107 english") << 16 << 0 << "English";
    QTest::newRow("8107 french") << 16 << 1 << "French";
    QTest::newRow("8109 norwegian") << 25 << 4 << "Norwegian";
    QTest::newRow("8101 italian") << 28 << 2 << "Italian";
    // The error text depends on the model: 7717 for 16 and 25, 7718 for 28, 7725 for 18 and 26,
    // and 8587 where there is no list at all. Index 5 is the first one past the list of model 16.
    QTest::newRow("8107 past list") << 16 << 5 << "ERROR 7717";
    QTest::newRow("8109 past list") << 25 << 9 << "ERROR 7717";
    QTest::newRow("8101 past list") << 28 << 5 << "ERROR 7718";
    QTest::newRow("8106 norwegian") << 26 << 5 << "Norwegian";
    QTest::newRow("8106 past list") << 26 << 6 << "ERROR 7725";
    QTest::newRow("8102 past list") << 18 << 1000 << "ERROR 7725";
    QTest::newRow("8116 no list") << 27 << 0 << "ERROR 8587";
    QTest::newRow("unknown model") << 99 << 0 << "ERROR 8587";
}

void tst_genlib_firmware::deviceLanguageName()
{
    QFETCH(int, modelId);
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(GENLIB__GetDeviceLanguageName(static_cast<unsigned short>(modelId),
                                           static_cast<unsigned short>(index)),
             name);
}

void tst_genlib_firmware::applicationLanguageName_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    // This order is not that of the device lists: index 1 is Italian here, but French for model
    // 16.
    const char* names[] = {"English", "Italian", "French", "Spanish", "German", "Norwegian", "Portuguese"};
    for (int i = 0; i < 7; ++i)
        QTest::addRow("%d", i) << i << QString::fromLatin1(names[i]);
    QTest::newRow("7") << 7 << "ERROR TO GET LANGUAGEs";
    // 65535 is the largest value the unsigned short parameter can hold.
    QTest::newRow("65535") << 65535 << "ERROR TO GET LANGUAGEs";
}

void tst_genlib_firmware::applicationLanguageName()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(GENLIB__GetApplicationLanguageName(static_cast<unsigned short>(index)), name);
}

void tst_genlib_firmware::versionAtLeast_data()
{
    // Six numbers per row: major, minor and patch of the version in question, then the same three
    // of the version it must reach.
    QTest::addColumn<QList<int>>("v");
    QTest::addColumn<bool>("withPatch");
    QTest::addColumn<bool>("result");
    QTest::newRow("patch ignored") << QList<int>{2, 4, 1, 2, 4, 5} << false << true;
    QTest::newRow("patch counted") << QList<int>{2, 4, 1, 2, 4, 5} << true << false;
    // 1.9 is below 2.0: a higher minor does not make up for a lower major.
    QTest::newRow("minor below") << QList<int>{1, 9, 0, 2, 0, 0} << false << false;
    QTest::newRow("equal") << QList<int>{2, 4, 9, 2, 4, 9} << true << true;
    QTest::newRow("4.9 vs 4.0 no patch") << QList<int>{2, 4, 0, 2, 4, 9} << false << true;
    // Parts are compared as numbers; as text, "10" would sort before "8" and 2.10 would count as
    // older than 2.8.
    QTest::newRow("minor 10 above 8") << QList<int>{2, 10, 0, 2, 8, 0} << false << true;
    QTest::newRow("major wins") << QList<int>{3, 0, 0, 2, 255, 255} << true << true;
    QTest::newRow("max") << QList<int>{255, 255, 255, 255, 255, 255} << true << true;
}

void tst_genlib_firmware::versionAtLeast()
{
    QFETCH(QList<int>, v);
    QFETCH(bool, withPatch);
    QFETCH(bool, result);
    // The list holds ints, while the function takes bytes; the rows stay within 0 to 255, so the
    // cast loses nothing.
    auto b = [&](int i) { return static_cast<unsigned char>(v.at(i)); };
    QCOMPARE(GENLIB__FirmwareVersionAtLeast(b(0), b(1), b(2), b(3), b(4), b(5), withPatch), result);
}

void tst_genlib_firmware::compatibility_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("patch");
    QTest::addColumn<int>("modelId");
    // Expected codes in these rows: 0 below the oldest supported version, 3 supported but older
    // than the current one, 2 the current one, 1 newer than it. For model 16, 0.9 gives 0, 2.7
    // gives 3, 2.8 gives 2 and 2.9 gives 1. The column name becomes a variable in QFETCH, so the
    // keyword class cannot be used.
    QTest::addColumn<int>("klass");
    // Model 16 (8107): every 1.x is still supported.
    QTest::newRow("8107 1.9") << 1 << 9 << 0 << 16 << 3;
    QTest::newRow("8107 1.0") << 1 << 0 << 0 << 16 << 3;
    QTest::newRow("8107 0.9") << 0 << 9 << 0 << 16 << 0;
    // The patch of 7 makes no difference: 2.8.7 is still the current 2.8.
    QTest::newRow("8107 2.8") << 2 << 8 << 7 << 16 << 2;
    QTest::newRow("8107 2.7") << 2 << 7 << 0 << 16 << 3;
    QTest::newRow("8107 2.9") << 2 << 9 << 0 << 16 << 1;
    QTest::newRow("8107 2.10") << 2 << 10 << 0 << 16 << 1;
    QTest::newRow("8107 3.0") << 3 << 0 << 0 << 16 << 1;
    QTest::newRow("8102 1.9") << 1 << 9 << 0 << 18 << 0;
    QTest::newRow("8102 2.0") << 2 << 0 << 0 << 18 << 3;
    QTest::newRow("8113 2.3") << 2 << 3 << 0 << 17 << 2;
    QTest::newRow("8113 2.2") << 2 << 2 << 0 << 17 << 3;
    QTest::newRow("8113 2.4") << 2 << 4 << 0 << 17 << 1;
    QTest::newRow("8114 1.9") << 1 << 9 << 0 << 19 << 0;
    QTest::newRow("8127 1.3") << 1 << 3 << 0 << 20 << 2;
    QTest::newRow("8127 1.0") << 1 << 0 << 0 << 20 << 3;
    QTest::newRow("8127 0.5") << 0 << 5 << 0 << 20 << 0;
    QTest::newRow("8115 1.0") << 1 << 0 << 0 << 21 << 2;
    QTest::newRow("8115 1.1") << 1 << 1 << 0 << 21 << 1;
    QTest::newRow("8115 0.9") << 0 << 9 << 0 << 21 << 0;
    QTest::newRow("8118 1.0") << 1 << 0 << 0 << 22 << 0;
    QTest::newRow("8118 1.1") << 1 << 1 << 0 << 22 << 3;
    QTest::newRow("8118 1.4") << 1 << 4 << 0 << 22 << 2;
    QTest::newRow("8128 any") << 0 << 0 << 0 << 23 << 2;
    QTest::newRow("8117 1.3") << 1 << 3 << 7 << 24 << 3;
    QTest::newRow("8117 1.2") << 1 << 2 << 0 << 24 << 0;
    QTest::newRow("8117 1.5") << 1 << 5 << 0 << 24 << 1;
    QTest::newRow("8109 1.4") << 1 << 4 << 0 << 25 << 2;
    QTest::newRow("8109 1.0") << 1 << 0 << 0 << 25 << 3;
    QTest::newRow("8106 1.2") << 1 << 2 << 0 << 26 << 2;
    QTest::newRow("8106 1.1") << 1 << 1 << 0 << 26 << 3;
    QTest::newRow("8106 1.3") << 1 << 3 << 0 << 26 << 1;
    QTest::newRow("8116 0.1") << 0 << 1 << 0 << 27 << 2;
    QTest::newRow("8101 0.9") << 0 << 9 << 0 << 28 << 0;
    QTest::newRow("8101 2.0") << 2 << 0 << 0 << 28 << 1;
    // Ids outside the model table give 1, the same code as a newer firmware, whatever the version
    // is.
    QTest::newRow("unknown 15") << 2 << 0 << 0 << 15 << 1;
    QTest::newRow("unknown 29") << 0 << 0 << 0 << 29 << 1;
}

void tst_genlib_firmware::compatibility()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, patch);
    QFETCH(int, modelId);
    QFETCH(int, klass);
    QCOMPARE(int(GENLIB__GetFirmwareCompatibility(
                 static_cast<unsigned char>(major), static_cast<unsigned char>(minor),
                 static_cast<unsigned char>(patch), static_cast<unsigned short>(modelId))),
             klass);
}

void tst_genlib_firmware::validVersionString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("2.4.0") << "2.4.0" << true;
    QTest::newRow("0.0.0") << "0.0.0" << true;
    QTest::newRow("255.255.255") << "255.255.255" << true;
    QTest::newRow("two parts") << "2.4" << false;
    QTest::newRow("four parts") << "2.4.0.1" << false;
    QTest::newRow("empty part") << "2..4" << false;
    // A part must fit in one byte: 255 is accepted, 256 is not.
    QTest::newRow("256") << "2.4.256" << false;
    QTest::newRow("letter") << "2.4.x" << false;
    // QString::toInt would accept the sign here and the space in the next row, so converting the
    // parts is not enough to validate them.
    QTest::newRow("sign") << "2.-4.0" << false;
    QTest::newRow("space") << "2. 4.0" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_genlib_firmware::validVersionString()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(GENLIB__IsValidVersionString(text), valid);
}

void tst_genlib_firmware::versionStringToBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // The bytes are stored in reverse order, patch first: 2.10.3 becomes 03 0A 02.
    QTest::newRow("2.10.3") << "2.10.3" << QByteArray("\x03\x0A\x02", 3);
    // The converter does not validate. A missing patch becomes 0, and 257 in the next row is cut
    // to 257 - 256 = 1. Callers that need a strict check must use GENLIB__IsValidVersionString
    // beforehand.
    QTest::newRow("missing part") << "1.2" << QByteArray("\x00\x02\x01", 3);
    QTest::newRow("cut to 8 bits") << "257.0.1" << QByteArray("\x01\x00\x01", 3);
}

void tst_genlib_firmware::versionStringToBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // The filler differs from the expected bytes, so a byte the function fails to write is
    // noticed, even where 0 is expected.
    unsigned char out[3] = {0xAA, 0xAA, 0xAA};
    GENLIB__VersionStringToBytes(text, out);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), 3), bytes);
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_genlib_firmware)
#include "tst_genlib_firmware.moc"
