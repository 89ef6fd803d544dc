#include "devicemodel/eeprom__section_sip_settings_dtmf.h"
#include "sectioncheck.h"

#include <QtTest>

using namespace SectionCheck;

namespace {

constexpr int kSize = 32768;
constexpr int kSection = 9808;

using Section = eeprom__section_sip_settings_dtmf;

} // namespace

class tst_eeprom__section_sip_settings_dtmf : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
    void readsTranslateBack_data();
    void readsTranslateBack();
    void transportBits_data();
    void transportBits();
};

void tst_eeprom__section_sip_settings_dtmf::sequences_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("relay 1 star and hash") << 0 << "*1#" << QByteArray(":1;\0", 4);
    QTest::newRow("relay 2") << 16 << "#12*" << QByteArray(";12:\0", 5);
    QTest::newRow("switch camera") << 32 << "**" << QByteArray("::\0", 3);
    QTest::newRow("empty") << 0 << "" << QByteArray("\0", 1);
    QTest::newRow("15 fits") << 16 << QString(15, '9') << (QByteArray(15, '9') + '\0');
    QTest::newRow("16 cut to 15") << 16 << QString(16, '9') << (QByteArray(15, '9') + '\0');
    QTest::newRow("40 cut to 15") << 32 << QString(40, '*') << (QByteArray(15, ':') + '\0');
}

void tst_eeprom__section_sip_settings_dtmf::sequences()
{
    QFETCH(int, slot);
    QFETCH(QString, value);
    QFETCH(QByteArray, bytes);

    expectWrite(kSize, kSection + slot, bytes, [&](uchar* image) {
        Section s(image, kSize, kSection);
        if (slot == 0)
            s.Set_SipSettingsDtmf__Dtmf_Relay_1(value);
        else if (slot == 16)
            s.Set_SipSettingsDtmf__Dtmf_Relay_2(value);
        else
            s.Set_SipSettingsDtmf__Dtmf_SwitchCamera(value);
    });

    QByteArray image = ImageFixture::patterned(kSize);
    Section s(bytesOf(image), kSize, kSection);
    const auto get = [&] {
        return slot == 0    ? s.Get_SipSettingsDtmf__Dtmf_Relay_1()
               : slot == 16 ? s.Get_SipSettingsDtmf__Dtmf_Relay_2()
                            : s.Get_SipSettingsDtmf__Dtmf_SwitchCamera();
    };
    if (slot == 0)
        s.Set_SipSettingsDtmf__Dtmf_Relay_1(value);
    else if (slot == 16)
        s.Set_SipSettingsDtmf__Dtmf_Relay_2(value);
    else
        s.Set_SipSettingsDtmf__Dtmf_SwitchCamera(value);
    QCOMPARE(get(), value.left(15));
}

void tst_eeprom__section_sip_settings_dtmf::readsTranslateBack_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");
    QTest::newRow("relay 1") << 0 << QByteArray(":1;\0", 4) << "*1#";
    QTest::newRow("relay 2") << 16 << QByteArray("123\0", 4) << "123";
    QTest::newRow("camera") << 32 << QByteArray(";;\0", 3) << "##";
}

void tst_eeprom__section_sip_settings_dtmf::readsTranslateBack()
{
    QFETCH(int, slot);
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);
    const QString actual = readRaw(kSize, kSection + slot, raw, [&](uchar* image) {
        const Section s(image, kSize, kSection);
        return slot == 0    ? s.Get_SipSettingsDtmf__Dtmf_Relay_1()
               : slot == 16 ? s.Get_SipSettingsDtmf__Dtmf_Relay_2()
                            : s.Get_SipSettingsDtmf__Dtmf_SwitchCamera();
    });
    QCOMPARE(actual, expected);
}

void tst_eeprom__section_sip_settings_dtmf::transportBits_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("rfc2833");
    QTest::addColumn<bool>("sipInfo");
    QTest::addColumn<int>("result");
    QTest::newRow("FE: rfc on, info off") << 0xFE << true << false << 0xFD;
    QTest::newRow("00: both on") << 0x00 << true << true << 0x03;
    QTest::newRow("FF: both off") << 0xFF << false << false << 0xFC;
    QTest::newRow("80: info on only") << 0x80 << false << true << 0x82;
}

void tst_eeprom__section_sip_settings_dtmf::transportBits()
{
    QFETCH(int, stored);
    QFETCH(bool, rfc2833);
    QFETCH(bool, sipInfo);
    QFETCH(int, result);

    QByteArray image = ImageFixture::patterned(kSize);
    image[kSection + 48] = char(stored);
    const QByteArray before = image;
    Section s(bytesOf(image), kSize, kSection);
    QCOMPARE(s.Get_SipSettingsDtmf__RFC2833_Enabled(), (stored & 1) != 0);
    QCOMPARE(s.Get_SipSettingsDtmf__SIPINFO_Enabled(), (stored & 2) != 0);
    s.Set_SipSettingsDtmf__RFC2833_Enabled(rfc2833);
    s.Set_SipSettingsDtmf__SIPINFO_Enabled(sipInfo);
    QCOMPARE(uchar(image.at(kSection + 48)), uchar(result));
    QCOMPARE(ImageFixture::changedOffsets(before, image).size() <= 1, true);
    QCOMPARE(s.Get_SipSettingsDtmf__RFC2833_Enabled(), rfc2833);
    QCOMPARE(s.Get_SipSettingsDtmf__SIPINFO_Enabled(), sipInfo);
}

QTEST_APPLESS_MAIN(tst_eeprom__section_sip_settings_dtmf)
#include "tst_eeprom__section_sip_settings_dtmf.moc"
