#include "common/testenv.h"
#include "devicemodel/eeprom__section_sip_settings_codec.h"
#include "sectioncheck.h"

#include <QtTest>

using namespace SectionCheck;

namespace {

constexpr int kSize = 32768;
constexpr int kSection = 10272;

using Section = eeprom__section_sip_settings_codec;

QByteArray imageOfModel(int modelId, const QByteArray& firmware = QByteArray::fromHex("000102"))
{
    QByteArray image = ImageFixture::patterned(kSize);
    image[32] = char(modelId >> 8);
    image[33] = char(modelId);
    image.replace(48, 3, firmware);
    return image;
}

} // namespace

class tst_eeprom__section_sip_settings_codec : public QObject
{
    Q_OBJECT

private slots:
    // Some cases expect the program's debug lines.
    void initTestCase() { TestEnv::showDebugLines(); }
    void writeCodecList_data();
    void writeCodecList();
    void readCodecList_data();
    void readCodecList();
    void h263Fields();
    void h264Fields_data();
    void h264Fields();
    void sectionAvailable_data();
    void sectionAvailable();
};

void tst_eeprom__section_sip_settings_codec::writeCodecList_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("3, 1") << QByteArray::fromHex("0301") << 2 << QByteArray::fromHex("03010000");
    QTest::newRow("count 0 clears") << QByteArray::fromHex("0301") << 0 << QByteArray::fromHex("00000000");
    QTest::newRow("four") << QByteArray::fromHex("01020302") << 4 << QByteArray::fromHex("01020302");
    QTest::newRow("beyond four ignored")
        << QByteArray::fromHex("0302010203") << 5 << QByteArray::fromHex("03020102");
    QTest::newRow("count below list")
        << QByteArray::fromHex("010203") << 1 << QByteArray::fromHex("01000000");
}

void tst_eeprom__section_sip_settings_codec::writeCodecList()
{
    QFETCH(QByteArray, list);
    QFETCH(int, count);
    QFETCH(QByteArray, stored);
    expectWrite(kSize, kSection, stored, [&](uchar* image) {
        Section s(image, kSize, kSection);
        s.Set_SipSettingsCodec__EnabledVideoCodecs(reinterpret_cast<const uchar*>(list.constData()),
                                                   uchar(count));
    });
}

void tst_eeprom__section_sip_settings_codec::readCodecList_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<int>("count");
    QTest::newRow("unknown ids read 0")
        << QByteArray::fromHex("04020009") << QByteArray::fromHex("00020000") << 1;
    QTest::newRow("no compaction") << QByteArray::fromHex("03000100") << QByteArray::fromHex("03000100") << 2;
    QTest::newRow("all") << QByteArray::fromHex("03020101") << QByteArray::fromHex("03020101") << 4;
    QTest::newRow("none") << QByteArray::fromHex("ff00ff00") << QByteArray::fromHex("00000000") << 0;
}

void tst_eeprom__section_sip_settings_codec::readCodecList()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, list);
    QFETCH(int, count);
    const QString result = readRaw(kSize, kSection, stored, [&](uchar* image) {
        const Section s(image, kSize, kSection);
        uchar out[5] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
        uchar n = 0xEE;
        s.Get_SipSettingsCodec__EnabledVideoCodecs(out, &n);
        return QString::fromLatin1(QByteArray(reinterpret_cast<char*>(out), 5).toHex()) + "/" +
               QString::number(n);
    });
    QCOMPARE(result, QString::fromLatin1(list.toHex()) + "ee/" + QString::number(count));
}

void tst_eeprom__section_sip_settings_codec::h263Fields()
{
    expectWrite(kSize, kSection + 16, QByteArray::fromHex("61"), [](uchar* image) {
        Section(image, kSize, kSection).Set_SipSettingsCodec__H263P_Payload_Type(97);
    });
    expectWrite(kSize, kSection + 32, QByteArray::fromHex("02"), [](uchar* image) {
        Section(image, kSize, kSection).Set_SipSettingsCodec__H263VideoFrameSize(2);
    });
    QCOMPARE(readRaw(kSize, kSection + 16, QByteArray::fromHex("62"),
                     [](uchar* image) {
                         return QString::number(
                             Section(image, kSize, kSection).Get_SipSettingsCodec__H263P_Payload_Type());
                     }),
             QStringLiteral("98"));
    QCOMPARE(readRaw(kSize, kSection + 32, QByteArray::fromHex("01"),
                     [](uchar* image) {
                         return QString::number(
                             Section(image, kSize, kSection).Get_SipSettingsCodec__H263VideoFrameSize());
                     }),
             QStringLiteral("1"));
}

void tst_eeprom__section_sip_settings_codec::h264Fields_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("available");
    QTest::newRow("8107") << 16 << false;
    QTest::newRow("8113") << 17 << false;
    QTest::newRow("8102") << 18 << false;
    QTest::newRow("8117") << 24 << true;
    QTest::newRow("8109") << 25 << true;
    QTest::newRow("8106") << 26 << true;
    QTest::newRow("8116") << 27 << false;
}

void tst_eeprom__section_sip_settings_codec::h264Fields()
{
    QFETCH(int, model);
    QFETCH(bool, available);

    QByteArray image = imageOfModel(model);
    image[kSection + 48] = 0x60;
    image[kSection + 64] = 0x04;
    const QByteArray before = image;
    Section s(bytesOf(image), kSize, kSection);
    QCOMPARE(s.Get_SipSettingsCodec__H264Available(), available);

    if (!available) {
        QTest::ignoreMessage(
            QtDebugMsg, "ERROR eeprom__section_sip_settings_codec::Get_SipSettingsCodec__H264_Payload_Type");
        QTest::ignoreMessage(
            QtDebugMsg,
            "ERROR eeprom__section_sip_settings_codec::Get_SipSettingsCodec__H264VideoFrameSize()");
        QTest::ignoreMessage(
            QtDebugMsg, "ERROR eeprom__section_sip_settings_codec::Set_SipSettingsCodec__H264_Payload_Type");
        QTest::ignoreMessage(
            QtDebugMsg, "ERROR eeprom__section_sip_settings_codec::Set_SipSettingsCodec__H264VideoFrameSize");
    }
    QCOMPARE(s.Get_SipSettingsCodec__H264_Payload_Type(), uchar(available ? 0x60 : 0));
    QCOMPARE(s.Get_SipSettingsCodec__H264VideoFrameSize(), uchar(available ? 0x04 : 0));
    s.Set_SipSettingsCodec__H264_Payload_Type(99);
    s.Set_SipSettingsCodec__H264VideoFrameSize(5);
    if (!available) {
        QCOMPARE(image, before);
        return;
    }
    QCOMPARE(ImageFixture::changedOffsets(before, image), (QVector<int>{kSection + 48, kSection + 64}));
    QCOMPARE(uchar(image.at(kSection + 48)), uchar(99));
    QCOMPARE(uchar(image.at(kSection + 64)), uchar(5));
}

void tst_eeprom__section_sip_settings_codec::sectionAvailable_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QByteArray>("firmware"); // bytes 48..50: patch, minor, major
    QTest::addColumn<bool>("available");
    QTest::newRow("8102 2.0.0") << 18 << QByteArray::fromHex("000002") << false;
    QTest::newRow("8102 2.0.1") << 18 << QByteArray::fromHex("010002") << true;
    QTest::newRow("8107 1.9.9") << 16 << QByteArray::fromHex("090901") << false;
    QTest::newRow("8107 2.1.0") << 16 << QByteArray::fromHex("000102") << true;
    QTest::newRow("8113") << 17 << QByteArray::fromHex("000001") << true;
    QTest::newRow("8114") << 19 << QByteArray::fromHex("000001") << true;
    QTest::newRow("8127") << 20 << QByteArray::fromHex("000009") << false;
    QTest::newRow("8115") << 21 << QByteArray::fromHex("000001") << true;
    QTest::newRow("8118") << 22 << QByteArray::fromHex("000009") << false;
    QTest::newRow("8128") << 23 << QByteArray::fromHex("000009") << false;
    QTest::newRow("8117") << 24 << QByteArray::fromHex("000000") << true;
    QTest::newRow("8116") << 27 << QByteArray::fromHex("000000") << true;
    QTest::newRow("8101") << 28 << QByteArray::fromHex("000000") << true;
}

void tst_eeprom__section_sip_settings_codec::sectionAvailable()
{
    QFETCH(int, model);
    QFETCH(QByteArray, firmware);
    QFETCH(bool, available);
    QByteArray image = imageOfModel(model, firmware);
    QCOMPARE(Section(bytesOf(image), kSize, kSection).Get_SipSettingsCodec__SectionAvailable(), available);
}

QTEST_APPLESS_MAIN(tst_eeprom__section_sip_settings_codec)
#include "tst_eeprom__section_sip_settings_codec.moc"
