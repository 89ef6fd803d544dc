#include "devicemodel/eeprom__section_sip_settings.h"
#include "sipaccountcases.h"

#include <QtTest>

using namespace SectionCheck;

namespace {

constexpr int kSize = 32768;
constexpr int kSection = 14080;

using Section = eeprom__section_sip_settings;

const SipAccountCases::Layout kAccount{0, 136, 272, 408, 416, 420, 424, 428, 432, 436, 572, 136};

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

// The account fields it shares with the cloud SIP account, and its server URLs and preview.
void tst_eeprom__section_sip_settings::writes_data()
{
    SipAccountCases::addWriteRows(kAccount);
    QTest::newRow("server url") << "url"
                                << "pbx.site" << 576 << text("pbx.site");
    QTest::newRow("proxy url") << "proxy"
                               << "proxy.site" << 712 << text("proxy.site");
    QTest::newRow("proxy url 150 cut") << "proxy" << QString(150, 'p') << 712 << text(QByteArray(127, 'p'));
    QTest::newRow("preview on") << "preview"
                                << "1" << 573 << QByteArray::fromHex("01");
    QTest::newRow("preview off") << "preview"
                                 << "0" << 573 << QByteArray::fromHex("00");
}

void tst_eeprom__section_sip_settings::writes()
{
    checkFieldWrite<Section>(kSize, kSection, [](Section& s, const QString& field, const QString& value) {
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
    SipAccountCases::addReadRows(kAccount);
    QTest::newRow("server url") << "url" << 576 << text("pbx") << "pbx";
    QTest::newRow("proxy url") << "proxy" << 712 << text("px") << "px";
    QTest::newRow("preview 1") << "preview" << 573 << QByteArray::fromHex("01") << "true";
    QTest::newRow("preview 2 is off") << "preview" << 573 << QByteArray::fromHex("02") << "false";
}

void tst_eeprom__section_sip_settings::reads()
{
    checkFieldRead<Section>(kSize, kSection, [](const Section& s, const QString& field) -> QString {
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
