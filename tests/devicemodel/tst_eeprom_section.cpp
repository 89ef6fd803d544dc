#include "common/testenv.h"
#include "devicemodel/eeprom_section.h"
#include "imagefixture.h"

#include <QtTest>

namespace {

uchar* bytesOf(QByteArray& image)
{
    return reinterpret_cast<uchar*>(image.data());
}

} // namespace

class tst_eeprom_section : public QObject
{
    Q_OBJECT

private slots:
    // Some cases expect the program's debug lines.
    void initTestCase() { TestEnv::showDebugLines(); }
    void offsetsAreRelativeToTheBlock();
    void setByteTracksChanges();
    void setUInt16TracksChanges_data();
    void setUInt16TracksChanges();
    void ipAddress_data();
    void ipAddress();
    void staysInsideTheBlock();
};

void tst_eeprom_section::offsetsAreRelativeToTheBlock()
{
    QByteArray image = ImageFixture::patterned(1024);
    const QByteArray before = image;
    eeprom_section block(bytesOf(image) + 608, 16);
    QCOMPARE(block.Get_EepromMapSize(), uint32_t(16));
    QCOMPARE(block.GetByte(2), uchar(before.at(610)));
    block.SetUInt16(6, 0xABCD);
    QCOMPARE(image.mid(614, 2), QByteArray::fromHex("abcd"));
    QCOMPARE(ImageFixture::changedOffsets(before, image), (QVector<int>{614, 615}));
    QCOMPARE(block.GetUInt16(6), uint16_t(0xABCD));
}

void tst_eeprom_section::setByteTracksChanges()
{
    QByteArray image = ImageFixture::patterned(64);
    eeprom_section block(bytesOf(image), 64);
    const uchar stored = uchar(image.at(5));
    QCOMPARE(block.content_changed, uchar(0));

    QTest::ignoreMessage(QtDebugMsg, "eeprom_section::SetByte");
    block.SetByte(5, stored);
    QCOMPARE(block.content_changed, uchar(0));

    QTest::ignoreMessage(QtDebugMsg, "eeprom_section::SetByte");
    QTest::ignoreMessage(QtDebugMsg, "content_changed = true;");
    block.SetByte(5, uchar(stored + 1));
    QCOMPARE(block.content_changed, uchar(1));
    QCOMPARE(uchar(image.at(5)), uchar(stored + 1));

    // Writing the old value back does not clear the flag.
    QTest::ignoreMessage(QtDebugMsg, "eeprom_section::SetByte");
    QTest::ignoreMessage(QtDebugMsg, "content_changed = true;");
    block.SetByte(5, stored);
    QCOMPARE(block.content_changed, uchar(1));
    QCOMPARE(uchar(image.at(5)), stored);
}

void tst_eeprom_section::setUInt16TracksChanges_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<uint>("value");
    QTest::addColumn<bool>("changed");
    QTest::newRow("equal") << QByteArray::fromHex("1f90") << 8080u << false;
    QTest::newRow("low byte differs") << QByteArray::fromHex("1f91") << 8080u << true;
    QTest::newRow("high byte differs") << QByteArray::fromHex("2f90") << 8080u << true;
}

void tst_eeprom_section::setUInt16TracksChanges()
{
    QFETCH(QByteArray, stored);
    QFETCH(uint, value);
    QFETCH(bool, changed);
    QByteArray image = ImageFixture::patterned(160);
    image.replace(6, 2, stored);
    eeprom_section block(bytesOf(image), 160);
    block.SetUInt16(6, uint16_t(value));
    QCOMPARE(block.content_changed, uchar(changed ? 1 : 0));
    QCOMPARE(image.mid(6, 2), QByteArray::fromHex("1f90"));
}

void tst_eeprom_section::ipAddress_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<uint>("address");
    QTest::addColumn<bool>("changed");
    QTest::newRow("equal") << QByteArray::fromHex("c0a80132") << 0xC0A80132u << false;
    QTest::newRow("last number differs") << QByteArray::fromHex("c0a80133") << 0xC0A80132u << true;
    QTest::newRow("from zero") << QByteArray::fromHex("00000000") << 0x0A000001u << true;
}

void tst_eeprom_section::ipAddress()
{
    QFETCH(QByteArray, stored);
    QFETCH(uint, address);
    QFETCH(bool, changed);
    QByteArray image = ImageFixture::patterned(160);
    image.replace(0, 4, stored);
    const QByteArray before = image;
    eeprom_section block(bytesOf(image), 160);
    QCOMPARE(block.GetIpAddress(0), (uint32_t(uchar(stored[0])) << 24) | (uint32_t(uchar(stored[1])) << 16) |
                                        (uint32_t(uchar(stored[2])) << 8) | uint32_t(uchar(stored[3])));
    block.SetIpAddress(0, address);
    QCOMPARE(block.content_changed, uchar(changed ? 1 : 0));
    QCOMPARE(block.GetIpAddress(0), uint32_t(address));
    // First dotted number at the lowest offset.
    QCOMPARE(uchar(image.at(0)), uchar(address >> 24));
    QCOMPARE(uchar(image.at(3)), uchar(address));
    QCOMPARE(image.mid(4), before.mid(4));
}

void tst_eeprom_section::staysInsideTheBlock()
{
    QByteArray image = ImageFixture::patterned(32);
    const QByteArray before = image;
    eeprom_section block(bytesOf(image), 16);
    QTest::ignoreMessage(QtDebugMsg, "eeprom_section::SetByte");
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR IN eeprom__base::SetByte"));
    block.SetByte(16, 0);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR IN eeprom__base::SetUInt16"));
    block.SetUInt16(15, 0);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^ERROR IN eeprom__base::SetIpAddress"));
    block.SetIpAddress(13, 0);
    QCOMPARE(image, before);
    QCOMPARE(block.content_changed, uchar(0));
}

QTEST_APPLESS_MAIN(tst_eeprom_section)
#include "tst_eeprom_section.moc"
