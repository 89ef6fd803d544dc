#include "devicemodel/eeprom_outdoorpanel__8101.h"
#include "outdoorpanelcases.h"

#include <QtTest>

using namespace OutdoorPanelCases;
using Model = Eeprom_OutdoorPanel__8101;

namespace {

constexpr int kOutputs = 17408;
const char* const kClass = "Eeprom_OutdoorPanel__8101";

QByteArray text(const QByteArray& characters)
{
    return characters + '\0';
}

} // namespace

class tst_eeprom_outdoorpanel__8101 : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void sectionsAtTheirOffsets_data();
    void sectionsAtTheirOffsets();
    void sectionSwitchesAreTheModels();
    void modelFields_data();
    void modelFields();
    void numberOfButtonsIsAlways44();
    void relayNotRemotized() { relayNotRemotizedIsLeftAlone<Model, false>(kOutputs); }
    void replaceInButtonsAndRelays() { OutdoorPanelCases::replaceInButtonsAndRelays<Model>(kOutputs); }
    void replaceWithNothingChanged() { replaceWithNothingChangedReturnsFalse<Model>(kOutputs); }
    void removeTarget()
    {
        OutdoorPanelCases::removeTarget<Model>(
            16, 2, {100, 101, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115});
    }
    void sipCallTargets() { OutdoorPanelCases::sipCallTargets<Model>(kClass); }
    void buttonIndexOutsideTheTables() { OutdoorPanelCases::buttonIndexOutsideTheTables<Model>(kClass); }
    void damagedTargetCount() { damagedTargetCountStaysInTheRecord<Model>(); }
    void tablePointers() { OutdoorPanelCases::tablePointers<Model>(); }
};

void tst_eeprom_outdoorpanel__8101::construction()
{
    auto m = std::make_unique<Model>();
    QCOMPARE(m->Get_EepromMapSize(), uint32_t(131072));
    QCOMPARE(m->Get_FactoryAreaPointer(), m->Get_EepromMapPointer() + 130944);
    const QByteArray source = ImageFixture::patterned(131072, 21);
    m->Set_EepromMapData(reinterpret_cast<const uchar*>(source.constData()));
    QCOMPARE(imageOf(*m), source);
    QCOMPARE(m->IN2->Get_EepromMapPointer(), m->Get_EepromMapPointer());
}

void tst_eeprom_outdoorpanel__8101::sectionsAtTheirOffsets_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("door-panel common: microphone +100")
        << "common" << 18688 + 100 << QByteArray::fromHex("02");
    QTest::newRow("cloud sip: local port +258") << "cloudSip" << 6064 + 258 << QByteArray::fromHex("13c6");
    QTest::newRow("dtmf: relay 2 +16") << "dtmf" << 9808 + 16 << QByteArray(";9\0", 3);
    QTest::newRow("cloud: site id +0") << "cloud" << 9984 << QByteArray::fromHex("00010000");
    QTest::newRow("network: esd +16") << "network" << 10496 + 16 << QByteArray::fromHex("01");
    QTest::newRow("outputs: relay 1 closing +81") << "outputs" << 17408 + 81 << QByteArray::fromHex("012c");
    QTest::newRow("sip: expiry +424") << "sip" << 14080 + 424 << QByteArray::fromHex("1e");
    QTest::newRow("rfid: enabled +0") << "rfid" << 15872 << QByteArray::fromHex("01");
    QTest::newRow("http: refresh +146") << "http" << 16000 + 146 << QByteArray::fromHex("09");
    QTest::newRow("wiegand: distance +8") << "wiegand" << 19712 + 8 << QByteArray::fromHex("000007d0");
    QTest::newRow("input 1: name +2") << "in1" << 16640 + 2 << text("Gate");
    QTest::newRow("input 2: name +2") << "in2" << 16768 + 2 << text("Door");
}

void tst_eeprom_outdoorpanel__8101::sectionsAtTheirOffsets()
{
    QFETCH(QString, section);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    expectModelWrite<Model>(offset, bytes, [&](Model& m) {
        if (section == "common")
            m.Set_DoorPanelCommonSettings__MicrophoneGain(2);
        else if (section == "cloudSip")
            m.Set_NorvaCloudSipSettings__LocalSipPort(5062);
        else if (section == "dtmf")
            m.Set_SipSettingsDtmf__Dtmf_Relay_2("#9");
        else if (section == "cloud")
            m.Set_NorvaCloudSettings__SiteId_Str("65536");
        else if (section == "network")
            m.Set_NetworkAdvancedSettings__EsdProtectionForPhyEnabled(1);
        else if (section == "outputs")
            m.Set_OutputsSettings__Relay1_ClosingTime(300);
        else if (section == "sip")
            m.Set_SipSettings__RegisterExpireTimeInMinutes(30);
        else if (section == "rfid")
            m.Set_RfidReaderSettings__Enabled(true);
        else if (section == "http")
            m.Set_HttpServerSettings__AutoRefreshTimeoutInSeconds(9);
        else if (section == "wiegand")
            m.Set_WiegandSettings__DistanceBetweenPulses(2000);
        else if (section == "in1")
            m.IN1->Set_InputSettings__Name("Gate");
        else if (section == "in2")
            m.IN2->Set_InputSettings__Name("Door");
        else
            QFAIL("unknown section");
    });
}

void tst_eeprom_outdoorpanel__8101::modelFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ringing LE") << "ringing"
                                << "300" << 1120 << QByteArray::fromHex("2c01");
    QTest::newRow("mqtt on") << "mqttOn"
                             << "1" << 9392 << QByteArray::fromHex("01");
    QTest::newRow("mqtt broker") << "mqttIp"
                                 << "10.1.1.1" << 9393 << QByteArray::fromHex("0a010101");
    QTest::newRow("mqtt port") << "mqttPort"
                               << "8883" << 9408 << QByteArray::fromHex("22b3");
    QTest::newRow("mqtt topic") << "mqttTopic"
                                << "x/y" << 9424 << text("x/y");
    QTest::newRow("cloud call flag") << "cloudFlag"
                                     << "1" << 9332 + 12 << QByteArray::fromHex("01");
}

void tst_eeprom_outdoorpanel__8101::modelFields()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    expectModelWrite<Model>(offset, bytes, [&](Model& m) {
        if (field == "ringing")
            m.Set_RingingMaxTime(uint16_t(value.toUInt()));
        else if (field == "mqttOn")
            m.Set_MqttSettings__ClientIsEnabled(value == "1");
        else if (field == "mqttIp")
            m.Set_MqttSettings__BrokerIp(value);
        else if (field == "mqttPort")
            m.Set_MqttSettings__BrokerListenPort(value);
        else if (field == "mqttTopic")
            m.Set_MqttSettings__Topic(value);
        else if (field == "cloudFlag")
            m.Set_NorvaCloud_ButtonCallEnabled(12, value == "1");
        else
            QFAIL("unknown field");
    });
    // And back through the getters.
    auto m = filledModel<Model>();
    memcpy(at(*m, offset), bytes.constData(), size_t(bytes.size()));
    if (field == "ringing")
        QCOMPARE(QString::number(m->Get_RingingMaxTime()), value);
    else if (field == "mqttOn")
        QCOMPARE(m->Get_MqttSettings__ClientIsEnabled(), true);
    else if (field == "mqttIp")
        QCOMPARE(m->Get_MqttSettings__BrokerIp(), value);
    else if (field == "mqttPort")
        QCOMPARE(QString::number(m->Get_MqttSettings__BrokerListenPort()), value);
    else if (field == "mqttTopic")
        QCOMPARE(m->Get_MqttSettings__Topic(), value);
}

void tst_eeprom_outdoorpanel__8101::numberOfButtonsIsAlways44()
{
    for (uchar seed : {1, 2, 3}) {
        auto m = filledModel<Model>(seed);
        QCOMPARE(int(m->Get_NumberOfButtons()), 44);
    }
    auto m = filledModel<Model>();
    memcpy(at(*m, 1112), QByteArray::fromHex("1e00").constData(), 2);
    QCOMPARE(int(m->Get_CallingMaxTime()), 30);
    QCOMPARE(int(m->Get_DeviceLanguageIdx()), 0);
    m->Set_ByteOnEEPROM(131072 - 119, 200);
    QVERIFY(m->Has_RfidReader());
    m->Set_ByteOnEEPROM(131072 - 119, 1);
    QVERIFY(!m->Has_RfidReader());
}

void tst_eeprom_outdoorpanel__8101::sectionSwitchesAreTheModels()
{
    // The 8101 has no video quality, whatever its image says.
    auto m = filledModel<Model>();
    setModelId(*m, 25);
    QVERIFY(m->Get_DoorPanelCommonSettings__VideoQualityNotAvailable());
    const QByteArray before = imageOf(*m);
    m->Set_DoorPanelCommonSettings__VideoQuality_ToTzMonitor(4);
    m->Set_DoorPanelCommonSettings__VideoQuality_ToLanVoipClient(4);
    m->Set_DoorPanelCommonSettings__VideoQuality_ToWanVoipClient(4);
    QCOMPARE(imageOf(*m), before);
    QCOMPARE(int(m->Get_DoorPanelCommonSettings__VideoQuality_ToTzMonitor()), 0);
}

QTEST_APPLESS_MAIN(tst_eeprom_outdoorpanel__8101)
#include "tst_eeprom_outdoorpanel__8101.moc"
