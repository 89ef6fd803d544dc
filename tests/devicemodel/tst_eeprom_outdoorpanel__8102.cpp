#include "devicemodel/eeprom_outdoorpanel__8102.h"
#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "outdoorpanelcases.h"

#include <QtTest>

using namespace OutdoorPanelCases;
using Model = Eeprom_OutdoorPanel__8102;

namespace {

constexpr int kOutputs = 5632;

QByteArray text(const QByteArray& characters)
{
    return characters + '\0';
}

} // namespace

class tst_eeprom_outdoorpanel__8102 : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void sectionsAtTheirOffsets_data();
    void sectionsAtTheirOffsets();
    void cameraSwitchIsTheModels();
    void fieldWrites_data();
    void fieldWrites();
    void fieldReads_data();
    void fieldReads();
    void mqttBrokerCheckUsesTheGatewayFlag_data();
    void mqttBrokerCheckUsesTheGatewayFlag();
    void replaceTouchesOnlyTheRelays() { relaysOnlyReplace<Model>(kOutputs); }
    void replaceWithNothingChanged() { replaceWithNothingChangedReturnsFalse<Model>(kOutputs); }
    void relayNotRemotized() { relayNotRemotizedIsLeftAlone<Model>(kOutputs); }
    void removeTouchesOnlyTheRelays();
};

void tst_eeprom_outdoorpanel__8102::construction()
{
    auto m = std::make_unique<Model>();
    QCOMPARE(m->Get_EepromMapSize(), uint32_t(32768));
    const QByteArray source = ImageFixture::patterned(32768, 11);
    m->Set_EepromMapData(reinterpret_cast<const uchar*>(source.constData()));
    QCOMPARE(imageOf(*m), source);
    QCOMPARE(m->IN1->Get_EepromMapPointer(), m->Get_EepromMapPointer());
    Eeprom_OutdoorPanel& p = *m;
    QCOMPARE(p.Get_EepromMapPointer(), m->Get_EepromMapPointer());
}

void tst_eeprom_outdoorpanel__8102::sectionsAtTheirOffsets_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("cloud sip: server port +256") << "cloudSip" << 6064 + 256 << QByteArray::fromHex("13c4");
    QTest::newRow("dtmf: switch camera +32") << "dtmf" << 9808 + 32 << QByteArray("5;\0", 3);
    QTest::newRow("codec: H.263 size +32") << "codec" << 10272 + 32 << QByteArray::fromHex("02");
    QTest::newRow("cloud: site id +0") << "cloud" << 9984 << QByteArray::fromHex("00000007");
    QTest::newRow("rfid: bytes per key +1") << "rfid" << 10240 + 1 << QByteArray::fromHex("04");
    QTest::newRow("camera: saturation U +3") << "camera" << 6016 + 3 << QByteArray::fromHex("60");
    QTest::newRow("network: keep-alive +0") << "network" << 1168 << QByteArray::fromHex("02");
    QTest::newRow("outputs: relay 2 closing +96") << "outputs" << 5632 + 96 << QByteArray::fromHex("0005");
    QTest::newRow("sip: local port +420") << "sip" << 10752 + 420 << QByteArray::fromHex("13c6");
    QTest::newRow("rtsp: port +2") << "rtsp" << 12288 + 2 << QByteArray::fromHex("022a");
    QTest::newRow("http: port +2") << "http" << 12672 + 2 << QByteArray::fromHex("0050");
    QTest::newRow("wiegand: pulse length +4") << "wiegand" << 13312 + 4 << QByteArray::fromHex("00000032");
    QTest::newRow("input 1: name +2") << "in1" << 13568 + 2 << text("Gate");
    QTest::newRow("input 2: name +2") << "in2" << 13696 + 2 << text("Door");
}

void tst_eeprom_outdoorpanel__8102::sectionsAtTheirOffsets()
{
    QFETCH(QString, section);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    expectModelWrite<Model>(offset, bytes, [&](Model& m) {
        if (section == "cloudSip")
            m.Set_NorvaCloudSipSettings__ServerListenPort(5060);
        else if (section == "dtmf")
            m.Set_SipSettingsDtmf__Dtmf_SwitchCamera("5#");
        else if (section == "codec")
            m.Set_SipSettingsCodec__H263VideoFrameSize(2);
        else if (section == "cloud")
            m.Set_NorvaCloudSettings__SiteId_Str("7");
        else if (section == "rfid")
            m.Set_RfidReaderSettings__NumberOfBytesPerKey(4);
        else if (section == "camera")
            m.Set_AdvancedCameraSettings_OnboardCameraSaturationULevel(5);
        else if (section == "network")
            m.Set_NetworkAdvancedSettings__KeepAliveMode(2);
        else if (section == "outputs")
            m.Set_OutputsSettings__Relay2_ClosingTime(5);
        else if (section == "sip")
            m.Set_SipSettings__LocalSipPort(5062);
        else if (section == "rtsp")
            m.Set_RtspServerSettings__ListenPort(554);
        else if (section == "http")
            m.Set_HttpServerSettings__ListenPort(80);
        else if (section == "wiegand")
            m.Set_WiegandSettings__PulseLength(50);
        else if (section == "in1")
            m.IN1->Set_InputSettings__Name("Gate");
        else if (section == "in2")
            m.IN2->Set_InputSettings__Name("Door");
        else
            QFAIL("unknown section");
    });
}

void tst_eeprom_outdoorpanel__8102::cameraSwitchIsTheModels()
{
    auto m = filledModel<Model>();
    setModelId(*m, 26);
    m->Set_AdvancedCameraSettings_OnboardCameraBrightnessLevel(10);
    QCOMPARE(m->Get_ByteFromEEPROM(6016), uchar(117));
}

void tst_eeprom_outdoorpanel__8102::fieldWrites_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("display language") << "language"
                                      << "3" << 6024 << QByteArray::fromHex("03");
    QTest::newRow("calling LE") << "calling"
                                << "258" << 1112 << QByteArray::fromHex("0201");
    QTest::newRow("ringing LE") << "ringing"
                                << "45" << 1120 << QByteArray::fromHex("2d00");
    QTest::newRow("video to wan") << "vqWan"
                                  << "4" << 1142 << QByteArray::fromHex("04");
    QTest::newRow("loudspeaker") << "speaker"
                                 << "2" << 5776 << QByteArray::fromHex("02");
    QTest::newRow("voice language") << "voiceLang"
                                    << "5" << 6048 << QByteArray::fromHex("05");
    QTest::newRow("mqtt topic") << "mqttTopic"
                                << "t" << 9424 << text("t");
    QTest::newRow("bell empty") << "bell"
                                << "" << 1152 << text("");
    QTest::newRow("bell 6") << "bell"
                            << "A-0012" << 1152 << text("A-0012");
    QTest::newRow("bell 7") << "bell"
                            << "1234567" << 1152 << text("1234567");
    QTest::newRow("bell 8 cut") << "bell"
                                << "12345678" << 1152 << text("1234567");
    QTest::newRow("enter") << "enter"
                           << "101" << 1160 << text("101");
    QTest::newRow("enter 20 cut") << "enter" << QString(20, '9') << 1160 << text(QByteArray(7, '9'));
    QTest::newRow("row 0") << "row0"
                           << "WELCOME" << 1280 << text("WELCOME");
    QTest::newRow("row 1 63") << "row1" << QString(63, 'r') << 1344 << text(QByteArray(63, 'r'));
    QTest::newRow("row 2 100 cut") << "row2" << QString(100, 'r') << 1408 << text(QByteArray(63, 'r'));
    QTest::newRow("row 0 size") << "size0"
                                << "1" << 1476 << QByteArray::fromHex("01");
    QTest::newRow("row 1 size") << "size1"
                                << "2" << 1480 << QByteArray::fromHex("02");
    QTest::newRow("row 2 size") << "size2"
                                << "3" << 1484 << QByteArray::fromHex("03");
}

void tst_eeprom_outdoorpanel__8102::fieldWrites()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    expectModelWrite<Model>(offset, bytes, [&](Model& m) {
        Eeprom_OutdoorPanel& p = m;
        const uchar n = uchar(value.toUInt());
        if (field == "language")
            p.Set_DeviceLanguageIdx(n);
        else if (field == "calling")
            p.Set_CallingMaxTime(uint16_t(value.toUInt()));
        else if (field == "ringing")
            p.Set_RingingMaxTime(uint16_t(value.toUInt()));
        else if (field == "vqWan")
            p.Set_VideoQuality__ToWanVoipClient(n);
        else if (field == "speaker")
            p.Set_LoudspeakerGain(n);
        else if (field == "voiceLang")
            p.Set_VoiceAnnunciations_LanguageIdx(n);
        else if (field == "mqttTopic")
            p.Set_MqttSettings__Topic(value);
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

void tst_eeprom_outdoorpanel__8102::fieldReads_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");
    QTest::newRow("display language") << "language" << 6024 << QByteArray::fromHex("06") << "6";
    QTest::newRow("bell empty") << "bell" << 1152 << text("") << "";
    QTest::newRow("bell") << "bell" << 1152 << text("12") << "12";
    QTest::newRow("enter") << "enter" << 1160 << text("34") << "34";
    QTest::newRow("row 0") << "row0" << 1280 << text("HELLO") << "HELLO";
    QTest::newRow("row 1") << "row1" << 1344 << text("R1") << "R1";
    QTest::newRow("row 2") << "row2" << 1408 << text("R2") << "R2";
    QTest::newRow("row 2 damaged") << "row2" << 1408 << QByteArray(130, 'x') << "ERROR_OBTAINING_PARAM";
    QTest::newRow("row 0 size") << "size0" << 1476 << QByteArray::fromHex("02") << "2";
    QTest::newRow("row 1 size") << "size1" << 1480 << QByteArray::fromHex("00") << "0";
    QTest::newRow("row 2 size") << "size2" << 1484 << QByteArray::fromHex("01") << "1";
}

void tst_eeprom_outdoorpanel__8102::fieldReads()
{
    QFETCH(QString, field);
    QFETCH(int, offset);
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);
    const QString actual = readModel<Model>(offset, raw, [&](const Model& m) -> QString {
        if (field == "language")
            return QString::number(static_cast<const Eeprom_OutdoorPanel&>(m).Get_DeviceLanguageIdx());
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

void tst_eeprom_outdoorpanel__8102::mqttBrokerCheckUsesTheGatewayFlag_data()
{
    QTest::addColumn<QByteArray>("gateway");
    QTest::addColumn<int>("gatewayEnabled");
    QTest::addColumn<bool>("brokerOutside");
    QTest::addColumn<bool>("unreachable");
    const QByteArray gw = QByteArray::fromHex("c0a80101");
    const QByteArray none = QByteArray::fromHex("00000000");
    QTest::newRow("gateway set but disabled") << gw << 0 << true << true;
    QTest::newRow("gateway set, flag 2") << gw << 2 << true << true;
    QTest::newRow("gateway enabled") << gw << 1 << true << false;
    QTest::newRow("enabled flag without address") << none << 1 << true << false;
    QTest::newRow("broker inside") << none << 0 << false << false;
}

void tst_eeprom_outdoorpanel__8102::mqttBrokerCheckUsesTheGatewayFlag()
{
    QFETCH(QByteArray, gateway);
    QFETCH(int, gatewayEnabled);
    QFETCH(bool, brokerOutside);
    QFETCH(bool, unreachable);
    for (bool is8102 : {true, false}) {
        auto m8102 = filledModel<Model>();
        auto m8107 = filledModel<Eeprom_OutdoorPanel__8107>();
        eeprom__base& view = is8102 ? static_cast<eeprom__base&>(*m8102) : static_cast<eeprom__base&>(*m8107);
        memcpy(at(view, 272), QByteArray::fromHex("c0a80114").constData(), 4);
        memcpy(at(view, 352), QByteArray::fromHex("ffffff00").constData(), 4);
        memcpy(at(view, 356), gateway.constData(), 4);
        view.Set_ByteOnEEPROM(360, uchar(gatewayEnabled));
        view.Set_ByteOnEEPROM(9392, 1);
        memcpy(at(view, 9393), QByteArray::fromHex(brokerOutside ? "0a000001" : "c0a80164").constData(), 4);
        const Eeprom_OutdoorPanel& p =
            is8102 ? static_cast<Eeprom_OutdoorPanel&>(*m8102) : static_cast<Eeprom_OutdoorPanel&>(*m8107);
        // The 8107 looks at the gateway address instead.
        const bool expected = is8102 ? unreachable : (brokerOutside && gateway == QByteArray(4, '\0'));
        QCOMPARE(p.IsMqttBrokerUnreachableWithoutGateway(), expected);
    }
}

void tst_eeprom_outdoorpanel__8102::removeTouchesOnlyTheRelays()
{
    auto m = filledModel<Model>();
    setButton(*m, 0, {{7, 20}, {7, 21}});
    setRelay(*m, kOutputs, 1, true, 7, QByteArray::fromHex("0a000014"), 2);
    setRelay(*m, kOutputs, 2, true, 7, QByteArray::fromHex("0a000063"), 2);
    const QByteArray before = imageOf(*m);
    Eeprom_OutdoorPanel& p = *m;
    p.Remove_DeviceFromAllReferences(7);
    QCOMPARE(relayText(*m, kOutputs, 1), QStringLiteral("0/0/0.0.0.0/1"));
    QCOMPARE(relayText(*m, kOutputs, 2), QStringLiteral("0/0/0.0.0.0/1"));
    for (int changed : ImageFixture::changedOffsets(before, imageOf(*m)))
        QVERIFY(changed >= kOutputs && changed < kOutputs + 17);
}

QTEST_APPLESS_MAIN(tst_eeprom_outdoorpanel__8102)
#include "tst_eeprom_outdoorpanel__8102.moc"
