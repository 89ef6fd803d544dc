#include "devicemodel/eeprom__section_norva_cloud_sip_settings.h"
#include "sectioncheck.h"

#include <QtTest>

using namespace SectionCheck;

namespace {

constexpr int kSize = 32768;
constexpr int kSection = 6064;

using Section = eeprom__section_norva_cloud_sip_settings;

QByteArray text(const QByteArray& characters)
{
    return characters + '\0';
}

} // namespace

class tst_eeprom__section_norva_cloud_sip_settings : public QObject
{
    Q_OBJECT

private slots:
    void writes_data();
    void writes();
    void reads_data();
    void reads();
};

void tst_eeprom__section_norva_cloud_sip_settings::writes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("fieldOffset");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("user id") << "userId"
                             << "u123" << 0 << text("u123");
    QTest::newRow("user id 79") << "userId" << QString(79, 'a') << 0 << text(QByteArray(79, 'a'));
    QTest::newRow("user id 80 cut") << "userId" << QString(80, 'a') << 0 << text(QByteArray(79, 'a'));
    QTest::newRow("password 200 cut") << "password" << QString(200, 'p') << 80 << text(QByteArray(79, 'p'));
    QTest::newRow("domain") << "domain"
                            << "cloud.example" << 160 << text("cloud.example");
    QTest::newRow("authorization") << "auth" << QString(81, 'z') << 272 << text(QByteArray(79, 'z'));
    QTest::newRow("server ip") << "serverIp"
                               << "10.0.0.300" << 240 << QByteArray::fromHex("0a00002c");
    QTest::newRow("server ip refused") << "serverIp"
                                       << "10.0.0" << 240 << QByteArray();
    QTest::newRow("server port") << "serverPort"
                                 << "5060" << 256 << QByteArray::fromHex("13c4");
    QTest::newRow("local sip port") << "localSipPort"
                                    << "5070" << 258 << QByteArray::fromHex("13ce");
    QTest::newRow("expiry") << "expiry"
                            << "5" << 260 << QByteArray::fromHex("05");
    QTest::newRow("rtp audio") << "rtpAudio"
                               << "30000" << 262 << QByteArray::fromHex("7530");
    QTest::newRow("rtp video") << "rtpVideo"
                               << "30002" << 264 << QByteArray::fromHex("7532");
    QTest::newRow("client on") << "client"
                               << "1" << 352 << QByteArray::fromHex("01");
    QTest::newRow("client off") << "client"
                                << "0" << 352 << QByteArray::fromHex("00");
}

void tst_eeprom__section_norva_cloud_sip_settings::writes()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, fieldOffset);
    QFETCH(QByteArray, bytes);

    expectWrite(kSize, kSection + fieldOffset, bytes, [&](uchar* image) {
        Section s(image, kSize, kSection);
        if (field == "userId")
            s.Set_NorvaCloudSipSettings__UserId(value);
        else if (field == "password")
            s.Set_NorvaCloudSipSettings__UserPassword(value);
        else if (field == "domain")
            s.Set_NorvaCloudSipSettings__Domain(value);
        else if (field == "auth")
            s.Set_NorvaCloudSipSettings__AuthorizationName(value);
        else if (field == "serverIp")
            s.Set_NorvaCloudSipSettings__ServerIpAddress(value);
        else if (field == "serverPort")
            s.Set_NorvaCloudSipSettings__ServerListenPort(uint16_t(value.toUInt()));
        else if (field == "localSipPort")
            s.Set_NorvaCloudSipSettings__LocalSipPort(uint16_t(value.toUInt()));
        else if (field == "expiry")
            s.Set_NorvaCloudSipSettings__RegisterExpireTimeInMinutes(uchar(value.toUInt()));
        else if (field == "rtpAudio")
            s.Set_NorvaCloudSipSettings__LocalRtpAudioPort(uint16_t(value.toUInt()));
        else if (field == "rtpVideo")
            s.Set_NorvaCloudSipSettings__LocalRtpVideoPort(uint16_t(value.toUInt()));
        else if (field == "client")
            s.Set_NorvaCloudSipSettings__ClientIsEnabled(value == "1");
        else
            QFAIL("unknown field");
    });
}

void tst_eeprom__section_norva_cloud_sip_settings::reads_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("fieldOffset");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");

    QTest::newRow("user id") << "userId" << 0 << text("u1") << "u1";
    QTest::newRow("password") << "password" << 80 << text("p1") << "p1";
    QTest::newRow("domain") << "domain" << 160 << text("d1") << "d1";
    QTest::newRow("authorization") << "auth" << 272 << text("a1") << "a1";
    QTest::newRow("server ip") << "serverIp" << 240 << QByteArray::fromHex("5db8d822") << "93.184.216.34";
    QTest::newRow("server port") << "serverPort" << 256 << QByteArray::fromHex("13c4") << "5060";
    QTest::newRow("local sip port") << "localSipPort" << 258 << QByteArray::fromHex("13ce") << "5070";
    QTest::newRow("expiry") << "expiry" << 260 << QByteArray::fromHex("0a") << "10";
    QTest::newRow("rtp audio") << "rtpAudio" << 262 << QByteArray::fromHex("7530") << "30000";
    QTest::newRow("rtp video") << "rtpVideo" << 264 << QByteArray::fromHex("7532") << "30002";
    QTest::newRow("client 3 is on") << "client" << 352 << QByteArray::fromHex("03") << "true";
    QTest::newRow("client 0") << "client" << 352 << QByteArray::fromHex("00") << "false";
}

void tst_eeprom__section_norva_cloud_sip_settings::reads()
{
    QFETCH(QString, field);
    QFETCH(int, fieldOffset);
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);

    const QString actual = readRaw(kSize, kSection + fieldOffset, raw, [&](uchar* image) -> QString {
        const Section s(image, kSize, kSection);
        if (field == "userId")
            return s.Get_NorvaCloudSipSettings__UserId();
        if (field == "password")
            return s.Get_NorvaCloudSipSettings__UserPassword();
        if (field == "domain")
            return s.Get_NorvaCloudSipSettings__Domain();
        if (field == "auth")
            return s.Get_NorvaCloudSipSettings__AuthorizationName();
        if (field == "serverIp")
            return s.Get_NorvaCloudSipSettings__ServerIpAddress();
        if (field == "serverPort")
            return s.Get_NorvaCloudSipSettings__ServerListenPort();
        if (field == "localSipPort")
            return s.Get_NorvaCloudSipSettings__LocalSipPort();
        if (field == "expiry")
            return s.Get_NorvaCloudSipSettings__RegisterExpireTimeInMinutes();
        if (field == "rtpAudio")
            return s.Get_NorvaCloudSipSettings__LocalRtpAudioPort();
        if (field == "rtpVideo")
            return s.Get_NorvaCloudSipSettings__LocalRtpVideoPort();
        if (field == "client")
            return boolText(s.Get_NorvaCloudSipSettings__ClientIsEnabled());
        return QString();
    });
    QCOMPARE(actual, expected);
}

QTEST_APPLESS_MAIN(tst_eeprom__section_norva_cloud_sip_settings)
#include "tst_eeprom__section_norva_cloud_sip_settings.moc"
