#include "common/devicetablefile.h"
#include "common/testbytes.h"
#include "common/testtablefile.h"
#include "registry/norvadevice_filemanager.h"

#include <QtTest>

Q_DECLARE_METATYPE(DeviceTableFile::Shape)

// The bounded row accessor over table files: frame checks, reads that never leave the rows or a
// field, and writes that never touch header, trailer or a neighbouring field.
class TestDeviceTableFile : public QObject
{
    Q_OBJECT

private slots:
    void shapeAndRowCount_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("rowSize");
        QTest::addColumn<DeviceTableFile::Shape>("shape");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("rowArea");
        using S = DeviceTableFile::Shape;
        QTest::newRow("empty file") << 0 << 44 << S::TooShort << 0 << 0;
        QTest::newRow("header only") << 160 << 44 << S::TooShort << 0 << 0;
        QTest::newRow("one byte short of the frame") << 170 << 44 << S::TooShort << 0 << 0;
        QTest::newRow("frame, no rows") << 171 << 44 << S::Rows << 0 << 0;
        QTest::newRow("one users row") << 215 << 44 << S::Rows << 1 << 44;
        QTest::newRow("16 users rows") << 875 << 44 << S::Rows << 16 << 704;
        QTest::newRow("users rows and 1 stray byte") << 876 << 44 << S::PartialRow << 0 << 705;
        QTest::newRow("users rows but one byte short") << 874 << 44 << S::PartialRow << 0 << 703;
        QTest::newRow("action file") << 683 << 512 << S::Rows << 1 << 512;
        QTest::newRow("apartments, 41 rows") << 7223 << 172 << S::Rows << 41 << 7052;
        QTest::newRow("row size 0") << 200 << 0 << S::PartialRow << 0 << 29;
    }

    void shapeAndRowCount()
    {
        QFETCH(int, length);
        QFETCH(int, rowSize);
        QFETCH(DeviceTableFile::Shape, shape);
        QFETCH(int, rows);
        QFETCH(int, rowArea);
        QByteArray file(length, '\x01');
        const DeviceTableFile table = DeviceTableFile::over(&file, uint32_t(rowSize));
        QCOMPARE(table.shape(), shape);
        QCOMPARE(int(table.rowCount()), rows);
        QCOMPARE(int(table.rowAreaSize()), rowArea);
        QCOMPARE(int(DeviceTableFile::rowCountOf(uint32_t(length), uint32_t(rowSize))), rows);
        QCOMPARE(table.isWellFormed(), shape == DeviceTableFile::Shape::Rows);
        // A file without rows gives no row to read or write.
        if (rows == 0) {
            QVERIFY(table.rowData(0) == nullptr);
            QCOMPARE(table.byteAt(0, 0), uchar(0));
        }
    }

    void missingFileHasNoRows()
    {
        const DeviceTableFile none;
        QCOMPARE(none.shape(), DeviceTableFile::Shape::Missing);
        QCOMPARE(int(none.rowCount()), 0);
        QVERIFY(DeviceTableFile::over(static_cast<QByteArray*>(nullptr), 44).shape() ==
                DeviceTableFile::Shape::Missing);
        QVERIFY(DeviceTableFile::over(QByteArray(), 44).shape() == DeviceTableFile::Shape::Missing);
    }

    // Users rows: Id u16 little-endian at 2, name from 4 (at most 31 characters and NUL), enabled at 41.
    void readsNumbersAndTextsAtTheirOffsets()
    {
        const QByteArray file = TestTableFile(44, 3)
                                    .pokeU16Le(1, 2, 0x1234)
                                    .pokeText(1, 4, "Rossi")
                                    .pokeByte(1, 41, 1)
                                    .pokeU16Le(2, 2, 20000)
                                    .bytes();
        const DeviceTableFile t = DeviceTableFile::over(file, 44);
        QCOMPARE(t.uint16LeAt(1, 2), uint16_t(0x1234));
        QCOMPARE(t.uint16BeAt(1, 2), uint16_t(0x3412));
        QCOMPARE(t.uint16LeAt(2, 2), uint16_t(20000));
        QCOMPARE(t.textAt(1, 4, 32), QByteArray("Rossi"));
        QCOMPARE(t.byteAt(1, 41), uchar(1));
        QCOMPARE(t.bytesAt(1, 0, 6), QByteArray::fromHex("0000" "3412" "526f"));
        QCOMPARE(t.rowBytes(1).size(), 44);
        QCOMPARE(int(t.rowsInUse()), 0); // row 0 is empty: rows are packed from the front
        QVERIFY(t.isRowEmpty(0));
        QVERIFY(!t.isRowEmpty(1));
    }

    void rowsInUseStopAtTheFirstEmptyRow()
    {
        const QByteArray file = TestTableFile(32, 5).pokeByte(0, 0, 7).pokeByte(1, 31, 7).pokeByte(3, 0, 7);
        QCOMPARE(int(DeviceTableFile::over(file, 32).rowsInUse()), 2);
        QCOMPARE(int(DeviceTableFile::over(TestTableFile(32, 5).bytes(), 32).rowsInUse()), 0);
    }

    void textWithoutNulIsReadWithinItsWidth_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("read");
        QTest::newRow("terminated") << QByteArray("abc\0zz", 6) << QByteArray("abc");
        QTest::newRow("fills the field, no NUL") << QByteArray(8, 'x') << QByteArray(8, 'x');
        QTest::newRow("empty") << QByteArray(8, '\0') << QByteArray();
        QTest::newRow("code page bytes") << QByteArray("caf\xE8\0", 5) << QByteArray("caf\xE8");
    }

    void textWithoutNulIsReadWithinItsWidth()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, read);
        // The field (8 bytes at 4) is followed by non-zero bytes that must never be read.
        const QByteArray file =
            TestTableFile(16, 1).fillRow(0, 'Z').poke(0, 4, stored + QByteArray(8 - stored.size(), '\0'));
        const DeviceTableFile t = DeviceTableFile::over(file, 16);
        QCOMPARE(t.textAt(0, 4, 8), read);
    }

    void deviceTextIsDecodedWithTheCodePage()
    {
        const QByteArray file = TestTableFile(16, 1).pokeText(0, 0, "Citt\xE0 \x80");
        QCOMPARE(DeviceTableFile::over(file, 16).deviceTextAt(0, 0, 16), QString::fromUtf8("Città €"));
    }

    void readsNeverLeaveTheRowsOrTheRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("width");
        QTest::addColumn<uint>("number"); // the 32-bit number read at `offset`
        QTest::newRow("past the last row") << 2 << 0 << 1 << 0u;
        QTest::newRow("field runs past the row end") << 1 << 10 << 8 << 0x44444444u;
        QTest::newRow("offset at the row end") << 1 << 16 << 1 << 0u;
        QTest::newRow("number straddles the row end") << 0 << 13 << 4 << 0u;
        QTest::newRow("huge offset") << 0 << 0x7FFFFFFF << 4 << 0u;
    }

    void readsNeverLeaveTheRowsOrTheRow()
    {
        QFETCH(int, row);
        QFETCH(int, offset);
        QFETCH(int, width);
        QFETCH(uint, number);
        // Trailer bytes are non-zero: a read past the rows would see them.
        const QByteArray file = TestTableFile(16, 2).fillRow(0, 0x33).fillRow(1, 0x44);
        const DeviceTableFile t = DeviceTableFile::over(file, 16);
        const uint32_t r = uint32_t(row), o = uint32_t(offset), w = uint32_t(width);
        QCOMPARE(t.bytesAt(r, o, w), QByteArray());
        QCOMPARE(t.textAt(r, o, w), QByteArray());
        QCOMPARE(t.uint32LeAt(r, o), uint32_t(number));
    }

    void textWritesPadTheFieldAndStayInside_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("short") << QByteArray("ab") << true << QByteArray("ab\0\0\0\0\0\0", 8);
        QTest::newRow("width - 1 bytes") << QByteArray("abcdefg") << true << QByteArray("abcdefg\0", 8);
        QTest::newRow("width bytes: refused") << QByteArray("abcdefgh") << false << QByteArray(8, 'Z');
        QTest::newRow("empty") << QByteArray() << true << QByteArray(8, '\0');
    }

    void textWritesPadTheFieldAndStayInside()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, written);
        QFETCH(QByteArray, field);
        QByteArray file = TestTableFile(16, 2).fillRow(0, 'Z').fillRow(1, 'Y');
        DeviceTableFile t = DeviceTableFile::over(&file, 16);
        QCOMPARE(t.setTextAt(0, 4, 8, text), written);
        const QByteArray expected = TestTableFile::header() + QByteArray("ZZZZ") + field + QByteArray("ZZZZ") +
                                    QByteArray(16, 'Y') + TestTableFile::trailer();
        QCOMPARE(TestBytes::hex(file), TestBytes::hex(expected));
    }

    void numberWritesUseTheirByteOrder()
    {
        QByteArray file = TestTableFile(12, 1);
        DeviceTableFile t = DeviceTableFile::over(&file, 12);
        QVERIFY(t.setUint16LeAt(0, 0, 0xA1B2));
        QVERIFY(t.setUint16BeAt(0, 2, 0xA1B2));
        QVERIFY(t.setUint32LeAt(0, 4, 0x01020304));
        QVERIFY(t.setByteAt(0, 8, 0xFE));
        QVERIFY(t.setBytesAt(0, 9, QByteArray("\x0A\x0B\x0C", 3)));
        QCOMPARE(TestBytes::hex(file.mid(160, 12)), QByteArray("b2 a1 a1 b2 04 03 02 01 fe 0a 0b 0c"));
        QCOMPARE(file.left(160), TestTableFile::header());
        QCOMPARE(file.right(11), TestTableFile::trailer());
    }

    void writesOutsideTheRowsAreRefused()
    {
        QByteArray file = TestTableFile(12, 2);
        const QByteArray before = file;
        DeviceTableFile t = DeviceTableFile::over(&file, 12);
        QVERIFY(!t.setByteAt(2, 0, 1));            // past the last row: the trailer
        QVERIFY(!t.setUint16LeAt(1, 11, 1));       // straddles the row end
        QVERIFY(!t.setUint32LeAt(0, 10, 1));       // runs into the next row
        QVERIFY(!t.setBytesAt(1, 8, QByteArray(5, 'x')));
        QVERIFY(!t.setTextAt(1, 8, 5, "ab"));      // the field itself leaves the row
        QVERIFY(!t.clearRow(2));
        QVERIFY(t.rowDataForWrite(2) == nullptr);
        QCOMPARE(file, before);
    }

    void damagedFileIsNeitherReadNorWritten()
    {
        QByteArray file = TestTableFile(44, 4).fillRow(0, 0x55).withExtraBytes(3);
        const QByteArray before = file;
        DeviceTableFile t = DeviceTableFile::over(&file, 44);
        QCOMPARE(t.shape(), DeviceTableFile::Shape::PartialRow);
        QVERIFY(!t.isWritable());
        QCOMPARE(t.byteAt(0, 0), uchar(0));
        QVERIFY(!t.setByteAt(0, 0, 1));
        QVERIFY(!t.clearRow(0));
        QCOMPARE(file, before);
    }

    void readOnlyViewRefusesWrites()
    {
        const QByteArray file = TestTableFile(8, 1).fillRow(0, 0x42);
        DeviceTableFile t = DeviceTableFile::over(file, 8);
        QVERIFY(!t.isWritable());
        QVERIFY(!t.setByteAt(0, 0, 1));
        QVERIFY(!t.clearRow(0));
        QCOMPARE(t.byteAt(0, 0), uchar(0x42));
    }

    void writesGoIntoTheGivenArrayOnly()
    {
        QByteArray file = TestTableFile(8, 1);
        const QByteArray shared = file; // implicitly shared until the view detaches `file`
        DeviceTableFile t = DeviceTableFile::over(&file, 8);
        QVERIFY(t.clearRow(0));
        QVERIFY(t.setByteAt(0, 3, 9));
        QCOMPARE(uchar(file.at(163)), uchar(9));
        QCOMPARE(uchar(shared.at(163)), uchar(0));
    }

    void clearRowZeroesOnlyThatRow()
    {
        QByteArray file = TestTableFile(4, 3).fillRow(0, 1).fillRow(1, 2).fillRow(2, 3);
        QVERIFY(DeviceTableFile::over(&file, 4).clearRow(1));
        QCOMPARE(file.mid(160, 12), QByteArray::fromHex("01010101" "00000000" "03030303"));
    }

    void fileTableCopies()
    {
        NorvaDevice_FileManager files;
        QVERIFY(files.AddFile(QStringLiteral("users_table"), TestTableFile(44, 2).pokeByte(0, 4, 'L')));
        files.UpdateFile(QStringLiteral("users_table"), false, true,
                         TestTableFile(44, 2).pokeByte(0, 4, 'R').bytes());
        using C = DeviceTableFile::Copy;
        DeviceTableFile local = DeviceTableFile::over(&files, QStringLiteral("users_table"), C::Local, 44);
        const DeviceTableFile remote = DeviceTableFile::over(&files, QStringLiteral("users_table"), C::Remote, 44);
        QCOMPARE(int(local.rowCount()), 2);
        QCOMPARE(local.byteAt(0, 4), uchar('L'));
        QCOMPARE(remote.byteAt(0, 4), uchar('R'));
        QVERIFY(local.setByteAt(1, 4, 'N'));
        QByteArray localCopy;
        QCOMPARE(files.Get_File(QStringLiteral("users_table"), true, false, &localCopy, nullptr), uchar(0));
        QCOMPARE(localCopy.at(160 + 44 + 4), 'N');
        QVERIFY(files.Is_FileLocal_DifferentFromRemote(QStringLiteral("users_table")));
        QCOMPARE(DeviceTableFile::over(&files, QStringLiteral("no_such_file"), C::Local, 44).shape(),
                 DeviceTableFile::Shape::Missing);
        QCOMPARE(DeviceTableFile::over(nullptr, QStringLiteral("users_table"), C::Local, 44).shape(),
                 DeviceTableFile::Shape::Missing);
    }
};

QTEST_GUILESS_MAIN(TestDeviceTableFile)
#include "tst_devicetablefile.moc"
