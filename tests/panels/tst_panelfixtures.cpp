/*
 * Builds small images and table files with TestImage and TestTableFile and compares their bytes,
 * sizes and offsets with values written out by hand. The setters and pokes are chained on a
 * temporary object, and the result is then read as a byte array. The last test covers the GuiTest
 * lookup of child widgets by name and type.
 */
#include "common/guitest.h"
#include "common/testbytes.h"
#include "common/testimage.h"
#include "common/testtablefile.h"

#include <QCheckBox>
#include <QLabel>
#include <QtTest>

// The fixtures the panel tests build their images and files with: their bytes must stand where
// the documented layouts put them.
class TestPanelFixtures : public QObject
{
    Q_OBJECT

private slots:
    void imageSizes_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("size");
        QTest::newRow("8107") << 16 << 32768;
        QTest::newRow("8113") << 17 << 32768;
        QTest::newRow("8102V") << 18 << 32768;
        QTest::newRow("8114") << 19 << 32768;
        QTest::newRow("8127") << 20 << 8192;
        QTest::newRow("8115") << 21 << 32768;
        QTest::newRow("8118") << 22 << 32768;
        QTest::newRow("8128") << 23 << 1024;
        QTest::newRow("8117") << 24 << 131072;
        QTest::newRow("8109") << 25 << 131072;
        QTest::newRow("8106V") << 26 << 131072;
        QTest::newRow("8116") << 27 << 131072;
        QTest::newRow("8101") << 28 << 131072;
        // A model ID past the known ones gives size 0 instead of a default size.
        QTest::newRow("unknown") << 29 << 0;
    }

    void imageSizes()
    {
        QFETCH(int, model);
        QFETCH(int, size);
        QCOMPARE(TestImage::sizeOfModel(uint16_t(model)), size);
    }

    void imageHeader()
    {
        const QByteArray image =
            TestImage(18, 2, 3, 4).subModel(1).hardwareVersion(3).deviceId(0x1234).ip(192, 168, 1, 100);
        QCOMPARE(image.size(), 32768);
        // The model ID is big-endian: 18 is 0x12, stored as 00 12. The device ID 0x1234 further
        // down is little-endian and stands as 34 12.
        QCOMPARE(TestBytes::hex(image.mid(32, 2)), QByteArray("00 12"));
        // The version is stored backwards, patch first, so 2.3.4 reads 04 03 02.
        QCOMPARE(TestBytes::hex(image.mid(48, 3)), QByteArray("04 03 02"));
        QCOMPARE(TestBytes::hex(image.mid(272, 4)), QByteArray("c0 a8 01 64"));
        QCOMPARE(TestBytes::hex(image.mid(288, 2)), QByteArray("34 12"));
        QCOMPARE(uint8_t(image.at(32768 - 119)), uint8_t(1));
        QCOMPARE(uint8_t(image.at(32768 - 122)), uint8_t(3));
        // Nothing else is set.
        QCOMPARE(changedOffsets(QByteArray(32768, '\0'), image),
                 (QVector<int>{33, 48, 49, 50, 272, 273, 274, 275, 288, 289, 32768 - 122, 32768 - 119}));
    }

    void imagePokes()
    {
        const QByteArray image = TestImage(20, 1, 0, 0)
                                     .pokeU16Be(100, 0x0102)
                                     .pokeU32Le(104, 0x0A0B0C0D)
                                     .pokeU32Be(108, 0x0A0B0C0D)
                                     .pokeText(112, "ab")
                                     .fill(120, 3, 0xFF);
        // The 23 bytes cover offsets 100 to 122. Zeros at 102 and 103 and from 114 to 119 show
        // that no poke wrote past its own width.
        QCOMPARE(TestBytes::hex(image.mid(100, 23)),
                 QByteArray("01 02 00 00 0d 0c 0b 0a 0a 0b 0c 0d 61 62 00 00 00 00 00 00 ff ff ff"));
    }

    void tableFile()
    {
        // Two rows of 44 bytes, with rows counted from 0, so both pokes go into the second row.
        const TestTableFile t = TestTableFile(44, 2).pokeU16Le(1, 2, 0xBEEF).pokeText(1, 4, "Bo");
        const QByteArray file = t.bytes();
        // 160 bytes in front, 2 * 44 = 88 bytes of rows and 11 behind make 259. The marker checks
        // below pin the first and last byte of both outer parts.
        QCOMPARE(file.size(), 160 + 88 + 11);
        QCOMPARE(uint8_t(file.at(0)), uint8_t(0xA0));
        QCOMPARE(uint8_t(file.at(159)), uint8_t(0xAF));
        QCOMPARE(uint8_t(file.at(160 + 88)), uint8_t(0xE0));
        QCOMPARE(uint8_t(file.at(file.size() - 1)), uint8_t(0xEA));
        // 160 + 1 * 44 + 2 = 206. The text poked at column 4 follows the two number bytes
        // directly.
        QCOMPARE(t.fileOffset(1, 2), 206);
        QCOMPARE(TestBytes::hex(file.mid(206, 5)), QByteArray("ef be 42 6f 00"));
        QCOMPARE(t.withExtraBytes(3).size(), 262);
        QCOMPARE(t.cutTo(100), file.left(100));
        QCOMPARE(t.rowBytes(0), QByteArray(44, '\0'));
    }

    void childLookup()
    {
        QWidget page;
        page.setObjectName(QStringLiteral("widget_http_server_settings"));
        auto* box = new QCheckBox(&page);
        box->setObjectName(QStringLiteral("chkHttpServerEnabled"));
        QCOMPARE(GuiTest::child<QCheckBox>(&page, "chkHttpServerEnabled"), box);
        // A base class finds the check box too, while an unrelated class such as QLabel gives
        // null.
        QCOMPARE(GuiTest::child<QAbstractButton>(&page, "chkHttpServerEnabled"), static_cast<QAbstractButton*>(box));
        QVERIFY(!GuiTest::child<QLabel>(&page, "chkHttpServerEnabled"));
        // The text tells a child of the wrong type from a name that doesn't exist, so a failed
        // lookup points to its cause.
        QCOMPARE(GuiTest::missingChildText(&page, "chkHttpServerEnabled", QLabel::staticMetaObject),
                 QString("\"chkHttpServerEnabled\" below widget_http_server_settings is a QCheckBox, not a QLabel"));
        QCOMPARE(GuiTest::missingChildText(&page, "txtNone", QLabel::staticMetaObject),
                 QString("widget_http_server_settings has no child named \"txtNone\""));
        // The macro declares the variable found itself.
        GUITEST_CHILD(QCheckBox, found, &page, "chkHttpServerEnabled");
        QCOMPARE(found, box);
    }
};

QTEST_MAIN(TestPanelFixtures)
#include "tst_panelfixtures.moc"
