#include "devicemodel/eeprom__section_rtsp_server_settings.h"
#include "sectioncheck.h"

#include <QtTest>

using namespace SectionCheck;

namespace {

constexpr int kSize = 32768;
constexpr int kSection = 15616;

using Section = eeprom__section_rtsp_server_settings;

} // namespace

class tst_eeprom__section_rtsp_server_settings : public QObject
{
    Q_OBJECT

private slots:
    void writes_data();
    void writes();
    void reads_data();
    void reads();
    void streamUrl_data();
    void streamUrl();
    void modelIs8109Or8106_data();
    void modelIs8109Or8106();
};

void tst_eeprom__section_rtsp_server_settings::writes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<uint>("value");
    QTest::addColumn<int>("fieldOffset");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("enabled") << "enabled" << 1u << 0 << QByteArray::fromHex("01");
    QTest::newRow("disabled") << "enabled" << 0u << 0 << QByteArray::fromHex("00");
    QTest::newRow("port") << "port" << 554u << 2 << QByteArray::fromHex("022a");
    QTest::newRow("rtp 1") << "rtp1" << 50000u << 6 << QByteArray::fromHex("c350");
    QTest::newRow("rtp 2") << "rtp2" << 50002u << 10 << QByteArray::fromHex("c352");
    QTest::newRow("payload type") << "payload" << 96u << 14 << QByteArray::fromHex("60");
    QTest::newRow("keep-alive on") << "keepAlive" << 1u << 16 << QByteArray::fromHex("01");
    QTest::newRow("keep-alive timeout") << "timeout" << 60u << 20 << QByteArray::fromHex("003c");
}

void tst_eeprom__section_rtsp_server_settings::writes()
{
    checkFieldWrite<Section, uint>(kSize, kSection, [](Section& s, const QString& field, const uint& value) {
        if (field == "enabled")
            s.Set_RtspServerSettings__Enabled(value != 0);
        else if (field == "port")
            s.Set_RtspServerSettings__ListenPort(uint16_t(value));
        else if (field == "rtp1")
            s.Set_RtspServerSettings__LocalRtpPort1(uint16_t(value));
        else if (field == "rtp2")
            s.Set_RtspServerSettings__LocalRtpPort2(uint16_t(value));
        else if (field == "payload")
            s.Set_RtspServerSettings__VideoPayloadType(uchar(value));
        else if (field == "keepAlive")
            s.Set_RtspServerSettings__KeepAliveIsEnabled(value != 0);
        else if (field == "timeout")
            s.Set_RtspServerSettings__KeepAliveTimeout(uint16_t(value));
        else
            QFAIL("unknown field");
    });
}

void tst_eeprom__section_rtsp_server_settings::reads_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("fieldOffset");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");

    QTest::newRow("enabled 1") << "enabled" << 0 << QByteArray::fromHex("01") << "true";
    QTest::newRow("enabled 2 is off") << "enabled" << 0 << QByteArray::fromHex("02") << "false";
    QTest::newRow("port") << "port" << 2 << QByteArray::fromHex("215a") << "8538";
    QTest::newRow("rtp 1") << "rtp1" << 6 << QByteArray::fromHex("c350") << "50000";
    QTest::newRow("rtp 2") << "rtp2" << 10 << QByteArray::fromHex("0001") << "1";
    QTest::newRow("payload") << "payload" << 14 << QByteArray::fromHex("61") << "97";
    QTest::newRow("keep-alive 1") << "keepAlive" << 16 << QByteArray::fromHex("01") << "true";
    QTest::newRow("keep-alive 5 is off") << "keepAlive" << 16 << QByteArray::fromHex("05") << "false";
    QTest::newRow("timeout") << "timeout" << 20 << QByteArray::fromHex("0100") << "256";
}

void tst_eeprom__section_rtsp_server_settings::reads()
{
    checkFieldRead<Section>(kSize, kSection, [](const Section& s, const QString& field) -> QString {
        if (field == "enabled")
            return boolText(s.Get_RtspServerSettings__Enabled());
        if (field == "port")
            return s.Get_RtspServerSettings__ListenPort();
        if (field == "rtp1")
            return s.Get_RtspServerSettings__LocalRtpPort1();
        if (field == "rtp2")
            return s.Get_RtspServerSettings__LocalRtpPort2();
        if (field == "payload")
            return s.Get_RtspServerSettings__VideoPayloadType();
        if (field == "keepAlive")
            return boolText(s.Get_RtspServerSettings__KeepAliveIsEnabled());
        if (field == "timeout")
            return s.Get_RtspServerSettings__KeepAliveTimeout();
        return QString();
    });
}

void tst_eeprom__section_rtsp_server_settings::streamUrl_data()
{
    QTest::addColumn<QByteArray>("ip");
    QTest::addColumn<QByteArray>("port");
    QTest::addColumn<QString>("url");
    QTest::newRow("8554") << QByteArray::fromHex("0a010203") << QByteArray::fromHex("216a")
                          << "rtsp://10.1.2.3:8554";
    QTest::newRow("554") << QByteArray::fromHex("c0a80114") << QByteArray::fromHex("022a")
                         << "rtsp://192.168.1.20:554";
}

void tst_eeprom__section_rtsp_server_settings::streamUrl()
{
    QFETCH(QByteArray, ip);
    QFETCH(QByteArray, port);
    QFETCH(QString, url);
    QByteArray image = ImageFixture::patterned(kSize);
    image.replace(272, 4, ip);
    image.replace(kSection + 2, 2, port);
    QCOMPARE(Section(bytesOf(image), kSize, kSection).Get_RtspServerSettings__StreamUrl(), url);
}

void tst_eeprom__section_rtsp_server_settings::modelIs8109Or8106_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("expected");
    QTest::newRow("8107") << 16 << false;
    QTest::newRow("8102") << 18 << false;
    QTest::newRow("8117") << 24 << false;
    QTest::newRow("8109") << 25 << true;
    QTest::newRow("8106") << 26 << true;
    QTest::newRow("8116") << 27 << false;
}

void tst_eeprom__section_rtsp_server_settings::modelIs8109Or8106()
{
    QFETCH(int, model);
    QFETCH(bool, expected);
    QByteArray image = ImageFixture::patterned(kSize);
    image[32] = char(model >> 8);
    image[33] = char(model);
    QCOMPARE(Section(bytesOf(image), kSize, kSection).Get_RtspServerSettings__ModelIs8109Or8106(), expected);
}

QTEST_APPLESS_MAIN(tst_eeprom__section_rtsp_server_settings)
#include "tst_eeprom__section_rtsp_server_settings.moc"
