#include "devicemodel/eeprom__section_http_server_settings.h"
#include "sectioncheck.h"

#include <QtTest>

using namespace SectionCheck;

namespace {

constexpr int kSize = 8192;
constexpr int kSection = 2944; // where the 8127 keeps it

using Section = eeprom__section_http_server_settings;

} // namespace

class tst_eeprom__section_http_server_settings : public QObject
{
    Q_OBJECT

private slots:
    void writes_data();
    void writes();
    void reads_data();
    void reads();
    void flagBits_data();
    void flagBits();
    void deviceAddress();
};

void tst_eeprom__section_http_server_settings::writes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("fieldOffset");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("enabled") << "enabled"
                             << "1" << 0 << QByteArray::fromHex("01");
    QTest::newRow("disabled") << "enabled"
                              << "0" << 0 << QByteArray::fromHex("00");
    QTest::newRow("port") << "port"
                          << "8080" << 2 << QByteArray::fromHex("1f90");
    QTest::newRow("auth on") << "auth"
                             << "1" << 6 << QByteArray::fromHex("01");
    QTest::newRow("user") << "user"
                          << "admin" << 8 << text("admin");
    QTest::newRow("user 65") << "user" << QString(65, 'u') << 8 << text(QByteArray(65, 'u'));
    QTest::newRow("user 66 cut") << "user" << QString(66, 'u') << 8 << text(QByteArray(65, 'u'));
    QTest::newRow("password 100 cut") << "password" << QString(100, 'p') << 74 << text(QByteArray(65, 'p'));
    QTest::newRow("flags word") << "flags"
                                << "305419896" << 140 << QByteArray::fromHex("12345678");
    QTest::newRow("refresh") << "refresh"
                             << "30" << 146 << QByteArray::fromHex("1e");
    QTest::newRow("relay 1 trig") << "r1trig"
                                  << "/r1" << 148 << text("/r1");
    QTest::newRow("relay 1 trig 31") << "r1trig" << QString(31, 'a') << 148 << text(QByteArray(31, 'a'));
    QTest::newRow("relay 1 trig 32 cut") << "r1trig" << QString(32, 'a') << 148 << text(QByteArray(31, 'a'));
    QTest::newRow("relay 2 trig 40 cut") << "r2trig" << QString(40, 'b') << 180 << text(QByteArray(31, 'b'));
    QTest::newRow("relay 1 status") << "r1status"
                                    << "/s1" << 212 << text("/s1");
    QTest::newRow("relay 2 status") << "r2status"
                                    << "/s2" << 244 << text("/s2");
    QTest::newRow("input 1 status") << "i1status"
                                    << "/i1" << 276 << text("/i1");
    QTest::newRow("input 2 status 50 cut")
        << "i2status" << QString(50, 'i') << 308 << text(QByteArray(31, 'i'));
}

void tst_eeprom__section_http_server_settings::writes()
{
    checkFieldWrite<Section>(kSize, kSection, [](Section& s, const QString& field, const QString& value) {
        if (field == "enabled")
            s.Set_HttpServerSettings__Enabled(value == "1");
        else if (field == "port")
            s.Set_HttpServerSettings__ListenPort(uint16_t(value.toUInt()));
        else if (field == "auth")
            s.Set_HttpServerSettings__AuthenticationEnabled(value == "1");
        else if (field == "user")
            s.Set_HttpServerSettings__Username(value);
        else if (field == "password")
            s.Set_HttpServerSettings__Password(value);
        else if (field == "flags")
            s.Set_HttpServerSettings__Flags(value.toUInt());
        else if (field == "refresh")
            s.Set_HttpServerSettings__AutoRefreshTimeoutInSeconds(uchar(value.toUInt()));
        else if (field == "r1trig")
            s.Set_HttpServerSettings__Relay1TrigUrl(value);
        else if (field == "r2trig")
            s.Set_HttpServerSettings__Relay2TrigUrl(value);
        else if (field == "r1status")
            s.Set_HttpServerSettings__Relay1GetStatusUrl(value);
        else if (field == "r2status")
            s.Set_HttpServerSettings__Relay2GetStatusUrl(value);
        else if (field == "i1status")
            s.Set_HttpServerSettings__Input1GetStatusUrl(value);
        else if (field == "i2status")
            s.Set_HttpServerSettings__Input2GetStatusUrl(value);
        else
            QFAIL("unknown field");
    });
}

void tst_eeprom__section_http_server_settings::reads_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("fieldOffset");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");

    QTest::newRow("enabled 1") << "enabled" << 0 << QByteArray::fromHex("01") << "true";
    QTest::newRow("enabled 2 is off") << "enabled" << 0 << QByteArray::fromHex("02") << "false";
    QTest::newRow("port 8080") << "port" << 2 << QByteArray::fromHex("1f90") << "8080";
    QTest::newRow("auth 1") << "auth" << 6 << QByteArray::fromHex("01") << "true";
    QTest::newRow("auth 3 is off") << "auth" << 6 << QByteArray::fromHex("03") << "false";
    QTest::newRow("user") << "user" << 8 << text("admin") << "admin";
    QTest::newRow("password") << "password" << 74 << text("pw") << "pw";
    QTest::newRow("flags") << "flags" << 140 << QByteArray::fromHex("00000082") << "130";
    QTest::newRow("refresh") << "refresh" << 146 << QByteArray::fromHex("0a") << "10";
    QTest::newRow("relay 1 trig") << "r1trig" << 148 << text("/a") << "/a";
    QTest::newRow("relay 2 trig") << "r2trig" << 180 << text("/b") << "/b";
    QTest::newRow("relay 1 status") << "r1status" << 212 << text("/c") << "/c";
    QTest::newRow("relay 2 status") << "r2status" << 244 << text("/d") << "/d";
    QTest::newRow("input 1 status") << "i1status" << 276 << text("/e") << "/e";
    QTest::newRow("input 2 status") << "i2status" << 308 << text("/f") << "/f";
}

void tst_eeprom__section_http_server_settings::reads()
{
    checkFieldRead<Section>(kSize, kSection, [](const Section& s, const QString& field) -> QString {
        if (field == "enabled")
            return boolText(s.Get_HttpServerSettings__Enabled());
        if (field == "port")
            return s.Get_HttpServerSettings__ListenPort();
        if (field == "auth")
            return boolText(s.Get_HttpServerSettings__AuthenticationEnabled());
        if (field == "user")
            return s.Get_HttpServerSettings__Username();
        if (field == "password")
            return s.Get_HttpServerSettings__Password();
        if (field == "flags")
            return QString::number(s.Get_HttpServerSettings__Flags());
        if (field == "refresh")
            return QString::number(s.Get_HttpServerSettings__AutoRefreshTimeoutInSeconds());
        if (field == "r1trig")
            return s.Get_HttpServerSettings__Relay1TrigUrl();
        if (field == "r2trig")
            return s.Get_HttpServerSettings__Relay2TrigUrl();
        if (field == "r1status")
            return s.Get_HttpServerSettings__Relay1GetStatusUrl();
        if (field == "r2status")
            return s.Get_HttpServerSettings__Relay2GetStatusUrl();
        if (field == "i1status")
            return s.Get_HttpServerSettings__Input1GetStatusUrl();
        if (field == "i2status")
            return s.Get_HttpServerSettings__Input2GetStatusUrl();
        return QString();
    });
}

void tst_eeprom__section_http_server_settings::flagBits_data()
{
    QTest::addColumn<int>("bits"); // argument i of FlagBits is bit i
    QTest::addColumn<QByteArray>("word");
    QTest::newRow("none") << 0x00 << QByteArray::fromHex("00000000");
    QTest::newRow("second and last") << 0x82 << QByteArray::fromHex("00000082");
    QTest::newRow("all") << 0xFF << QByteArray::fromHex("000000ff");
    QTest::newRow("first") << 0x01 << QByteArray::fromHex("00000001");
    QTest::newRow("relay status pair") << 0x30 << QByteArray::fromHex("00000030");
}

void tst_eeprom__section_http_server_settings::flagBits()
{
    QFETCH(int, bits);
    QFETCH(QByteArray, word);
    const auto on = [bits](int i) { return (bits & (1 << i)) != 0; };

    QByteArray image = ImageFixture::patterned(kSize);
    image.replace(kSection + 140, 4, QByteArray::fromHex("ffffff00")); // stale high bits go
    const QByteArray before = image;
    Section s(bytesOf(image), kSize, kSection);
    s.Set_HttpServerSettings__FlagBits(on(0), on(1), on(2), on(3), on(4), on(5), on(6), on(7));
    QCOMPARE(image.mid(kSection + 140, 4).toHex(), word.toHex());
    for (int at : ImageFixture::changedOffsets(before, image))
        QVERIFY(at >= kSection + 140 && at < kSection + 144);

    QCOMPARE(s.Get_HttpServerSettings__RelaysControlPageEnabled(), on(0));
    QCOMPARE(s.Get_HttpServerSettings__AutoRefreshEnabled(), on(1));
    QCOMPARE(s.Get_HttpServerSettings__Relay1TrigUrlEnabled(), on(2));
    QCOMPARE(s.Get_HttpServerSettings__Relay2TrigUrlEnabled(), on(3));
    QCOMPARE(s.Get_HttpServerSettings__Relay1GetStatusUrlEnabled(), on(4));
    QCOMPARE(s.Get_HttpServerSettings__Relay2GetStatusUrlEnabled(), on(5));
    QCOMPARE(s.Get_HttpServerSettings__Input1GetStatusUrlEnabled(), on(6));
    QCOMPARE(s.Get_HttpServerSettings__Input2GetStatusUrlEnabled(), on(7));
}

void tst_eeprom__section_http_server_settings::deviceAddress()
{
    QByteArray image = ImageFixture::patterned(kSize);
    image.replace(272, 4, QByteArray::fromHex("0a010203"));
    QCOMPARE(Section(bytesOf(image), kSize, kSection).Get_HttpServerSettings__DeviceIpAddress(),
             QStringLiteral("10.1.2.3"));
}

QTEST_APPLESS_MAIN(tst_eeprom__section_http_server_settings)
#include "tst_eeprom__section_http_server_settings.moc"
