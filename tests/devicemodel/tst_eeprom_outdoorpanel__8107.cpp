#include "devicemodel/eeprom_outdoorpanel__8107.h"
#include "outdoorpanelcases.h"

#include <QtTest>

using namespace OutdoorPanelCases;
using Model = Eeprom_OutdoorPanel__8107;

namespace {

constexpr int kOutputs = 5632;
const char* const kClass = "Eeprom_OutdoorPanel__8107";

QByteArray text(const QByteArray& characters)
{
    return characters + '\0';
}

} // namespace

class tst_eeprom_outdoorpanel__8107 : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void oneSharedView();

    void sectionsAtTheirOffsets_data();
    void sectionsAtTheirOffsets();
    void cameraSwitchIsTheModels();

    void fieldWritesThroughTheInterface_data();
    void fieldWritesThroughTheInterface();
    void fieldReadsThroughTheInterface_data();
    void fieldReadsThroughTheInterface();
    void cameraNames_data();
    void cameraNames();
    void mqttBrokerCheck_data();
    void mqttBrokerCheck();
    void ownFields_data();
    void ownFields();

    void replaceInButtonsAndRelays() { OutdoorPanelCases::replaceInButtonsAndRelays<Model>(kOutputs); }
    void replaceWithNothingChanged() { replaceWithNothingChangedReturnsFalse<Model>(kOutputs); }
    void relayNotRemotized() { relayNotRemotizedIsLeftAlone<Model>(kOutputs); }
    void removeTarget_data();
    void removeTarget();
    void removeDevice_data();
    void removeDevice();
    void sipCallTargets() { OutdoorPanelCases::sipCallTargets<Model>(kClass); }
    void buttonIndexOutsideTheTables() { OutdoorPanelCases::buttonIndexOutsideTheTables<Model>(kClass); }
    void damagedTargetCount() { damagedTargetCountStaysInTheRecord<Model>(); }
    void tablePointers() { OutdoorPanelCases::tablePointers<Model>(); }
};

void tst_eeprom_outdoorpanel__8107::construction()
{
    auto m = std::make_unique<Model>();
    QCOMPARE(m->Get_EepromMapSize(), uint32_t(32768));
    QCOMPARE(m->Get_FactoryAreaPointer(), m->Get_EepromMapPointer() + 32768 - 128);
    const QByteArray source = ImageFixture::patterned(32768, 3);
    m->Set_EepromMapData(reinterpret_cast<const uchar*>(source.constData()));
    QCOMPARE(imageOf(*m), source);
    // Reading the device into the buffer works the same way.
    m->Get_EepromMapPointer()[100] = 0x42;
    QCOMPARE(m->Get_ByteFromEEPROM(100), uchar(0x42));
}

void tst_eeprom_outdoorpanel__8107::oneSharedView()
{
    auto m = filledModel<Model>();
    eeprom__base& base = *m;
    Eeprom_OutdoorPanel& panel = *m;
    eeprom__section_sip_settings& sip = *m;
    eeprom__section_network_advanced_settings& network = *m;
    QCOMPARE(panel.Get_EepromMapPointer(), base.Get_EepromMapPointer());
    QCOMPARE(sip.Get_EepromMapPointer(), base.Get_EepromMapPointer());
    QCOMPARE(m->IN1->Get_EepromMapPointer(), base.Get_EepromMapPointer());
    QCOMPARE(m->IN2->Get_EepromMapSize(), uint32_t(32768));

    sip.Set_SipSettings__LocalSipPort(5099);
    QCOMPARE(base.Get_UInt16FromEEPROM(14080 + 420), uint16_t(5099));
    base.Set_ByteOnEEPROM(10496, 2);
    QCOMPARE(network.Get_NetworkAdvancedSettings__KeepAliveMode(), uchar(2));
    panel.Set_RingingMaxTime(300);
    QCOMPARE(m->Get_RingingMaxTime(), uint16_t(300));
}

void tst_eeprom_outdoorpanel__8107::sectionsAtTheirOffsets_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("cloud sip: server port +256") << "cloudSip" << 6064 + 256 << QByteArray::fromHex("13c4");
    QTest::newRow("dtmf: relay 1 +0") << "dtmf" << 9808 << QByteArray(":1\0", 3);
    QTest::newRow("cloud: site id +0") << "cloud" << 9984 << QByteArray::fromHex("0001e240");
    QTest::newRow("codec: H.263+ payload +16") << "codec" << 10272 + 16 << QByteArray::fromHex("61");
    QTest::newRow("camera: brightness +0") << "camera" << 6016 << QByteArray::fromHex("fb");
    QTest::newRow("network: time-out 1 +8") << "network" << 10496 + 8 << QByteArray::fromHex("0102");
    QTest::newRow("outputs: relay 1 closing +81") << "outputs" << 5632 + 81 << QByteArray::fromHex("012c");
    QTest::newRow("sip: local port +420") << "sip" << 14080 + 420 << QByteArray::fromHex("13c6");
    QTest::newRow("rtsp: port +2") << "rtsp" << 15616 + 2 << QByteArray::fromHex("022a");
    QTest::newRow("rfid: enabled +0") << "rfid" << 15872 << QByteArray::fromHex("01");
    QTest::newRow("http: port +2") << "http" << 16000 + 2 << QByteArray::fromHex("1f90");
    QTest::newRow("input 1: name +2") << "in1" << 16640 + 2 << text("Gate");
    QTest::newRow("input 2: name +2") << "in2" << 16768 + 2 << text("Door");
}

void tst_eeprom_outdoorpanel__8107::sectionsAtTheirOffsets()
{
    QFETCH(QString, section);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    expectModelWrite<Model>(offset, bytes, [&](Model& m) {
        if (section == "cloudSip")
            m.Set_NorvaCloudSipSettings__ServerListenPort(5060);
        else if (section == "dtmf")
            m.Set_SipSettingsDtmf__Dtmf_Relay_1("*1");
        else if (section == "cloud")
            m.Set_NorvaCloudSettings__SiteId_Str("123456");
        else if (section == "codec")
            m.Set_SipSettingsCodec__H263P_Payload_Type(97);
        else if (section == "camera")
            m.Set_AdvancedCameraSettings_OnboardCameraBrightnessLevel(0);
        else if (section == "network")
            m.Set_NetworkAdvancedSettings__TimeOut1Value(0x0102);
        else if (section == "outputs")
            m.Set_OutputsSettings__Relay1_ClosingTime(300);
        else if (section == "sip")
            m.Set_SipSettings__LocalSipPort(5062);
        else if (section == "rtsp")
            m.Set_RtspServerSettings__ListenPort(554);
        else if (section == "rfid")
            m.Set_RfidReaderSettings__Enabled(true);
        else if (section == "http")
            m.Set_HttpServerSettings__ListenPort(8080);
        else if (section == "in1")
            m.IN1->Set_InputSettings__Name("Gate");
        else if (section == "in2")
            m.IN2->Set_InputSettings__Name("Door");
        else
            QFAIL("unknown section");
    });
}

void tst_eeprom_outdoorpanel__8107::cameraSwitchIsTheModels()
{
    auto m = filledModel<Model>();
    setModelId(*m, 25); // even an image that claims to be an 8109 keeps the 8107's storage form
    m->Set_AdvancedCameraSettings_OnboardCameraContrastLevel(10);
    QCOMPARE(m->Get_ByteFromEEPROM(6016 + 1), uchar(237));
    QCOMPARE(m->Get_AdvancedCameraSettings_OnboardCameraContrastLevel(), uchar(10));
}

// Model fields, written through the interface so the table of operations is checked too.
void tst_eeprom_outdoorpanel__8107::fieldWritesThroughTheInterface_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("calling max time LE") << "calling"
                                         << "300" << 1112 << QByteArray::fromHex("2c01");
    QTest::newRow("ringing max time LE") << "ringing"
                                         << "65534" << 1120 << QByteArray::fromHex("feff");
    QTest::newRow("video to monitor") << "vqMonitor"
                                      << "4" << 1140 << QByteArray::fromHex("04");
    QTest::newRow("video to lan") << "vqLan"
                                  << "3" << 1141 << QByteArray::fromHex("03");
    QTest::newRow("video to wan") << "vqWan"
                                  << "2" << 1142 << QByteArray::fromHex("02");
    QTest::newRow("ringtone volume") << "ringtone"
                                     << "2" << 5744 << QByteArray::fromHex("02");
    QTest::newRow("microphone") << "mic"
                                << "1" << 5760 << QByteArray::fromHex("01");
    QTest::newRow("loudspeaker") << "speaker"
                                 << "3" << 5776 << QByteArray::fromHex("03");
    QTest::newRow("noise on") << "noise"
                              << "1" << 6022 << QByteArray::fromHex("01");
    QTest::newRow("noise off") << "noise"
                               << "0" << 6022 << QByteArray::fromHex("00");
    QTest::newRow("external camera") << "extCam"
                                     << "1" << 6042 << QByteArray::fromHex("01");
    QTest::newRow("default camera") << "defCam"
                                    << "1" << 6043 << QByteArray::fromHex("01");
    QTest::newRow("voice on") << "voice"
                              << "1" << 6045 << QByteArray::fromHex("01");
    QTest::newRow("voice relay 1") << "voice1"
                                   << "5" << 6046 << QByteArray::fromHex("05");
    QTest::newRow("voice relay 2") << "voice2"
                                   << "6" << 6047 << QByteArray::fromHex("06");
    QTest::newRow("voice language") << "voiceLang"
                                    << "4" << 6048 << QByteArray::fromHex("04");
    QTest::newRow("display language: nothing") << "language"
                                               << "3" << 6024 << QByteArray();
    QTest::newRow("internal camera name") << "camInt"
                                          << "Front" << 5920 << text("Front");
    QTest::newRow("external camera name cut")
        << "camExt" << QString(40, 'c') << 5952 << text(QByteArray(31, 'c'));
    QTest::newRow("mqtt on") << "mqttOn"
                             << "1" << 9392 << QByteArray::fromHex("01");
    QTest::newRow("mqtt off") << "mqttOn"
                              << "0" << 9392 << QByteArray::fromHex("00");
    QTest::newRow("mqtt broker") << "mqttIp"
                                 << "192.168.1.200" << 9393 << QByteArray::fromHex("c0a801c8");
    QTest::newRow("mqtt broker invalid") << "mqttIp"
                                         << "broker.local" << 9393 << QByteArray::fromHex("00000000");
    QTest::newRow("mqtt port") << "mqttPort"
                               << "1883" << 9408 << QByteArray::fromHex("075b");
    QTest::newRow("mqtt port low 16 bits") << "mqttPort"
                                           << "70000" << 9408 << QByteArray::fromHex("1170");
    QTest::newRow("mqtt port not a number") << "mqttPort"
                                            << "abc" << 9408 << QByteArray::fromHex("0000");
    QTest::newRow("mqtt topic") << "mqttTopic"
                                << "site/door" << 9424 << text("site/door");
    QTest::newRow("mqtt topic cut") << "mqttTopic" << QString(200, 't') << 9424 << text(QByteArray(127, 't'));
}

void tst_eeprom_outdoorpanel__8107::fieldWritesThroughTheInterface()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    expectModelWrite<Model>(offset, bytes, [&](Model& model) {
        Eeprom_OutdoorPanel& p = model;
        const uchar n = uchar(value.toUInt());
        if (field == "calling")
            p.Set_CallingMaxTime(uint16_t(value.toUInt()));
        else if (field == "ringing")
            p.Set_RingingMaxTime(uint16_t(value.toUInt()));
        else if (field == "vqMonitor")
            p.Set_VideoQuality__ToTzMonitor(n);
        else if (field == "vqLan")
            p.Set_VideoQuality__ToLanVoipClient(n);
        else if (field == "vqWan")
            p.Set_VideoQuality__ToWanVoipClient(n);
        else if (field == "ringtone")
            p.Set_RingtoneVolume(n);
        else if (field == "mic")
            p.Set_MicrophoneGain(n);
        else if (field == "speaker")
            p.Set_LoudspeakerGain(n);
        else if (field == "noise")
            p.Set_NoiseAttenuation(n != 0);
        else if (field == "extCam")
            p.Set_ExternalCameraIsConnected(n != 0);
        else if (field == "defCam")
            p.Set_DefaultCameraId(n);
        else if (field == "voice")
            p.Set_VoiceAnnunciations(n != 0);
        else if (field == "voice1")
            p.Set_VoiceAnnunciations_Relay1_MessageIdx(n);
        else if (field == "voice2")
            p.Set_VoiceAnnunciations_Relay2_MessageIdx(n);
        else if (field == "voiceLang")
            p.Set_VoiceAnnunciations_LanguageIdx(n);
        else if (field == "language")
            p.Set_DeviceLanguageIdx(n);
        else if (field == "camInt")
            p.Set_InternalCameraName(value);
        else if (field == "camExt")
            p.Set_ExternalCameraName(value);
        else if (field == "mqttOn")
            p.Set_MqttSettings__ClientIsEnabled(n != 0);
        else if (field == "mqttIp")
            p.Set_MqttSettings__BrokerIp(value);
        else if (field == "mqttPort")
            p.Set_MqttSettings__BrokerListenPort(value);
        else if (field == "mqttTopic")
            p.Set_MqttSettings__Topic(value);
        else
            QFAIL("unknown field");
    });
}

void tst_eeprom_outdoorpanel__8107::fieldReadsThroughTheInterface_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");

    QTest::newRow("calling LE") << "calling" << 1112 << QByteArray::fromHex("2c01") << "300";
    QTest::newRow("ringing LE") << "ringing" << 1120 << QByteArray::fromHex("0100") << "1";
    QTest::newRow("video to monitor") << "vqMonitor" << 1140 << QByteArray::fromHex("03") << "3";
    QTest::newRow("video to lan") << "vqLan" << 1141 << QByteArray::fromHex("01") << "1";
    QTest::newRow("video to wan") << "vqWan" << 1142 << QByteArray::fromHex("00") << "0";
    QTest::newRow("ringtone") << "ringtone" << 5744 << QByteArray::fromHex("02") << "2";
    QTest::newRow("microphone") << "mic" << 5760 << QByteArray::fromHex("01") << "1";
    QTest::newRow("loudspeaker") << "speaker" << 5776 << QByteArray::fromHex("03") << "3";
    QTest::newRow("external camera 1") << "extCam" << 6042 << QByteArray::fromHex("01") << "1";
    QTest::newRow("external camera 2 is no") << "extCam" << 6042 << QByteArray::fromHex("02") << "0";
    QTest::newRow("default camera") << "defCam" << 6043 << QByteArray::fromHex("01") << "1";
    QTest::newRow("voice 1") << "voice" << 6045 << QByteArray::fromHex("01") << "1";
    QTest::newRow("voice 2 is off") << "voice" << 6045 << QByteArray::fromHex("02") << "0";
    QTest::newRow("voice relay 1") << "voice1" << 6046 << QByteArray::fromHex("07") << "7";
    QTest::newRow("voice relay 2") << "voice2" << 6047 << QByteArray::fromHex("08") << "8";
    QTest::newRow("voice language") << "voiceLang" << 6048 << QByteArray::fromHex("02") << "2";
    QTest::newRow("noise 1") << "noise" << 6022 << QByteArray::fromHex("01") << "1";
    QTest::newRow("noise 2 is off") << "noise" << 6022 << QByteArray::fromHex("02") << "0";
    QTest::newRow("display language is 0") << "language" << 6024 << QByteArray::fromHex("05") << "0";
    QTest::newRow("mqtt 2 is on") << "mqttOn" << 9392 << QByteArray::fromHex("02") << "1";
    QTest::newRow("mqtt 0") << "mqttOn" << 9392 << QByteArray::fromHex("00") << "0";
    QTest::newRow("mqtt broker") << "mqttIp" << 9393 << QByteArray::fromHex("0a000001") << "10.0.0.1";
    QTest::newRow("mqtt port BE") << "mqttPort" << 9408 << QByteArray::fromHex("075b") << "1883";
    QTest::newRow("mqtt topic") << "mqttTopic" << 9424 << text("a/b") << "a/b";
}

void tst_eeprom_outdoorpanel__8107::fieldReadsThroughTheInterface()
{
    QFETCH(QString, field);
    QFETCH(int, offset);
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);
    const QString actual = readModel<Model>(offset, raw, [&](const Model& model) -> QString {
        const Eeprom_OutdoorPanel& p = model;
        if (field == "calling")
            return QString::number(p.Get_CallingMaxTime());
        if (field == "ringing")
            return QString::number(p.Get_RingingMaxTime());
        if (field == "vqMonitor")
            return QString::number(p.Get_VideoQuality__ToTzMonitor());
        if (field == "vqLan")
            return QString::number(p.Get_VideoQuality__ToLanVoipClient());
        if (field == "vqWan")
            return QString::number(p.Get_VideoQuality__ToWanVoipClient());
        if (field == "ringtone")
            return QString::number(p.Get_RingtoneVolume());
        if (field == "mic")
            return QString::number(p.Get_MicrophoneGain());
        if (field == "speaker")
            return QString::number(p.Get_LoudspeakerGain());
        if (field == "extCam")
            return QString::number(p.Get_ExternalCameraIsConnected());
        if (field == "defCam")
            return QString::number(p.Get_DefaultCameraId());
        if (field == "voice")
            return QString::number(p.Get_VoiceAnnunciations());
        if (field == "voice1")
            return QString::number(p.Get_VoiceAnnunciations_Relay1_MessageIdx());
        if (field == "voice2")
            return QString::number(p.Get_VoiceAnnunciations_Relay2_MessageIdx());
        if (field == "voiceLang")
            return QString::number(p.Get_VoiceAnnunciations_LanguageIdx());
        if (field == "noise")
            return QString::number(p.Get_NoiseAttenuation());
        if (field == "language")
            return QString::number(p.Get_DeviceLanguageIdx());
        if (field == "mqttOn")
            return QString::number(p.Get_MqttSettings__ClientIsEnabled());
        if (field == "mqttIp")
            return p.Get_MqttSettings__BrokerIp();
        if (field == "mqttPort")
            return QString::number(p.Get_MqttSettings__BrokerListenPort());
        if (field == "mqttTopic")
            return p.Get_MqttSettings__Topic();
        return QString();
    });
    QCOMPARE(actual, expected);
}

void tst_eeprom_outdoorpanel__8107::cameraNames_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");
    QTest::newRow("internal") << 5920 << text("Front") << "Front";
    QTest::newRow("external 31 whole") << 5952 << text(QByteArray(31, 'e')) << QString(31, 'e');
    QTest::newRow("external 32 damaged") << 5952 << text(QByteArray(32, 'e')) << "ERROR_CAM_INT_NAME";
    QTest::newRow("internal no NUL") << 5920 << QByteArray(200, 'i') << "ERROR_OBTAINING_PARAM";
}

void tst_eeprom_outdoorpanel__8107::cameraNames()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);
    const QString actual = readModel<Model>(offset, raw, [offset](const Model& m) {
        return offset == 5920 ? m.Get_InternalCameraName() : m.Get_ExternalCameraName();
    });
    QCOMPARE(actual, expected);
}

void tst_eeprom_outdoorpanel__8107::mqttBrokerCheck_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QByteArray>("broker");
    QTest::addColumn<QByteArray>("gateway");
    QTest::addColumn<int>("gatewayEnabled");
    QTest::addColumn<bool>("unreachable");
    const QByteArray inside = QByteArray::fromHex("c0a80164");
    const QByteArray outside = QByteArray::fromHex("0a000001");
    const QByteArray none = QByteArray::fromHex("00000000");
    const QByteArray gw = QByteArray::fromHex("c0a80101");
    QTest::newRow("client disabled") << false << outside << none << 0 << false;
    QTest::newRow("broker in subnet") << true << inside << none << 0 << false;
    QTest::newRow("gateway address set") << true << outside << gw << 0 << false;
    QTest::newRow("outside, no gateway") << true << outside << none << 1 << true;
}

void tst_eeprom_outdoorpanel__8107::mqttBrokerCheck()
{
    QFETCH(bool, enabled);
    QFETCH(QByteArray, broker);
    QFETCH(QByteArray, gateway);
    QFETCH(int, gatewayEnabled);
    QFETCH(bool, unreachable);
    auto m = filledModel<Model>();
    memcpy(at(*m, 272), QByteArray::fromHex("c0a80114").constData(), 4);
    memcpy(at(*m, 352), QByteArray::fromHex("ffffff00").constData(), 4);
    memcpy(at(*m, 356), gateway.constData(), 4);
    m->Set_ByteOnEEPROM(360, uchar(gatewayEnabled));
    m->Set_ByteOnEEPROM(9392, enabled ? 1 : 0);
    memcpy(at(*m, 9393), broker.constData(), 4);
    const Eeprom_OutdoorPanel& p = *m;
    QCOMPARE(p.IsMqttBrokerUnreachableWithoutGateway(), unreachable);
}

void tst_eeprom_outdoorpanel__8107::ownFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("expected");
    QTest::newRow("buttons") << "buttons" << 5808 << QByteArray::fromHex("28") << "40";
    QTest::newRow("rfid submodel 127") << "rfid" << 32768 - 119 << QByteArray::fromHex("7f") << "0";
    QTest::newRow("rfid submodel 128") << "rfid" << 32768 - 119 << QByteArray::fromHex("80") << "1";
    QTest::newRow("rfid submodel 254") << "rfid" << 32768 - 119 << QByteArray::fromHex("fe") << "1";
    QTest::newRow("rfid submodel 255") << "rfid" << 32768 - 119 << QByteArray::fromHex("ff") << "0";
}

void tst_eeprom_outdoorpanel__8107::ownFields()
{
    QFETCH(QString, field);
    QFETCH(int, offset);
    QFETCH(QByteArray, raw);
    QFETCH(QString, expected);
    const QString actual = readModel<Model>(offset, raw, [&](const Model& m) {
        return field == "buttons" ? QString::number(m.Get_NumberOfButtons())
                                  : QString::number(m.Has_RfidReader());
    });
    QCOMPARE(actual, expected);
}

void tst_eeprom_outdoorpanel__8107::removeTarget_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("target");
    QTest::addColumn<QVector<int>>("remaining");
    QVector<int> sixteenWithout2;
    for (int k = 0; k < 16; ++k)
        if (k != 2)
            sixteenWithout2 << 100 + k;
    QTest::newRow("target 2 of 16") << 16 << 2 << sixteenWithout2;
    QTest::newRow("last of 3") << 3 << 2 << QVector<int>{100, 101};
    QTest::newRow("first of 3") << 3 << 0 << QVector<int>{101, 102};
    QTest::newRow("only one") << 1 << 0 << QVector<int>{};
    QTest::newRow("target 5 of 3") << 3 << 5 << QVector<int>{100, 101, 102};
    QTest::newRow("target 3 of 3") << 3 << 3 << QVector<int>{100, 101, 102};
    QTest::newRow("empty") << 0 << 0 << QVector<int>{};
}

void tst_eeprom_outdoorpanel__8107::removeTarget()
{
    QFETCH(int, count);
    QFETCH(int, target);
    QFETCH(QVector<int>, remaining);
    OutdoorPanelCases::removeTarget<Model>(count, target, remaining);
}

void tst_eeprom_outdoorpanel__8107::removeDevice_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("patch");
    QTest::addColumn<bool>("cascadeAdjusted");
    QTest::newRow("1.9.9") << 1 << 9 << 9 << false;
    QTest::newRow("2.0.0") << 2 << 0 << 0 << false;
    QTest::newRow("2.0.1") << 2 << 0 << 1 << true;
    QTest::newRow("2.4.0") << 2 << 4 << 0 << true;
}

void tst_eeprom_outdoorpanel__8107::removeDevice()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, patch);
    QFETCH(bool, cascadeAdjusted);
    removeDeviceEverywhere<Model>(kOutputs, major, minor, patch, cascadeAdjusted);
}

QTEST_APPLESS_MAIN(tst_eeprom_outdoorpanel__8107)
#include "tst_eeprom_outdoorpanel__8107.moc"
