#include "devicemodel/eeprom_outdoorpanel__8106.h"
#include "outdoorpanelcases.h"

#include <QtTest>

using namespace OutdoorPanelCases;
using Model = Eeprom_OutdoorPanel__8106;

namespace {

constexpr int kOutputs = 4608;

QByteArray text(const QByteArray& characters)
{
    return characters + '\0';
}

} // namespace

class tst_eeprom_outdoorpanel__8106 : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void sectionsAtTheirOffsets_data();
    void sectionsAtTheirOffsets();
    void sectionSwitchesAreTheModels();
    void modelFieldWrites_data();
    void modelFieldWrites();
    void modelFieldReads_data();
    void modelFieldReads();
    void replaceTouchesOnlyTheRelays() { relaysOnlyReplace<Model>(kOutputs); }
    void replaceWithNothingChanged();
};

void tst_eeprom_outdoorpanel__8106::construction()
{
    auto m = std::make_unique<Model>();
    QCOMPARE(m->Get_EepromMapSize(), uint32_t(131072));
    const QByteArray source = ImageFixture::patterned(131072, 5);
    m->Set_EepromMapData(reinterpret_cast<const uchar*>(source.constData()));
    QCOMPARE(imageOf(*m), source);
}

void tst_eeprom_outdoorpanel__8106::sectionsAtTheirOffsets_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("door-panel common: menu language +112")
        << "common" << 18176 + 112 << QByteArray::fromHex("04");
    QTest::newRow("cloud sip: enabled +352") << "cloudSip" << 6576 + 352 << QByteArray::fromHex("01");
    QTest::newRow("dtmf: relay 1 +0") << "dtmf" << 12544 << QByteArray("12\0", 3);
    QTest::newRow("cloud: site id +0") << "cloud" << 8704 << QByteArray::fromHex("000000ff");
    QTest::newRow("codec: list +0") << "codec" << 13568 << QByteArray::fromHex("03020000");
    QTest::newRow("camera: contrast +1 as is") << "camera" << 6016 + 1 << QByteArray::fromHex("06");
    QTest::newRow("network: time-out 3 +12") << "network" << 17808 + 12 << QByteArray::fromHex("0003");
    QTest::newRow("outputs: relay 2 mode +99") << "outputs" << 4608 + 99 << QByteArray::fromHex("01");
    QTest::newRow("sip: server port +416") << "sip" << 9472 + 416 << QByteArray::fromHex("13c4");
    QTest::newRow("rtsp: rtp 1 +6") << "rtsp" << 14080 + 6 << QByteArray::fromHex("c350");
    QTest::newRow("rfid: bytes per key +1") << "rfid" << 16384 + 1 << QByteArray::fromHex("03");
    QTest::newRow("http: auth +6") << "http" << 14720 + 6 << QByteArray::fromHex("01");
    QTest::newRow("wiegand: relay +16") << "wiegand" << 16640 + 16 << QByteArray::fromHex("02");
    QTest::newRow("input 1: name +2") << "in1" << 17152 + 2 << text("Gate");
    QTest::newRow("input 2: name +2") << "in2" << 17280 + 2 << text("Door");
}

void tst_eeprom_outdoorpanel__8106::sectionsAtTheirOffsets()
{
    QFETCH(QString, section);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    expectModelWrite<Model>(offset, bytes, [&](Model& m) {
        if (section == "common") {
            m.Set_DoorPanelCommonSettings__DeviceLanguageIdx(4);
        } else if (section == "cloudSip") {
            m.Set_NorvaCloudSipSettings__ClientIsEnabled(true);
        } else if (section == "dtmf") {
            m.Set_SipSettingsDtmf__Dtmf_Relay_1("12");
        } else if (section == "cloud") {
            m.Set_NorvaCloudSettings__SiteId_Str("255");
        } else if (section == "codec") {
            const uchar codecs[2] = {3, 2};
            m.Set_SipSettingsCodec__EnabledVideoCodecs(codecs, 2);
        } else if (section == "camera") {
            m.Set_AdvancedCameraSettings_OnboardCameraContrastLevel(6);
        } else if (section == "network") {
            m.Set_NetworkAdvancedSettings__TimeOut3Value(3);
        } else if (section == "outputs") {
            m.Set_OutputsSettings__Relay2_Mode(1);
        } else if (section == "sip") {
            m.Set_SipSettings__ServerListenPort(5060);
        } else if (section == "rtsp") {
            m.Set_RtspServerSettings__LocalRtpPort1(50000);
        } else if (section == "rfid") {
            m.Set_RfidReaderSettings__NumberOfBytesPerKey(3);
        } else if (section == "http") {
            m.Set_HttpServerSettings__AuthenticationEnabled(true);
        } else if (section == "wiegand") {
            m.Set_WiegandSettings__LocalRelayToTrigID(2);
        } else if (section == "in1") {
            m.IN1->Set_InputSettings__Name("Gate");
        } else if (section == "in2") {
            m.IN2->Set_InputSettings__Name("Door");
        } else {
            QFAIL("unknown section");
        }
    });
}

void tst_eeprom_outdoorpanel__8106::sectionSwitchesAreTheModels()
{
    auto m = filledModel<Model>();
    setModelId(*m, 28); // an image that claims to be an 8101 changes nothing
    QVERIFY(!m->Get_DoorPanelCommonSettings__VideoQualityNotAvailable());
    QVERIFY(m->levelIsStoredAsIs());
    m->Set_DoorPanelCommonSettings__VideoQuality_ToLanVoipClient(2);
    QCOMPARE(imageOf(*m).mid(18176 + 16, 4), QByteArray::fromHex("00000002"));
}

void tst_eeprom_outdoorpanel__8106::modelFieldWrites_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ringing LE") << "ringing"
                                << "90" << 1120 << QByteArray::fromHex("5a00");
    QTest::newRow("mqtt on at 7680") << "mqttOn"
                                     << "1" << 7680 << QByteArray::fromHex("01");
    QTest::newRow("mqtt broker at 7681") << "mqttIp"
                                         << "10.0.0.9" << 7681 << QByteArray::fromHex("0a000009");
    QTest::newRow("mqtt port at 7696") << "mqttPort"
                                       << "1883" << 7696 << QByteArray::fromHex("075b");
    QTest::newRow("mqtt topic at 7712") << "mqttTopic"
                                        << "t/1" << 7712 << text("t/1");
    QTest::newRow("menu language: nothing") << "language"
                                            << "2" << 0 << QByteArray();
    QTest::newRow("bell empty") << "bell"
                                << "" << 1280 << text("");
    QTest::newRow("bell") << "bell"
                          << "A12" << 1280 << text("A12");
    QTest::newRow("enter") << "enter"
                           << "B7" << 1344 << text("B7");
    QTest::newRow("enter 70 cut") << "enter" << QString(70, 'e') << 1344 << text(QByteArray(63, 'e'));
    QTest::newRow("row 0") << "row0"
                           << "HELLO" << 1536 << text("HELLO");
    QTest::newRow("row 1") << "row1"
                           << "PLEASE" << 1600 << text("PLEASE");
    QTest::newRow("row 2 100 cut") << "row2" << QString(100, 'r') << 1664 << text(QByteArray(63, 'r'));
    QTest::newRow("row 0 size") << "size0"
                                << "1" << 1732 << QByteArray::fromHex("01");
    QTest::newRow("row 1 size") << "size1"
                                << "2" << 1736 << QByteArray::fromHex("02");
    QTest::newRow("row 2 size") << "size2"
                                << "3" << 1740 << QByteArray::fromHex("03");
}

void tst_eeprom_outdoorpanel__8106::modelFieldWrites()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    expectModelWrite<Model>(offset, bytes, [&](Model& m) {
        const uchar n = uchar(value.toUInt());
        if (field == "ringing")
            m.Set_RingingMaxTime(uint16_t(value.toUInt()));
        else if (field == "mqttOn")
            m.Set_MqttSettings__ClientIsEnabled(n != 0);
        else if (field == "mqttIp")
            m.Set_MqttSettings__BrokerIp(value);
        else if (field == "mqttPort")
            m.Set_MqttSettings__BrokerListenPort(value);
        else if (field == "mqttTopic")
            m.Set_MqttSettings__Topic(value);
        else if (field == "language")
            m.Set_DeviceLanguageIdx(n);
        else if (field == "bell")
            m.Set_BellButtonSettings__AptIdToCall(value);
        else if (field == "enter")
            m.Set_EnterButtonSettings__AptIdToCall(value);
        else if (field == "row0")
            m.Set_HomeScreenSettings__Row0_Text(value);
        else if (field == "row1")
            m.Set_HomeScreenSettings__Row1_Text(value);
        else if (field == "row2")
            m.Set_HomeScreenSettings__Row2_Text(value);
        else if (field == "size0")
            m.Set_HomeScreenSettings__Row0_TextSize(n);
        else if (field == "size1")
            m.Set_HomeScreenSettings__Row1_TextSize(n);
        else if (field == "size2")
            m.Set_HomeScreenSettings__Row2_TextSize(n);
        else
            QFAIL("unknown field");
    });
}

void tst_eeprom_outdoorpanel__8106::modelFieldReads_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");
    QTest::newRow("calling LE") << "calling" << 1112 << QByteArray::fromHex("1001") << "272";
    QTest::newRow("ringing LE") << "ringing" << 1120 << QByteArray::fromHex("5a00") << "90";
    QTest::newRow("mqtt 3 is on") << "mqttOn" << 7680 << QByteArray::fromHex("03") << "1";
    QTest::newRow("mqtt broker") << "mqttIp" << 7681 << QByteArray::fromHex("0a000009") << "10.0.0.9";
    QTest::newRow("mqtt port") << "mqttPort" << 7696 << QByteArray::fromHex("22b3") << "8883";
    QTest::newRow("mqtt topic") << "mqttTopic" << 7712 << text("a") << "a";
    QTest::newRow("bell") << "bell" << 1280 << text("7") << "7";
    QTest::newRow("enter") << "enter" << 1344 << text("8") << "8";
    QTest::newRow("row 0") << "row0" << 1536 << text("R0") << "R0";
    QTest::newRow("row 1") << "row1" << 1600 << text("R1") << "R1";
    QTest::newRow("row 2") << "row2" << 1664 << text("R2") << "R2";
    QTest::newRow("row 0 size") << "size0" << 1732 << QByteArray::fromHex("02") << "2";
    QTest::newRow("row 1 size") << "size1" << 1736 << QByteArray::fromHex("01") << "1";
    QTest::newRow("row 2 size") << "size2" << 1740 << QByteArray::fromHex("00") << "0";
}

void tst_eeprom_outdoorpanel__8106::modelFieldReads()
{
    QFETCH(QString, field);
    QFETCH(int, offset);
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);
    const QString actual = readModel<Model>(offset, raw, [&](const Model& m) -> QString {
        if (field == "calling")
            return QString::number(m.Get_CallingMaxTime());
        if (field == "ringing")
            return QString::number(m.Get_RingingMaxTime());
        if (field == "mqttOn")
            return QString::number(m.Get_MqttSettings__ClientIsEnabled());
        if (field == "mqttIp")
            return m.Get_MqttSettings__BrokerIp();
        if (field == "mqttPort")
            return QString::number(m.Get_MqttSettings__BrokerListenPort());
        if (field == "mqttTopic")
            return m.Get_MqttSettings__Topic();
        if (field == "bell")
            return m.Get_BellButtonSettings__AptIdToCall();
        if (field == "enter")
            return m.Get_EnterButtonSettings__AptIdToCall();
        if (field == "row0")
            return m.Get_HomeScreenSettings__Row0_Text();
        if (field == "row1")
            return m.Get_HomeScreenSettings__Row1_Text();
        if (field == "row2")
            return m.Get_HomeScreenSettings__Row2_Text();
        if (field == "size0")
            return QString::number(m.Get_HomeScreenSettings__Row0_TextSize());
        if (field == "size1")
            return QString::number(m.Get_HomeScreenSettings__Row1_TextSize());
        if (field == "size2")
            return QString::number(m.Get_HomeScreenSettings__Row2_TextSize());
        return QString();
    });
    QCOMPARE(actual, expected);
}

void tst_eeprom_outdoorpanel__8106::replaceWithNothingChanged()
{
    relayNotRemotizedIsLeftAlone<Model, false>(kOutputs);
    replaceWithNothingChangedReturnsFalse<Model>(kOutputs);
}

QTEST_APPLESS_MAIN(tst_eeprom_outdoorpanel__8106)
#include "tst_eeprom_outdoorpanel__8106.moc"
