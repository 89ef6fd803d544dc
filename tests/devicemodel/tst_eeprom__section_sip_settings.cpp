#include "devicemodel/eeprom__section_sip_settings.h"
#include "sectioncheck.h"

#include <QtTest>

using namespace SectionCheck;

namespace {

constexpr int kSize = 32768;
constexpr int kSection = 14080;

using Section = eeprom__section_sip_settings;

QByteArray text(const QByteArray& characters)
{
    return characters + '\0';
}

} // namespace

class tst_eeprom__section_sip_settings : public QObject
{
    Q_OBJECT

private slots:
    void writes_data();
    void writes();
    void reads_data();
    void reads();
    void gatewayAndDnsTests_data();
    void gatewayAndDnsTests();
};

void tst_eeprom__section_sip_settings::writes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("fieldOffset");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("user id") << "userId"
                             << "alice" << 0 << text("alice");
    QTest::newRow("user id empty") << "userId"
                                   << "" << 0 << text("");
    QTest::newRow("user id 127") << "userId" << QString(127, 'u') << 0 << text(QByteArray(127, 'u'));
    QTest::newRow("user id 200 cut") << "userId" << QString(200, 'u') << 0 << text(QByteArray(127, 'u'));
    QTest::newRow("password") << "password"
                              << "s3cret" << 136 << text("s3cret");
    QTest::newRow("domain") << "domain"
                            << "sip.example.org" << 272 << text("sip.example.org");
    QTest::newRow("authorization") << "auth"
                                   << "door1" << 436 << text("door1");
    QTest::newRow("server url") << "url"
                                << "pbx.site" << 576 << text("pbx.site");
    QTest::newRow("proxy url") << "proxy"
                               << "proxy.site" << 712 << text("proxy.site");
    QTest::newRow("proxy url 150 cut") << "proxy" << QString(150, 'p') << 712 << text(QByteArray(127, 'p'));

    QTest::newRow("server ip") << "serverIp"
                               << "192.168.1.5" << 408 << QByteArray::fromHex("c0a80105");
    QTest::newRow("server ip low 8 bits") << "serverIp"
                                          << "10.0.0.300" << 408 << QByteArray::fromHex("0a00002c");
    QTest::newRow("server ip non-number part") << "serverIp"
                                               << "a.b.1.2" << 408 << QByteArray::fromHex("00000102");
    QTest::newRow("server ip empty part") << "serverIp"
                                          << "1..2.3" << 408 << QByteArray::fromHex("01000203");
    QTest::newRow("server ip three parts") << "serverIp"
                                           << "10.0.0" << 408 << QByteArray();
    QTest::newRow("server ip five parts") << "serverIp"
                                          << "1.2.3.4.5" << 408 << QByteArray();

    QTest::newRow("server port") << "serverPort"
                                 << "5060" << 416 << QByteArray::fromHex("13c4");
    QTest::newRow("local sip port") << "localSipPort"
                                    << "5062" << 420 << QByteArray::fromHex("13c6");
    QTest::newRow("expiry") << "expiry"
                            << "60" << 424 << QByteArray::fromHex("3c");
    QTest::newRow("rtp audio") << "rtpAudio"
                               << "40000" << 428 << QByteArray::fromHex("9c40");
    QTest::newRow("rtp video") << "rtpVideo"
                               << "40002" << 432 << QByteArray::fromHex("9c42");
    QTest::newRow("client on") << "client"
                               << "1" << 572 << QByteArray::fromHex("01");
    QTest::newRow("client off") << "client"
                                << "0" << 572 << QByteArray::fromHex("00");
    QTest::newRow("preview on") << "preview"
                                << "1" << 573 << QByteArray::fromHex("01");
    QTest::newRow("preview off") << "preview"
                                 << "0" << 573 << QByteArray::fromHex("00");
}

void tst_eeprom__section_sip_settings::writes()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, fieldOffset);
    QFETCH(QByteArray, bytes);

    expectWrite(kSize, kSection + fieldOffset, bytes, [&](uchar* image) {
        Section s(image, kSize, kSection);
        if (field == "userId")
            s.Set_SipSettings__UserId(value);
        else if (field == "password")
            s.Set_SipSettings__UserPassword(value);
        else if (field == "domain")
            s.Set_SipSettings__Domain(value);
        else if (field == "auth")
            s.Set_SipSettings__AuthorizationName(value);
        else if (field == "url")
            s.Set_SipSettings__ServerUrl(value);
        else if (field == "proxy")
            s.Set_SipSettings__ProxyUrl(value);
        else if (field == "serverIp")
            s.Set_SipSettings__ServerIpAddress(value);
        else if (field == "serverPort")
            s.Set_SipSettings__ServerListenPort(uint16_t(value.toUInt()));
        else if (field == "localSipPort")
            s.Set_SipSettings__LocalSipPort(uint16_t(value.toUInt()));
        else if (field == "expiry")
            s.Set_SipSettings__RegisterExpireTimeInMinutes(uchar(value.toUInt()));
        else if (field == "rtpAudio")
            s.Set_SipSettings__LocalRtpAudioPort(uint16_t(value.toUInt()));
        else if (field == "rtpVideo")
            s.Set_SipSettings__LocalRtpVideoPort(uint16_t(value.toUInt()));
        else if (field == "client")
            s.Set_SipSettings__ClientIsEnabled(value == "1");
        else if (field == "preview")
            s.Set_SipSettings__MediaPreviewIsEnabled(value == "1");
        else
            QFAIL("unknown field");
    });
}

void tst_eeprom__section_sip_settings::reads_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("fieldOffset");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");

    QTest::newRow("user id") << "userId" << 0 << text("alice") << "alice";
    QTest::newRow("user id 127") << "userId" << 0 << text(QByteArray(127, 'u')) << QString(127, 'u');
    QTest::newRow("user id damaged") << "userId" << 0 << QByteArray(136, 'u') << "ERROR_OBTAINING_PARAM";
    QTest::newRow("password") << "password" << 136 << text("pw") << "pw";
    QTest::newRow("domain") << "domain" << 272 << text("d.org") << "d.org";
    QTest::newRow("authorization") << "auth" << 436 << text("au") << "au";
    QTest::newRow("server url") << "url" << 576 << text("pbx") << "pbx";
    QTest::newRow("proxy url") << "proxy" << 712 << text("px") << "px";
    QTest::newRow("server ip") << "serverIp" << 408 << QByteArray::fromHex("0a000005") << "10.0.0.5";
    QTest::newRow("server port") << "serverPort" << 416 << QByteArray::fromHex("13c4") << "5060";
    QTest::newRow("local sip port") << "localSipPort" << 420 << QByteArray::fromHex("ffff") << "65535";
    QTest::newRow("expiry") << "expiry" << 424 << QByteArray::fromHex("ff") << "255";
    QTest::newRow("rtp audio") << "rtpAudio" << 428 << QByteArray::fromHex("0001") << "1";
    QTest::newRow("rtp video") << "rtpVideo" << 432 << QByteArray::fromHex("0100") << "256";
    QTest::newRow("client 0") << "client" << 572 << QByteArray::fromHex("00") << "false";
    QTest::newRow("client 2 counts as on") << "client" << 572 << QByteArray::fromHex("02") << "true";
    QTest::newRow("preview 1") << "preview" << 573 << QByteArray::fromHex("01") << "true";
    QTest::newRow("preview 2 is off") << "preview" << 573 << QByteArray::fromHex("02") << "false";
}

void tst_eeprom__section_sip_settings::reads()
{
    QFETCH(QString, field);
    QFETCH(int, fieldOffset);
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);

    const QString actual = readRaw(kSize, kSection + fieldOffset, raw, [&](uchar* image) -> QString {
        const Section s(image, kSize, kSection);
        if (field == "userId")
            return s.Get_SipSettings__UserId();
        if (field == "password")
            return s.Get_SipSettings__UserPassword();
        if (field == "domain")
            return s.Get_SipSettings__Domain();
        if (field == "auth")
            return s.Get_SipSettings__AuthorizationName();
        if (field == "url")
            return s.Get_SipSettings__ServerUrl();
        if (field == "proxy")
            return s.Get_SipSettings__ProxyUrl();
        if (field == "serverIp")
            return s.Get_SipSettings__ServerIpAddress();
        if (field == "serverPort")
            return s.Get_SipSettings__ServerListenPort();
        if (field == "localSipPort")
            return s.Get_SipSettings__LocalSipPort();
        if (field == "expiry")
            return s.Get_SipSettings__RegisterExpireTimeInMinutes();
        if (field == "rtpAudio")
            return s.Get_SipSettings__LocalRtpAudioPort();
        if (field == "rtpVideo")
            return s.Get_SipSettings__LocalRtpVideoPort();
        if (field == "client")
            return boolText(s.Get_SipSettings__ClientIsEnabled());
        if (field == "preview")
            return boolText(s.Get_SipSettings__MediaPreviewIsEnabled());
        return QString();
    });
    QCOMPARE(actual, expected);
}

void tst_eeprom__section_sip_settings::gatewayAndDnsTests_data()
{
    QTest::addColumn<bool>("client");
    QTest::addColumn<QByteArray>("server");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QByteArray>("gateway");
    QTest::addColumn<QByteArray>("dns1");
    QTest::addColumn<QByteArray>("dns2");
    QTest::addColumn<bool>("gatewayNeeded");
    QTest::addColumn<bool>("dnsNeeded");

    const QByteArray none = QByteArray::fromHex("00000000");
    const QByteArray gw = QByteArray::fromHex("c0a80101");
    const QByteArray google = QByteArray::fromHex("08080808");
    const QByteArray inSubnet = QByteArray::fromHex("c0a80105");
    const QByteArray outside = QByteArray::fromHex("0a000005");
    const QByteArray broadcast = QByteArray::fromHex("ffffffff");

    QTest::newRow("disabled client") << false << none << "pbx" << none << none << none << false << false;
    QTest::newRow("by url, no gateway, no dns")
        << true << none << "pbx" << none << none << none << true << true;
    QTest::newRow("by url, gateway set") << true << none << "pbx" << gw << none << none << false << true;
    QTest::newRow("by url, dns 2 set") << true << none << "pbx" << none << none << google << true << false;
    QTest::newRow("by url, dns 1 broadcast")
        << true << none << "pbx" << none << broadcast << none << true << true;
    QTest::newRow("no server at all") << true << none << "" << none << none << none << false << false;
    QTest::newRow("server in subnet") << true << inSubnet << "pbx" << none << none << none << false << false;
    QTest::newRow("server in subnet, gateway")
        << true << inSubnet << "" << gw << none << none << false << false;
    QTest::newRow("server outside, no gateway")
        << true << outside << "" << none << none << none << true << false;
    QTest::newRow("server outside, gateway") << true << outside << "" << gw << none << none << false << false;
    // An address that is no valid device address counts as none: the URL decides.
    QTest::newRow("server broadcast, by url")
        << true << broadcast << "pbx" << none << none << none << true << true;
}

void tst_eeprom__section_sip_settings::gatewayAndDnsTests()
{
    QFETCH(bool, client);
    QFETCH(QByteArray, server);
    QFETCH(QString, url);
    QFETCH(QByteArray, gateway);
    QFETCH(QByteArray, dns1);
    QFETCH(QByteArray, dns2);
    QFETCH(bool, gatewayNeeded);
    QFETCH(bool, dnsNeeded);

    QByteArray image = ImageFixture::patterned(kSize);
    image.replace(272, 4, QByteArray::fromHex("c0a80114")); // device 192.168.1.20
    image.replace(352, 4, QByteArray::fromHex("ffffff00"));
    image.replace(356, 4, gateway);
    image.replace(362, 4, dns1);
    image.replace(368, 4, dns2);
    image.replace(kSection + 408, 4, server);
    image[kSection + 572] = client ? 1 : 0;
    Section s(bytesOf(image), kSize, kSection);
    s.Set_SipSettings__ServerUrl(url);
    const QByteArray before = image;
    QCOMPARE(s.Get_SipSettings__GatewayNeededButNotSet(), gatewayNeeded);
    QCOMPARE(s.Get_SipSettings__DnsNeededButNotSet(), dnsNeeded);
    QCOMPARE(image, before);
}

QTEST_APPLESS_MAIN(tst_eeprom__section_sip_settings)
#include "tst_eeprom__section_sip_settings.moc"
